/*
 * Gives the scripts their sound functions. A native that issues a command puts its arguments in a
 * SoundCommandParams, passes it to Run and reads its answer from the record that comes back.
 * RunOnFile does the same for natives that name a file, and steps the progress counter first, so a
 * file that fails to load is counted too. The natives capture this object, so it must live as long
 * as scripts can call them.
 */
#include "script/native_binder.h"
#include "sound/sound_multi_api.h"

using enum SoundCommandCode;

SoundMultiAPI::SoundMultiAPI(VM_CParser* scripts) {
  if (!scripts) return;
  BindSampleNatives(*scripts);
  BindMusicNatives(*scripts);
}

SoundCommandParams SoundMultiAPI::Run(SoundCommandCode code, SoundCommandParams parameters) {
  // Whether the command worked is not passed on. A field that it did not set comes back as it went
  // in, so a load that sets no sample gives the script kNone, which is -1.
  PostCommand(code, parameters);
  return parameters;
}

SoundCommandParams SoundMultiAPI::RunOnFile(SoundCommandCode code, std::string_view fileName) {
  if (progress_) progress_->Add(1);
  return Run(code, {.text = std::string(fileName)});
}

void SoundMultiAPI::BindSampleNatives(VM_CParser& scripts) {
  const NativeBinder natives(scripts);
  const auto action = [this](SoundCommandCode code) {
    // The braces fill the first two fields of SoundCommandParams by position, so source and sample
    // must stay first in that struct.
    return [this, code](int source, int sample) { Run(code, {source, sample}); };
  };
  const auto setter = [this](SoundCommandCode code) {
    return [this, code](int source, int sample, float value) {
      Run(code, {.source = source, .sample = sample, .value = value});
    };
  };
  const auto getter = [this](SoundCommandCode code) {
    return [this, code](int source, int sample) { return Run(code, {source, sample}).value; };
  };

  natives.Bind("LoadSound", [this](std::string_view file) { return RunOnFile(SoundCmdLoadSound, file).sample; });
  natives.Bind("DestroySound", action(SoundCmdDestroySound));
  natives.Bind("PlaySound", [this](int sample) {
    // The switch holds back PlaySound alone; the positional natives do not look at it.
    if (plays2DSounds_) Run(SoundCmdPlaySound, {.sample = sample});
  });
  // wants3D keeps its default of false, so positional sounds from scripts fade with distance but
  // are not panned.
  natives.Bind("Play3DSound", action(SoundCmdPlay3DSound));
  natives.Bind("Play3DSoundLoop", action(SoundCmdPlay3DSoundLoop));
  natives.Bind("PlaySoundLoop", action(SoundCmdPlaySoundLoop));
  natives.Bind("StopSound", action(SoundCmdStopSound));
  // The command is an ignored one, so the script gets back the sample number it passed in.
  natives.Bind("CopySound", [this](int source, int sample) { return Run(SoundCmdCopySound, {source, sample}).sample; });
  natives.Bind("Set3DSoundPosition", [] {});
  natives.Bind("SetPan", setter(SoundCmdSetPan));
  natives.Bind("SetVolume", setter(SoundCmdSetVolume));
  natives.Bind("SetFrequency", setter(SoundCmdSetFrequency));
  natives.Bind("GetPan", getter(SoundCmdGetPan));
  natives.Bind("GetVolume", getter(SoundCmdGetVolume));
  natives.Bind("GetFrequency", getter(SoundCmdGetFrequency));
  natives.Bind("Active2DSound", [this] { plays2DSounds_ = true; });
  natives.Bind("Desactive2DSound", [this] { plays2DSounds_ = false; });
  natives.Bind("IsSoundInitialized", *this, &SoundMultiAPI::IsReady);
  natives.Bind("SetGlobalVolume", [this](float factor) { Run(SoundCmdSetGlobalVolume, {.value = factor}); });
  // The 1 is what the script reads when the command does not run, as when the device is not ready.
  natives.Bind("GetGlobalVolume", [this] { return Run(SoundCmdGetGlobalVolume, {.value = 1}).value; });
}

void SoundMultiAPI::BindMusicNatives(VM_CParser& scripts) {
  const NativeBinder natives(scripts);
  natives.Bind("AddMp3", [this](std::string_view file) { RunOnFile(SoundCmdAddMp3, file); });
  natives.Bind("NextMp3", [this] { Run(SoundCmdNextMp3); });
  natives.Bind("PlayMp3", [this] { Run(SoundCmdPlayMp3); });
  natives.Bind("StopMp3", [this] { Run(SoundCmdStopMp3); });
  natives.Bind("PauseMp3", [this] { Run(SoundCmdPauseMp3); });
  natives.Bind("SetMp3Volume", [this](float factor) { Run(SoundCmdSetMp3Volume, {.value = factor}); });
  natives.Bind("GetMp3Volume", [this] { return Run(SoundCmdGetMp3Volume).value; });
  natives.Bind("GetMp3FileName", [this](int index) { return Run(SoundCmdGetMp3FileName, {.intValue = index}).text; });
  natives.Bind("GetNumLoadedMp3", [this] { return Run(SoundCmdGetNumLoadedMp3).intValue; });
  natives.Bind("GetCurrentMp3Index", [this] { return Run(SoundCmdGetCurrentMp3Index).intValue; });
  natives.Bind("IsMp3Ended", *this, &SoundMultiAPI::IsMp3Ended);
}
