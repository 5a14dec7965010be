/*
 * Opens OpenAL devices for playback or for offline rendering, lists the outputs, and places the
 * listener. Open and OpenOffline choose a device and its attributes, and both end in Start, which
 * creates the context and makes it current. Gain and listener calls act on whichever context is
 * current, so two AudioDevice objects alive at once would disturb each other.
 */
#include "platform/audio/audio_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/c_pointer.h"
#include "platform/text.h"

namespace platform {
namespace {

using DevicePtr = CPointer<ALCdevice, alcCloseDevice>;

// Without a sound card, ALSA and OpenAL write a dozen lines to stderr at each try. On a terminal, which shows only what
// the game has to say, the game says it once in its own words; elsewhere their lines stay as they are.
class QuietTerminal {
 public:
  QuietTerminal() {
    if (!DebugOutputIsTerminal()) return;
    saved_ = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects the descriptor for the whole process, so what other threads write to stderr is
    // silenced too until the destructor runs.
    if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
  }
  ~QuietTerminal() {
    if (saved_ < 0) return;
    // Flushed while still redirected, so that buffered text does not reach the terminal after the
    // switch back.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietTerminal(const QuietTerminal&) = delete;
  QuietTerminal& operator=(const QuietTerminal&) = delete;

 private:
  int saved_ = -1;
};

AudioOutput DescribeDevice(ALCdevice* device) {
  const char* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
  AudioOutput output{name ? name : ""};
  alcGetIntegerv(device, ALC_MONO_SOURCES, 1, &output.monoVoices);
  alcGetIntegerv(device, ALC_STEREO_SOURCES, 1, &output.stereoVoices);
  return output;
}

}  // namespace

// Member order matters: the context is declared last and so destroyed first, before its device
// closes.
struct AudioDevice::Handles {
  DevicePtr device;
  CPointer<ALCcontext, alcDestroyContext> context;
};

std::vector<AudioOutput> ListAudioOutputs() {
  const QuietTerminal quiet;
  // Opening a device may rebuild the list, so the names are copied first.
  std::vector<std::string> names;
  // The names lie end to end, each with its terminating null, and an empty one ends the list: past
  // a name of one letter the step is 2, past one of two letters it is 3.
  for (const char* name = alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER); name && *name;
       name += std::strlen(name) + 1) {
    names.emplace_back(name);
  }
  std::vector<AudioOutput> outputs;
  for (const std::string& name : names) {
    // An output that cannot be opened is left out. The device closes again at the end of this
    // statement.
    if (const DevicePtr device{alcOpenDevice(name.c_str())}) outputs.push_back(DescribeDevice(device.get()));
  }
  return outputs;
}

std::unique_ptr<AudioDevice> AudioDevice::Open(const std::string& name, bool headphones) {
  // Pairs of key and value, ended by 0; headphones becomes 1 or 0.
  const int attributes[] = {ALC_HRTF_SOFT, headphones, 0};
  const QuietTerminal quiet;
  DevicePtr device(alcOpenDevice(name.empty() ? nullptr : name.c_str()));
  return Start(std::make_unique<Handles>(Handles{std::move(device)}), attributes);
}

std::unique_ptr<AudioDevice> AudioDevice::OpenOffline(int rate) {
  const int attributes[] = {ALC_FREQUENCY,  rate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT, 0};
  return Start(std::make_unique<Handles>(Handles{DevicePtr(alcLoopbackOpenDeviceSOFT(nullptr))}), attributes);
}

// Gives null when any step fails, and handles then frees whatever was created.
std::unique_ptr<AudioDevice> AudioDevice::Start(std::unique_ptr<Handles> handles, const int* attributes) {
  if (!handles->device) return nullptr;
  handles->context.reset(alcCreateContext(handles->device.get(), attributes));
  if (!handles->context || !alcMakeContextCurrent(handles->context.get())) return nullptr;
  return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(handles)));
}

AudioDevice::AudioDevice(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

// Runs before handles_ is destroyed, as a context must not be current when it is destroyed.
AudioDevice::~AudioDevice() { alcMakeContextCurrent(nullptr); }

AudioOutput AudioDevice::Describe() const { return DescribeDevice(handles_->device.get()); }

void AudioDevice::SetGain(float gain) { alListenerf(AL_GAIN, gain); }

// OpenAL's space is right-handed: its z runs the other way.
void AudioDevice::SetListener(const AudioVector& position, const AudioVector& velocity, const AudioVector& front,
                              const AudioVector& top) {
  alListener3f(AL_POSITION, position[0], position[1], -position[2]);
  alListener3f(AL_VELOCITY, velocity[0], velocity[1], -velocity[2]);
  // Front comes first, then top, both mirrored like the position; mirroring only some of them
  // would put sounds on the wrong side.
  const float orientation[] = {front[0], front[1], -front[2], top[0], top[1], -top[2]};
  alListenerfv(AL_ORIENTATION, orientation);
}

std::vector<float> AudioDevice::Render(int frames) {
  // Two floats a frame, matching the stereo float format that OpenOffline asks for: 480 frames
  // need 960 samples. Rendering works only on a loopback device, and frames must not be negative.
  std::vector<float> samples(frames * size_t{2});
  alcRenderSamplesSOFT(handles_->device.get(), samples.data(), frames);
  return samples;
}

}  // namespace platform
