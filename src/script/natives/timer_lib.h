#pragma once

#include <vector>

#include "core/memory_block.h"
#include "core/stopwatch.h"
#include "script/message.h"

// A fixed number of timers, each of which sends "Timer" with its id to a component when its time is up.
class TimerLib {
 public:
  static constexpr int kNoTimer = -1;

  explicit TimerLib(int slotCount) : slots_(slotCount) {}

  // Ids count from 1. kNoTimer when every slot is in use.
  int CreateTimer(float periodMs, MessageReceiver* component, bool repeats);
  void DestroyTimer(int id);
  // Once for each pass of the main loop. A handler may create and destroy timers, its own too.
  void Update();

 private:
  struct TimerEntry {
    float periodMs;
    WeakRef<MessageReceiver> component;
    bool repeats;
    Stopwatch stopwatch;
    bool isFiring = false;
  };

  void Fire(int id);

  Mem_CBlock block_{"Timer lib block", 0x1000};
  VM_CMessage message_{"Timer", 0};
  std::vector<BlockPtr<TimerEntry>> slots_;
};
