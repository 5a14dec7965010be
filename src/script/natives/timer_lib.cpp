#include "script/natives/timer_lib.h"

int TimerLib::CreateTimer(float periodMs, MessageReceiver* component, bool repeats) {
  const auto slot = std::find(slots_.begin(), slots_.end(), nullptr);
  if (slot == slots_.end()) return kNoTimer;
  *slot = block_.Create<TimerEntry>(TimerEntry{periodMs, component, repeats});
  if (!*slot) return kNoTimer;
  (*slot)->stopwatch.Start();
  return static_cast<int>(slot - slots_.begin()) + 1;
}

void TimerLib::DestroyTimer(int id) {
  if (id >= 1 && id <= std::ssize(slots_)) slots_[id - 1].reset();
}

void TimerLib::Update() {
  for (int id = 1; id <= std::ssize(slots_); ++id) {
    TimerEntry* timer = slots_[id - 1].get();
    if (!timer) continue;
    timer->stopwatch.Stop();
    if (timer->stopwatch.GetElapsedMs() > timer->periodMs) {
      Fire(id);
    } else {
      timer->stopwatch.Start();
    }
  }
}

void TimerLib::Fire(int id) {
  BlockPtr<TimerEntry>& timer = slots_[id - 1];
  timer->isFiring = true;
  message_.GetArg(1).SetInt(id);
  if (MessageReceiver* component = timer->component.Get()) component->SendGuiMessage(message_);

  // The handler may have destroyed this timer, and even have put a new one in its slot.
  if (!timer || !timer->isFiring) return;
  if (!timer->repeats) return timer.reset();
  timer->isFiring = false;
  timer->stopwatch.Reset();
  timer->stopwatch.Start();
}
