/*
 * Carries out chains of sound commands on the device. Samples and sources sit in fixed tables,
 * where the index of a place is the number that callers hold, and voices sit in pools. A play
 * command makes no sound yet: it takes a voice, gives it buffers made from the sample and queues
 * it for the next Update, which also takes back voices that have ended. StartDevice has to succeed
 * first, since ExecuteCommands and Update do nothing before that.
 */
#include "sound/dx_sound.h"

#include <algorithm>

#include "core/log.h"

using enum SoundCommandCode;

namespace {

constexpr platform::AudioFormat kPrimaryFormat = {.channels = 2, .rate = 22050, .bits = 16};
constexpr uint32_t kHighestRate = 200000;

bool IsPlayable(const WaveFormat& format) {
  return format.formatTag == WaveFormat::kPcm && format.channels == 1 &&
         (format.bitsPerSample == 8 || format.bitsPerSample == 16) && format.samplesPerSecond > 0 &&
         format.samplesPerSecond <= kHighestRate;
}

// Negative when every place is taken.
template <typename Places>
int FindFreePlace(const Places& places) {
  // An empty optional and a null pointer both test false, so one search serves the tables and the
  // pools. With places 0 and 1 taken and 2 empty it gives 2.
  const auto free = std::ranges::find_if(places, [](const auto& place) { return !place; });
  return free == places.end() ? SoundCommandParams::kNone : static_cast<int>(free - places.begin());
}

}  // namespace

int DXSound::EnumerateDevices() {
  devices_ = ListSoundDevices();
  devices_.resize(std::min(devices_.size(), kMaxDevices));
  return static_cast<int>(devices_.size());
}

const DXSoundDeviceInfo* DXSound::GetDevice(int index) const {
  return IsIndexOf(index, devices_) ? &devices_[index] : nullptr;
}

bool DXSound::StartDevice(const SoundGuid& guid, Sound3DMode mode, int voicesPerPool) {
  // Once a device runs, a later call changes neither the mode nor the pools, so voices in use are
  // not cut off by a smaller pool.
  if (ready_) return true;
  mode3D_ = mode;
  ready_ = device_.Initialize(guid, mode, kPrimaryFormat) ||
           (guid != SoundGuid{} && device_.Initialize({}, mode, kPrimaryFormat));
  oneShotVoices_.resize(kOneShotVoices);
  voices3D_.resize(voicesPerPool);
  voices2D_.resize(voicesPerPool);
  return ready_;
}

bool DXSound::StartMp3Player(std::string_view directory) {
  if (!ready_ || music_) return false;
  music_.emplace(directory);
  return true;
}

bool DXSound::ExecuteCommands(const SoundCommand& first) {
  // Each command overwrites this, so the caller learns only how the last one went. A failure does
  // not stop the chain.
  bool done = false;
  for (const SoundCommand* command = &first; ready_ && command; command = command->next) {
    // Used when a command has no parameters, so that the handlers can read and write them without
    // a test. What they write there is lost.
    SoundCommandParams none;
    done = command->listener ? ExecuteOnListener(command->code, *command->listener)
                             : Execute(command->code, command->parameters ? *command->parameters : none);
  }
  return done;
}

bool DXSound::Execute(SoundCommandCode code, SoundCommandParams& parameters) {
  DXSoundSource* source = FindSource(parameters.source);
  switch (code) {
    case SoundCmdLoadSound: return LoadSample(parameters);
    case SoundCmdCreateSource: return CreateSource(parameters);
    case SoundCmdReleaseSource: return ReleaseSource(parameters);
    case SoundCmdPlaySound: return PlayOneShot2D(parameters.sample);
    case SoundCmdPlay3DSound: return QueuePlay(AcquireVoice(parameters), false);
    case SoundCmdPlay3DSoundLoop: return QueuePlay(AcquireVoice(parameters), true);
    case SoundCmdDestroySound:
      // Its voices have their own copies, and play on.
      if (!FindSample(parameters.sample)) return false;
      samples_[parameters.sample].reset();
      return true;
    case SoundCmdSetSourcePosition:
      if (source) source->SetPosition(parameters.position);
      return source != nullptr;
    case SoundCmdSetSourceVelocity:
      if (source) source->SetVelocity(parameters.velocity);
      return source != nullptr;
    case SoundCmdSetGlobalVolume:
      // Written back, so the caller sees the value that was used: 1.5 becomes 1.
      parameters.value = std::clamp(parameters.value, 0.0f, 1.0f);
      device_.SetPrimaryVolume(VolumeFromFactor(parameters.value));
      return true;
    case SoundCmdGetGlobalVolume: parameters.value = FactorFromVolume(device_.GetPrimaryVolume()); return true;
    default: return ExecuteOnMusic(code, parameters);
  }
}

// Gets every code that Execute does not handle, so an unknown one ends here as false. Next gives
// its own answer, because an empty playlist is a failure.
bool DXSound::ExecuteOnMusic(SoundCommandCode code, SoundCommandParams& parameters) {
  if (!music_) return false;
  switch (code) {
    case SoundCmdNextMp3: return music_->Next();
    case SoundCmdAddMp3: music_->Add(parameters.text); break;
    case SoundCmdPlayMp3: music_->Play(); break;
    case SoundCmdStopMp3: music_->Stop(); break;
    case SoundCmdPauseMp3: music_->Pause(); break;
    case SoundCmdSetMp3Volume: music_->SetVolume(VolumeFromFactor(parameters.value)); break;
    case SoundCmdGetMp3Volume: parameters.value = FactorFromVolume(music_->GetVolume()); break;
    case SoundCmdGetMp3FileName: parameters.text = music_->TrackName(parameters.intValue); break;
    case SoundCmdGetNumLoadedMp3: parameters.intValue = music_->Count(); break;
    case SoundCmdGetCurrentMp3Index: parameters.intValue = music_->CurrentIndex(); break;
    default: return false;
  }
  return true;
}

bool DXSound::ExecuteOnListener(SoundCommandCode code, const SoundListenerState& state) {
  switch (code) {
    case SoundCmdSetListenerPosition: listener_.position = state.position; return true;
    case SoundCmdSetListenerVelocity: listener_.velocity = state.velocity; return true;
    case SoundCmdSetListenerOrientation:
      listener_.front = state.front;
      listener_.top = state.top;
      return true;
    default: return false;
  }
}

bool DXSound::LoadSample(SoundCommandParams& parameters) {
  // The place is sought before the file is opened, so a full table costs no reading.
  const int slot = FindFreePlace(samples_);
  if (slot < 0) return false;
  const char* name = parameters.text.c_str();
  WaveFile file;
  if (!file.Open(name, resources_) || !IsPlayable(file.GetFormat())) {
    LogMessage(kLogSound, "<DXSound>\t\tWaveFile <%s> is missing, damaged or not mono PCM\n", name);
    return false;
  }
  const WaveFormat& format = file.GetFormat();
  const ByteView data = file.Read(file.GetDataSize());
  samples_[slot] = {{.rate = static_cast<int>(format.samplesPerSecond), .bits = format.bitsPerSample},
                    Bytes(data.begin(), data.end())};
  LogMessage(kLogSound, "<DXSound>\t\tLoaded WaveFile <%s> into SampleIndex %i\n", name, slot);
  parameters.sample = slot;
  return true;
}

const DXSoundSample* DXSound::FindSample(int index) const {
  return IsIndexOf(index, samples_) && samples_[index] ? &*samples_[index] : nullptr;
}

bool DXSound::CreateSource(SoundCommandParams& parameters) {
  parameters.source = FindFreePlace(sources_);
  if (parameters.source < 0) return false;
  sources_[parameters.source].emplace(parameters.minDistance, parameters.maxDistance);
  return true;
}

bool DXSound::ReleaseSource(SoundCommandParams& parameters) {
  DXSoundSource* source = FindSource(parameters.source);
  if (!source) return false;
  source->Release();
  // Plays that have not started are dropped with their source. The voices stay in their pools,
  // which own them, until ReclaimVoices finds them not playing.
  std::erase_if(queue_, [&](const QueuedPlay& play) { return std::ranges::count(source->Voices(), play.voice) > 0; });
  parameters.source = SoundCommandParams::kNone;
  return true;
}

// A released source is refused although its place is still taken, so no command can reach it
// between its release and the next ReclaimVoices.
DXSoundSource* DXSound::FindSource(int handle) {
  if (!IsIndexOf(handle, sources_) || !sources_[handle] || sources_[handle]->IsReleased()) return nullptr;
  return &*sources_[handle];
}

template <typename Voice>
DXSoundVoice* DXSound::CreateVoice(VoicePool& pool, int sampleIndex) {
  const DXSoundSample* sample = FindSample(sampleIndex);
  const int place = FindFreePlace(pool);
  if (!sample || place < 0) return nullptr;
  // The buffers come first: when they cannot be made, no voice is created, the place stays free
  // and the null in it is returned.
  std::unique_ptr<DXSoundBufferSet> buffers = device_.CreateBufferSet(sample->data, sample->format, 1);
  if (buffers) pool[place] = block_.Create<Voice>();
  if (pool[place]) pool[place]->AttachBufferSet(std::move(buffers));
  return pool[place].get();
}

DXSoundVoice* DXSound::AcquireVoice(const SoundCommandParams& parameters) {
  DXSoundSource* source = FindSource(parameters.source);
  // Asked before a voice is made, so that a source with no free slot does not use up a place in
  // the pool.
  const int slot = source ? source->FindFreeVoiceSlot() : -1;
  if (slot < 0) return nullptr;
  // A 3D voice needs both the caller's wish and a device mode other than None. Otherwise the play
  // gets a 2D voice, from the other pool.
  DXSoundVoice* voice = parameters.wants3D && mode3D_ != Sound3DMode::None
                            ? CreateVoice<DXSoundVoice3D>(voices3D_, parameters.sample)
                            : CreateVoice<DXSoundVoice2D>(voices2D_, parameters.sample);
  if (voice) source->SetVoice(slot, *voice);
  return voice;
}

bool DXSound::PlayOneShot2D(int sampleIndex) {
  return QueuePlay(CreateVoice<DXSoundVoice>(oneShotVoices_, sampleIndex), false);
}

bool DXSound::QueuePlay(DXSoundVoice* voice, bool loop) {
  // The queue only points to the voice, which its pool owns. A null, from whichever step failed
  // before, becomes the command's false.
  if (voice) queue_.push_back({voice, loop});
  return voice != nullptr;
}

void DXSound::Update() {
  if (!ready_) return;
  for (const VoicePool* pool : {&voices2D_, &voices3D_}) {
    for (const BlockPtr<DXSoundVoice>& voice : *pool) {
      if (voice) voice->Attenuate(listener_.position);
    }
  }
  device_.SetListener(listener_);
  // Has to come before ReclaimVoices: a voice still waiting in the queue is not playing, so it
  // would be taken for an ended one and the queue would point to a destroyed voice.
  StartQueuedPlays();
  ReclaimVoices();
}

void DXSound::StartQueuedPlays() {
  for (const QueuedPlay& play : queue_) play.voice->Play(play.loop);
  queue_.clear();
}

void DXSound::ReclaimVoices() {
  const auto hasEnded = [](const BlockPtr<DXSoundVoice>& voice) { return voice && !voice->IsPlaying(); };
  // One-shot voices come back one a frame.
  const auto oneShot = std::ranges::find_if(oneShotVoices_, hasEnded);
  if (oneShot != oneShotVoices_.end()) oneShot->reset();

  for (VoicePool* pool : {&voices2D_, &voices3D_}) {
    for (BlockPtr<DXSoundVoice>& voice : *pool) {
      if (!hasEnded(voice)) continue;
      for (std::optional<DXSoundSource>& source : sources_) {
        // Every source is told before the voice is destroyed, so that none goes on referring to
        // it.
        if (source) source->ForgetVoice(*voice);
      }
      voice.reset();
    }
  }
  for (std::optional<DXSoundSource>& source : sources_) {
    // Only here does the place of a released source become free for CreateSource again.
    if (source && source->IsReleased()) source.reset();
  }
}
