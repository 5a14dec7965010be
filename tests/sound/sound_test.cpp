/*
 * Plays sounds on an offline device and judges the rendered samples by their loudness. SetUp
 * writes a wave file, starts the device and loads the file through a script, so sample 0 exists in
 * the SoundTest cases. Post sends one command, keeps its success in done_ and returns the
 * parameters as the command left them; Listen then runs a frame, as commands take effect in
 * Update. The last tests cover a DXSound without a device and the WaveFile class alone.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "platform/media/mp3_encoder.h"
#include "sound/dx_sound.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/script_fixture.h"

namespace {

using enum SoundCommandCode;

constexpr int kRate = 22050;
constexpr float kSilent = 1e-4f;

std::vector<float> Tone(float seconds, float amplitude) {
  std::vector<float> samples(ToInt(seconds * kRate));
  // 441 Hz at 22050 samples a second makes a cycle of exactly 50 samples.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = amplitude * std::sin(2 * kPi * 441 * i / kRate);
  return samples;
}

// Half a second long.
void WriteWave(const char* name, int channels = 1) {
  Bytes samples;
  for (const float sample : Tone(0.5f, 8000)) AppendValue<int16_t>(samples, ToInt(sample));
  WaveFile file;
  file.Create(name, WaveFormat::Pcm(channels, kRate, 16));
  file.Write(samples);
  ASSERT_TRUE(file.Close());
}

struct Loudness {
  float left = 0;
  float right = 0;
};

class SoundTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteWave("tone.wav");
    ASSERT_TRUE(sound_.StartDevice(kOfflineSoundDevice, Sound3DMode::NoVirtualization, 2));
    tone_ = script_.Call("Load", "Tone.WAV").GetInt();
    // The script's Click plays sound 0, so the tone must get that number.
    ASSERT_EQ(tone_, 0);
  }

  SoundCommandParams Post(SoundCommandCode code, SoundCommandParams parameters = {}) {
    // The command writes into the local copy, for example the number of a new source, which is why
    // the copy is returned.
    done_ = sound_.PostCommand(code, parameters);
    return parameters;
  }

  SoundCommandParams LoopAt(const Vector3& position, bool wants3D, float minDistance = 1, float maxDistance = 10) {
    // Creating comes first because it replaces the -1 with the source number that the next two
    // commands need.
    SoundCommandParams source = Post(SoundCmdCreateSource, {-1, tone_, wants3D, minDistance, maxDistance, position});
    Post(SoundCmdSetSourcePosition, source);
    return Post(SoundCmdPlay3DSoundLoop, source);
  }

  // Runs a frame, lets the mixer's fades settle, and measures a twentieth of a second.
  Loudness Listen(float wait = 0.05f) {
    sound_.Update();
    sound_.Device().Render(ToInt(wait * kRate));
    // 22 whole cycles of the tone, so the result does not depend on where in a cycle the
    // measurement starts.
    constexpr int kFrames = 1100;
    const std::vector<float> mix = sound_.Device().Render(kFrames);
    Loudness sum;
    for (size_t i = 0; i < mix.size(); ++i) (i % 2 ? sum.right : sum.left) += mix[i] * mix[i];
    return {std::sqrt(sum.left / kFrames), std::sqrt(sum.right / kFrames)};
  }

  ScratchDirectory scratch_;
  LogCapture log_;
  ScriptFixture script_{R"(
    include "scripts/natives/sound.znd"
    export func i32x Load(szx name) { return LoadSound(name); }
    export func void Click(i32x on, f32x volume) {
      if (on) { Active2DSound(); } else { Desactive2DSound(); }
      SetGlobalVolume(volume);
      PlaySound(0);
    }
    export func szx Next() { NextMp3(); return GetMp3FileName(GetCurrentMp3Index()); }
  )"};
  // Takes the parser of script_, which must therefore be declared before it.
  DXSound sound_{&script_.Parser()};
  int tone_ = -1;
  bool done_ = false;
};

TEST_F(SoundTest, LoudnessFallsEvenlyInDecibelsWithDistance) {
  // 5.5 is halfway between 1 and 10 and gives about half of the way down to -10000. Equal
  // distances leave no range to divide by and give full volume.
  EXPECT_EQ(VolumeAtDistance(5.5f, 1, 10), -4999);
  EXPECT_EQ(VolumeAtDistance(3, 3, 3), kFullVolume);

  LoopAt({0, 0, 0}, false);
  const float near = Listen().left;
  ASSERT_GT(near, 0.05f);
  // At 1.9 a tenth of the range is covered, which costs 10 dB, a factor of 0.316; at 2.8 it is 20
  // dB, a factor of 0.1. Beyond 10 nothing is left.
  for (const auto& [distance, factor] : {std::pair(1.9f, 0.316f), {2.8f, 0.1f}, {10.5f, 0.0f}}) {
    sound_.PostCommand(SoundCmdSetListenerPosition, SoundListenerState{{distance, 0, 0}});
    EXPECT_NEAR(Listen().left / near, factor, 0.005f) << distance;
  }
}

TEST_F(SoundTest, A3DVoiceIsHeardOnItsSideAndNotBeyondItsReach) {
  LoopAt({0, 0, 3}, true);
  // Facing along x, z is on the left; facing the other way, on the right.
  for (const float facing : {1, -1}) {
    sound_.PostCommand(SoundCmdSetListenerOrientation, SoundListenerState{.front = {facing, 0, 0}});
    const Loudness heard = Listen();
    EXPECT_GT(facing > 0 ? heard.left : heard.right, 2 * (facing > 0 ? heard.right : heard.left));
  }
  // The source at z = 3 is now 11 away, just past its reach of 10.
  sound_.PostCommand(SoundCmdSetListenerPosition, SoundListenerState{{0, 0, 14}});
  EXPECT_LT(Listen().right, kSilent);
}

TEST_F(SoundTest, ALoopOutlivesItsSampleButNotItsSource) {
  const SoundCommandParams source = LoopAt({}, false);
  Post(SoundCmdDestroySound, source);
  // Three seconds are far longer than the tone, so the loop is still turning after its sample was
  // destroyed.
  EXPECT_GT(Listen(3).left, 0.05f);
  EXPECT_EQ(Post(SoundCmdReleaseSource, source).source, SoundCommandParams::kNone);
  // The released number is not given out again until an Update has run, which Listen does before
  // the last check.
  EXPECT_NE(Post(SoundCmdCreateSource).source, source.source);
  EXPECT_LT(Listen().left, kSilent);
  EXPECT_EQ(Post(SoundCmdCreateSource).source, source.source);
}

TEST_F(SoundTest, AReleaseCancelsQueuedPlaysAndReturnsTheirVoices) {
  // Enough rounds to run out of voices if a release did not return them. Plain and 3D loops
  // alternate, and the release comes before the Update that would start the sound.
  for (int round = 0; round < 40; ++round) {
    const SoundCommandParams source = LoopAt({}, round % 2);
    ASSERT_TRUE(done_) << round;
    Post(SoundCmdReleaseSource, source);
    ASSERT_LT(Listen(0).left, kSilent);
  }
}

TEST_F(SoundTest, AListRunsInOrderInOneCall) {
  SoundCommandParams loop{.sample = tone_, .minDistance = 1, .maxDistance = 10};
  const SoundCommand play{.code = SoundCmdPlay3DSoundLoop, .parameters = &loop};
  // The list is built from its end, since a command needs the address of the next. They share
  // loop, so the source number from the first command reaches the others.
  const SoundCommand place{.code = SoundCmdSetSourcePosition, .parameters = &loop, .next = &play};
  EXPECT_TRUE(sound_.PostCommandList(SoundCmdCreateSource, loop, &place));
  EXPECT_EQ(loop.source, 0);
  EXPECT_GT(Listen().left, 0.05f);
}

TEST_F(SoundTest, IgnoredAndUnknownCommandsChangeNothing) {
  const SoundCommandParams source = Post(SoundCmdCreateSource, {.sample = tone_, .minDistance = 1, .maxDistance = 10});
  for (const int code : {-1, 0, 1, 2, 3, 4, 11, 12, 16, 17, 21, 22, 23, 24, 25, 26, 27, 38, 41, 44}) {
    // The fields compared below hold values other than their defaults, so that a command which
    // resets one is noticed.
    const SoundCommandParams posted{source.source, tone_, true, 1, 10, {}, {}, 7, 0.5f, "tone.wav"};
    const SoundCommandParams after = Post(static_cast<SoundCommandCode>(code), posted);
    EXPECT_FALSE(done_) << code;
    EXPECT_EQ(std::tie(after.source, after.sample, after.intValue, after.value, after.text),
              std::tie(posted.source, posted.sample, posted.intValue, posted.value, posted.text))
        << code;
  }
  EXPECT_LT(Listen().left, kSilent);
}

TEST_F(SoundTest, EightOneShotsPlayAndComeBackOneAFrame) {
  const auto playAll = [&] {
    int played = 0;
    while (Post(SoundCmdPlaySound, {.sample = tone_}), done_) ++played;
    return played;
  };
  EXPECT_EQ(playAll(), 8);
  EXPECT_GT(Listen().left, 0.05f);
  EXPECT_LT(Listen(1).left, kSilent);
  sound_.Update();
  sound_.Update();
  // The tones ended during the long Listen, and the two updates since then have given back one
  // voice each.
  EXPECT_EQ(playAll(), 2);
}

TEST_F(SoundTest, ScriptsSetTheVolumeAndMuteTheirSounds) {
  const auto click = [&](int on, float volume) {
    script_.Call("Click", on, volume);
    const float heard = Listen().left;
    Listen(1);
    return heard;
  };
  // 7 is held to full volume: were it kept, 0.25 would be a 28th of it and not a quarter.
  const float full = click(1, 7.0f);
  EXPECT_NEAR(click(1, 0.25f) / full, 0.25f, 0.005f);
  EXPECT_NEAR(Post(SoundCmdGetGlobalVolume).value, 0.25f, 0.001f);
  EXPECT_LT(click(0, 1.0f), kSilent);
}

TEST_F(SoundTest, BadFilesAndNumbersAreRefused) {
  WriteWave("stereo.wav", 2);
  // 50 bytes end inside the header of the data chunk, before the first sample.
  scratch_.Write("cut.wav", ByteView(scratch_.Read("tone.wav")).first(50));
  for (const char* name : {"stereo.wav", "cut.wav", "missing.wav"}) {
    EXPECT_EQ(script_.Call("Load", name).GetInt(), -1);
    EXPECT_TRUE(log_.Contains(name));
  }
  for (const int number : {-1, 5, 128, INT_MAX}) {
    for (int code = 7; code <= 17; ++code) {
      Post(static_cast<SoundCommandCode>(code), {number, number});
      EXPECT_FALSE(done_) << code;
    }
  }
}

TEST_F(SoundTest, AFileCutInItsSamplesGivesThoseThatAreThere) {
  scratch_.Write("cut.wav", ByteView(scratch_.Read("tone.wav")).first(1000));
  EXPECT_EQ(script_.Call("Load", "cut.wav").GetInt(), 1);
  EXPECT_TRUE(log_.Contains("Loaded WaveFile <cut.wav> into SampleIndex 1"));
}

TEST_F(SoundTest, MusicPlaysPausesEndsAndGoesOnPastADamagedTrack) {
  // The tone is on one side in one track and on the other side in the second, so the sound tells
  // which is playing.
  const std::vector<float> loud = Tone(4, 0.5f);
  const std::vector<float> mute(loud.size());
  scratch_.Write("Mp3/Left.mp3", platform::EncodeMp3(loud, mute, kRate));
  scratch_.Write("Mp3/Right.mp3", platform::EncodeMp3(mute, loud, kRate));
  scratch_.Write("Mp3/Rubbish.mp3", std::string(5000, 'x'));
  ASSERT_TRUE(sound_.StartMp3Player("mp3"));
  EXPECT_FALSE(sound_.StartMp3Player("mp3"));

  std::vector<std::string> heard;
  for (int track = 0; track < 3; ++track) {
    ASSERT_TRUE(sound_.IsMp3Ended());
    heard.emplace_back(script_.Call("Next").GetString());
    if (heard.back() == "Rubbish") continue;

    Post(SoundCmdPauseMp3);
    const Loudness paused = Listen();
    EXPECT_LT(paused.left + paused.right, kSilent);
    Post(SoundCmdPlayMp3);
    const Loudness playing = Listen(0.12f);
    EXPECT_EQ(playing.left > playing.right, heard.back() == "Left");

    // The mixer here outruns the decoder, which must lose nothing by it.
    int audibleFrames = 0;
    // The limit on steps keeps a track that does not end from hanging the test, and the sleep
    // gives the decoder time to work.
    for (int step = 0; step < 20000 && !sound_.IsMp3Ended(); ++step) {
      const std::vector<float> mix = sound_.Device().Render(1000);
      for (size_t i = 0; i < mix.size(); i += 2) audibleFrames += std::abs(mix[i] + mix[i + 1]) > 0.001f;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The second Listen has already used 0.12 + 0.05 of the four seconds, so about 3.83 remain to
    // be counted.
    EXPECT_NEAR(audibleFrames, 3.85 * kRate, 0.2 * kRate);
  }
  EXPECT_THAT(heard, testing::UnorderedElementsAre("Left", "Right", "Rubbish"));
  EXPECT_TRUE(log_.Contains("Rubbish.mp3 ) is damaged"));
}

TEST(Sound, DoesNothingWithoutADevice) {
  const ScratchDirectory scratch;
  WriteWave("tone.wav");
  DXSound sound(nullptr);
  SoundCommandParams parameters{.text = "tone.wav"};
  EXPECT_FALSE(sound.PostCommand(SoundCmdLoadSound, parameters));
  EXPECT_FALSE(sound.StartMp3Player("Mp3"));
  EXPECT_TRUE(sound.IsMp3Ended());
  sound.Update();
}

TEST(WaveFile, WritesItsChunksAndReadsThemFromAResource) {
  using namespace std::string_view_literals;
  // The chunk sizes add up to 4 + 24 + 12 + 8 + 4 = 52, or 0x34. The data chunk states 3 bytes,
  // and the zero that pads it to an even length is not counted.
  constexpr std::string_view kFile =
      "RIFF\x34\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x40\x1F\0\0\1\0\x08\0"
      "fact\4\0\0\0\0\0\0\0data\3\0\0\0xyz\0"sv;
  const ScratchDirectory scratch;
  WaveFile file;
  file.Create("out.wav", WaveFormat::Pcm(1, 8000, 8));
  file.Write(AsBytes("xyz"));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(scratch.ReadText("out.wav"), kFile);

  // The name matches in any case, but the entry of type ICON has to be passed over for the one of
  // type WAV.
  const ProgramResource resources[] = {{"beep", "ICON", {}}, {"beep", "WAV", AsBytes(kFile)}};
  ASSERT_TRUE(file.Open("BEEP", resources));
  EXPECT_EQ(AsText(file.Read(2)), "xy");
  EXPECT_EQ(AsText(file.Read(2)), "z");
  file.ResetFile();
  EXPECT_EQ(AsText(file.Read(9)), "xyz");
}

TEST(WaveFile, TakesTheSamplesThatAreThereButNeedsTheirChunk) {
  using namespace std::string_literals;
  using namespace std::string_view_literals;
  const std::string_view header = "RIFF\x34\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x40\x1F\0\0\1\0\x08\0"sv;
  const std::string fact = "fact\4\0\0\0\0\0\0\0"s;
  // A stated size beyond the end is cut to what is there, so 3 bytes become 1. An incomplete data
  // header is refused, and so is the last case, where the fact chunk claims 64 bytes and swallows
  // the data chunk behind it.
  const std::pair<std::string, std::optional<std::string_view>> cases[] = {
      {fact + "data\3\0\0\0x"s, "x"},
      {fact + "data\xFF\xFF\xFF\xFFxy"s, "xy"},
      {fact + "data\3\0\0\0"s, ""},
      {fact + "data\3\0"s, std::nullopt},
      {"fact\x40\0\0\0\0\0\0\0data\3\0\0\0xyz"s, std::nullopt},
  };
  for (const auto& [chunks, samples] : cases) {
    WaveFile file;
    const std::string bytes = std::string(header) + chunks;
    ASSERT_EQ(file.OpenMemory(AsBytes(bytes)), samples.has_value()) << chunks;
    if (!samples) continue;
    EXPECT_EQ(file.GetDataSize(), samples->size());
    EXPECT_EQ(AsText(file.Read(100)), *samples);
  }
}

}  // namespace
