#pragma once

#include <string_view>

#include "core/memory_block.h"
#include "core/progress_counter.h"
#include "sound/sound_command.h"

class VM_CParser;

// The sound system as the scripts and the worlds see it. Commands run at once, and only while the device is ready.
class SoundMultiAPI {
 public:
  // Binds the sound natives when it is given the scripts.
  explicit SoundMultiAPI(VM_CParser* scripts);
  virtual ~SoundMultiAPI() = default;

  virtual bool IsReady() const = 0;
  virtual bool StartMp3Player(std::string_view directory) = 0;
  virtual bool IsMp3Ended() const = 0;
  // Whether the last command of the list did its work.
  virtual bool ExecuteCommands(const SoundCommand& first) = 0;
  // Once a frame.
  virtual void Update() = 0;

  bool PostCommand(SoundCommandCode code, SoundCommandParams& parameters) {
    return PostCommandList(code, parameters, nullptr);
  }
  bool PostCommand(SoundCommandCode code, const SoundListenerState& listener) {
    return ExecuteCommands({.code = code, .listener = &listener});
  }
  bool PostCommandList(SoundCommandCode code, SoundCommandParams& parameters, const SoundCommand* next) {
    return ExecuteCommands({.code = code, .parameters = &parameters, .next = next});
  }

  // Stepped for every file that the scripts name. May be null.
  void SetProgressCounter(ProgressCounter* counter) { progress_ = counter; }

 protected:
  Mem_CBlock block_{"Sound Multi API Memory Block", 0x800000};

 private:
  void BindSampleNatives(VM_CParser& scripts);
  void BindMusicNatives(VM_CParser& scripts);
  // Gives the parameters back, with their results.
  SoundCommandParams Run(SoundCommandCode code, SoundCommandParams parameters = {});
  SoundCommandParams RunOnFile(SoundCommandCode code, std::string_view fileName);

  bool plays2DSounds_ = true;
  ProgressCounter* progress_ = nullptr;
};
