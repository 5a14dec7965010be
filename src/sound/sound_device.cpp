/*
 * Lists the platform's audio outputs under identifiers, opens one as a mixer and plays samples on
 * it through sets of voices. The identifier that ListSoundDevices gives out is the one Initialize
 * looks up, by hashing the names of the present outputs again. Initialize must have succeeded
 * before the volume or the listener is set, as both use mixer_ untested, while CreateBufferSet
 * answers null without it.
 */
#include "sound/sound_device.h"

#include "core/log.h"
#include "core/random.h"
#include "platform/text.h"

namespace {

// Outputs have only their names, so a hash of the name stands for one from run to run.
SoundGuid GuidOf(std::string_view name) {
  SoundGuid guid = {};
  uint32_t hash = 2166136261;
  for (int32_t& word : guid) {
    // The hash runs on from word to word, so the first word comes from one pass over the name and
    // the fourth from four.
    for (const uint8_t byte : AsBytes(name)) hash = (hash ^ byte) * 16777619;
    word = static_cast<int32_t>(hash);
  }
  return guid;
}

DXSoundDeviceInfo Describe(const platform::AudioOutput& output, const SoundGuid& guid) {
  return {platform::ToGameText(output.name).value_or(output.name), guid, output.monoVoices + output.stereoVoices,
          output.monoVoices};
}

std::unique_ptr<platform::AudioDevice> OpenMixer(const SoundGuid& guid, Sound3DMode mode, int rate) {
  if (guid == kOfflineSoundDevice) return platform::AudioDevice::OpenOffline(rate);
  const bool headphones = mode == Sound3DMode::LightHrtf || mode == Sound3DMode::FullHrtf;
  if (guid == SoundGuid{}) return platform::AudioDevice::Open("", headphones);
  // The outputs are listed afresh, so one that was unplugged or renamed since its identifier was
  // taken is not found, and the result is null. Of two with the same name, the first is opened.
  for (const platform::AudioOutput& output : platform::ListAudioOutputs()) {
    if (GuidOf(output.name) == guid) return platform::AudioDevice::Open(output.name, headphones);
  }
  return nullptr;
}

void LogBufferCounts(int staticBuffers, int streamingBuffers) {
  LogMessage(kLogSound, "<DXSound>\t\t\thardware mixing all buffers : %i.\n", staticBuffers + streamingBuffers);
  LogMessage(kLogSound, "<DXSound>\t\t\thardware mixing static buffers : %i.\n", staticBuffers);
  LogMessage(kLogSound, "<DXSound>\t\t\thardware mixing streaming buffers : %i.\n", streamingBuffers);
}

// Samples are mono and the streamed music is stereo.
void LogCaps(const platform::AudioOutput& output) {
  LogMessage(kLogSound, "<DXSound>\t\t2D device caps :\n");
  LogBufferCounts(output.monoVoices, output.stereoVoices);
  LogMessage(kLogSound, "<DXSound>\t\t3D device caps :\n");
  LogBufferCounts(output.monoVoices, 0);
  LogMessage(kLogSound, "<DXSound>\t\tconclusion :\n");
  if (output.monoVoices == 0) {
    LogMessage(kLogSound, "<DXSound>\t\t\tthis device is most likely a poor ISA board without memory :(\n");
  } else if (output.stereoVoices == 0) {
    LogMessage(kLogSound, "<DXSound>\t\t\tthis device is most likely a poor ISA board but it has memory\n");
  } else {
    LogMessage(kLogSound, "<DXSound>\t\t\tthis device is most likely a PCI board\n");
  }
}

}  // namespace

std::vector<DXSoundDeviceInfo> ListSoundDevices() {
  std::vector<DXSoundDeviceInfo> devices;
  for (const platform::AudioOutput& output : platform::ListAudioOutputs()) {
    // The default entry borrows the voice counts of the first output and is added just before it,
    // so without outputs the list stays empty.
    if (devices.empty()) devices.push_back(Describe({"Default", output.monoVoices, output.stereoVoices}, {}));
    devices.push_back(Describe(output, GuidOf(output.name)));
  }
  return devices;
}

void DXSoundBufferSet::RestoreAndPlay(bool loop) {
  for (platform::AudioVoice& buffer : buffers_) {
    if (!buffer.IsPlaying()) return buffer.Play(data_, loop);
  }
  // There must be at least one buffer to pick from, which CreateBufferSet ensures by refusing a
  // count below 1.
  buffers_[RandBelow(static_cast<int>(buffers_.size()))].Play(data_, loop);
}

bool DXSoundDevice::Initialize(const SoundGuid& guid, Sound3DMode mode, const platform::AudioFormat& primaryFormat) {
  // The old mixer is gone before the new one opens, so a failure leaves none, and buffer sets made
  // on the old one must be destroyed before this.
  mixer_.reset();
  mixer_ = OpenMixer(guid, mode, primaryFormat.rate);
  if (!mixer_) return false;
  LogCaps(mixer_->Describe());
  SetPrimaryVolume(kFullVolume);
  return true;
}

void DXSoundDevice::SetPrimaryVolume(int volume) {
  primaryVolume_ = volume;
  // A volume of -2000 gives a gain of 0.1, since 10 is raised to -2000 * 0.0005 = -1.
  mixer_->SetGain(GainFromVolume(volume));
}

void DXSoundDevice::SetListener(const SoundListenerState& listener) {
  mixer_->SetListener(ToAudioVector(listener.position), ToAudioVector(listener.velocity), ToAudioVector(listener.front),
                      ToAudioVector(listener.top));
}

std::unique_ptr<DXSoundBufferSet> DXSoundDevice::CreateBufferSet(ByteView samples, const platform::AudioFormat& format,
                                                                 int count) {
  if (!mixer_ || count < 1) return nullptr;
  auto set = std::make_unique<DXSoundBufferSet>(count);
  if (!set->Fill(samples, format)) return nullptr;
  return set;
}
