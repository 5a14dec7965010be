/*
 * Wraps OpenAL buffers and sources, each object owning one name from its constructor to its
 * destructor. A voice is used in one of two ways: Play attaches a single buffer and starts it,
 * while streaming goes through Queue and Unqueue, with Resume, Pause and Rewind to steer the
 * source.
 */
#include "platform/audio/audio_voice.h"

#include <AL/al.h>

namespace platform {

AudioBuffer::AudioBuffer() { alGenBuffers(1, &name_); }

AudioBuffer::~AudioBuffer() { alDeleteBuffers(1, &name_); }

bool AudioBuffer::Fill(std::span<const uint8_t> samples, const AudioFormat& format) {
  if ((format.channels != 1 && format.channels != 2) || (format.bits != 8 && format.bits != 16)) return false;
  constexpr ALenum kLayouts[2][2] = {{AL_FORMAT_MONO8, AL_FORMAT_MONO16}, {AL_FORMAT_STEREO8, AL_FORMAT_STEREO16}};
  // Cuts off a trailing partial frame: with 16-bit stereo a frame is 4 bytes, so 1003 bytes become
  // 1000.
  const auto size = static_cast<ALsizei>(samples.size() - samples.size() % (format.channels * format.bits / 8));
  if (size == 0) return false;
  alBufferData(name_, kLayouts[format.channels - 1][format.bits == 16], samples.data(), size, format.rate);
  // The error state is shared with the music's thread, so the buffer itself is asked.
  ALint rate = 0;
  alGetBufferi(name_, AL_FREQUENCY, &rate);
  return rate > 0;
}

AudioVoice::AudioVoice() {
  alGenSources(1, &name_);
  // Relative to the listener and still at the origin, the source sits on the listener wherever
  // that goes.
  alSourcei(name_, AL_SOURCE_RELATIVE, AL_TRUE);
}

AudioVoice::~AudioVoice() { alDeleteSources(1, &name_); }

void AudioVoice::SetGain(float gain) { alSourcef(name_, AL_GAIN, gain); }

void AudioVoice::Place(const AudioVector& position, const AudioVector& velocity, float minDistance, float maxDistance) {
  alSourcei(name_, AL_SOURCE_RELATIVE, AL_FALSE);
  // OpenAL is right-handed, so z changes its sign, here and in the velocity.
  alSource3f(name_, AL_POSITION, position[0], position[1], -position[2]);
  alSource3f(name_, AL_VELOCITY, velocity[0], velocity[1], -velocity[2]);
  alSourcef(name_, AL_REFERENCE_DISTANCE, minDistance);
  alSourcef(name_, AL_MAX_DISTANCE, maxDistance);
}

void AudioVoice::Play(const AudioBuffer& buffer, bool loop) {
  // OpenAL refuses a new AL_BUFFER on a source that is playing or paused.
  Stop();
  alSourcei(name_, AL_BUFFER, static_cast<ALint>(buffer.Name()));
  alSourcei(name_, AL_LOOPING, loop);
  Resume();
}

void AudioVoice::Stop() { alSourceStop(name_); }

bool AudioVoice::IsPlaying() const {
  ALint state = AL_STOPPED;
  alGetSourcei(name_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void AudioVoice::Queue(const AudioBuffer& buffer) {
  const ALuint name = buffer.Name();
  alSourceQueueBuffers(name_, 1, &name);
}

int AudioVoice::Unqueue() {
  ALint played = 0;
  alGetSourcei(name_, AL_BUFFERS_PROCESSED, &played);
  for (int i = 0; i < played; ++i) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(name_, 1, &buffer);
  }
  return played;
}

// Continues a paused source where it was, but starts a playing one over from its first buffer.
void AudioVoice::Resume() { alSourcePlay(name_); }

void AudioVoice::Pause() { alSourcePause(name_); }

void AudioVoice::Rewind() { alSourceRewind(name_); }

}  // namespace platform
