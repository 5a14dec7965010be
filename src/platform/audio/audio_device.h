#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// In the game's left-handed space.
using AudioVector = std::array<float, 3>;

struct AudioFormat {
  int channels = 1;
  int rate = 22050;
  int bits = 16;
};

struct AudioOutput {
  std::string name;  // the system's own, in UTF-8
  int monoVoices = 0;
  int stereoVoices = 0;
};

// The outputs that open.
std::vector<AudioOutput> ListAudioOutputs();

// The mixer. There is one at a time, and it must outlive its buffers, voices and music.
class AudioDevice {
 public:
  // The default output when the name is empty. Null when it does not open.
  static std::unique_ptr<AudioDevice> Open(const std::string& name, bool headphones);
  // A mixer that plays nowhere, and advances only through Render.
  static std::unique_ptr<AudioDevice> OpenOffline(int rate);
  ~AudioDevice();

  AudioOutput Describe() const;
  void SetGain(float gain);
  void SetListener(const AudioVector& position, const AudioVector& velocity, const AudioVector& front,
                   const AudioVector& top);
  // The next frames of an offline mixer: left, right, left, right.
  std::vector<float> Render(int frames);

 private:
  struct Handles;

  explicit AudioDevice(std::unique_ptr<Handles> handles);
  static std::unique_ptr<AudioDevice> Start(std::unique_ptr<Handles> handles, const int* attributes);

  std::unique_ptr<Handles> handles_;
};

}  // namespace platform
