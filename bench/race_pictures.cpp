// Saves pictures of a race among the built game's files, without menus or a display. The words of the command line are
// taken in order: those that describe the race come first, and each picture is taken with the camera as set so far.

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "core/log.h"
#include "core/numbers.h"
#include "tests/support/test_device.h"
#include "tests/support/watched_race.h"

namespace {

constexpr char kUsage[] = R"(race_pictures FOLDER [NAME=NUMBER]...
  the race     track=1..20  type=1..4 (flat, obstacles, mounted, harness)  distance=2400  runners=20  weather=0..1
               seed=1  detail=1..3  shadows=0..3  filter=1..3  split=0..2  width=1024
  the camera   horse=0..19  trackside=0|1  angle=DEGREES from behind  away=8  height=2
  a picture    time=SECONDS (the start is at 10)  run=METRES  left=METRES  hedge=N (over it)
)";

using Settings = std::map<std::string, float>;

// Runs one race and photographs it. The race is fixed when this is made, while the camera may
// change between pictures. Each setting is read with at(), which throws if the name is missing, so
// the caller has to supply them all.
class Photographer {
 public:
  explicit Photographer(const Settings& settings)
      : screen_{.width = ToInt(settings.at("width")), .height = ToInt(settings.at("width") * 0.75f)},
        device_(screen_.width, screen_.height),
        race_(device_.Renderer(),
              {.type = static_cast<RaceType>(ToInt(settings.at("type"))),
               .runners = ToInt(settings.at("runners")),
               .distance = ToInt(settings.at("distance")),
               .seed = static_cast<uint32_t>(ToInt(settings.at("seed"))),
               .track = ToInt(settings.at("track")),
               .weather = settings.at("weather")},
              screen_) {
    // The levels of detail are set on the finished race object but before Start.
    RaceSetup& setup = race_.game.setup;
    setup.worldDetail = setup.horseDetail = ToInt(settings.at("detail"));
    setup.shadowDetail = ToInt(settings.at("shadows"));
    setup.textureFilter = ToInt(settings.at("filter"));
    setup.cameraPreset = ToInt(settings.at("split"));
    race_.Start();
  }

  // False for a name that is not the camera's.
  bool SetCamera(const std::string& name, float value) {
    RaceViewport& viewport = *race_.view->FindViewport(0);
    if (name == "horse") race_.view->SetCameraFocus(0, ToInt(value));
    if (name == "trackside") viewport.usesTrackCameras = value != 0;
    if (name == "angle") viewport.orbit.angle = value * kPi / 180;
    if (name == "away") viewport.orbit.distance = value;
    if (name == "height") viewport.orbit.height = value;
    // Must list the same names as the tests above. A name left out would take effect and then be
    // handed on as the name of a picture.
    return name == "horse" || name == "trackside" || name == "angle" || name == "away" || name == "height";
  }

  // Runs the race on to the moment asked for and saves what the camera sees. It gives false for an
  // unknown name, a hedge the track does not have, or a picture that could not be saved.
  bool TakePicture(const std::string& moment, float value, const std::string& path) {
    const std::optional<float> distance = DistanceOf(moment, value);
    if (!distance && moment != "time") return false;
    const RaceHorse& horse = *race_.view->FindShownHorse(race_.view->GetCameraFocus(0));
    race_.Step();
    // The race only runs forward. A moment already past meets the condition from the outset, so
    // its picture shows the race as it stands.
    race_.RunUntil([&] { return distance ? horse.motion.distance >= *distance : race_.view->GetRaceTime() >= value; });
    race_.Draw();
    device_.Capture();
    return device_.SavePicture(path);
  }

 private:
  // Turns a moment into metres along the track: left=200 is 200 m before the finish. Hedges count
  // from 1 on the command line and from 0 in the track. A time has no distance, so it gives
  // nothing, and the caller tells it from a wrong name.
  std::optional<float> DistanceOf(const std::string& moment, float value) const {
    const RaceTrack& track = race_.view->Track();
    if (moment == "run") return track.StartDistance() + value;
    if (moment == "left") return track.FinishDistance() - value;
    const int hedge = ToInt(value) - 1;
    if (moment == "hedge" && IsIndexOf(hedge, track.Obstacles())) return track.GetObstacleDistance(hedge);
    return std::nullopt;
  }

  // Initialised in this order: the device needs the screen's size, and the race needs the device's
  // renderer.
  Viewport screen_;
  TestDevice device_;
  WatchedRace race_;
};

int Usage() {
  std::fputs(kUsage, stderr);
  return 1;
}

}  // namespace

int main(int count, char** words) {
  if (count < 3) return Usage();
  SetLogLevel(kLogGeneral);
  // Made absolute so that it does not depend on the working directory later on.
  const std::filesystem::path folder = std::filesystem::absolute(words[1]);
  std::filesystem::create_directories(folder);
  Settings settings = {{"track", 11}, {"type", 1},    {"distance", 2400}, {"runners", 20}, {"weather", 0}, {"seed", 1},
                       {"detail", 3}, {"shadows", 1}, {"filter", 2},      {"split", 0},    {"width", 1024}};
  std::optional<Photographer> photographer;
  int pictures = 0;
  for (const std::string word : std::span(words + 2, count - 2)) {
    const std::string name = word.substr(0, word.find('='));
    // "angle=90" gives the name angle and the value 90. A word without "=" is all name, and
    // std::min keeps the pointer on its closing zero, so the value is 0.
    const float value = std::strtof(word.c_str() + std::min(name.size() + 1, word.size()), nullptr);
    if (!photographer && settings.contains(name)) {
      settings[name] = value;
      continue;
    }
    // The first word that is not a setting of the race creates it. From then on a word such as
    // seed=2 is neither camera nor picture, and ends in the usage text. If all the words are
    // settings, no race is run and no picture taken.
    if (!photographer) photographer.emplace(settings);
    if (photographer->SetCamera(name, value)) continue;
    // Pictures are numbered from 1 in the order asked for: 1.tga, 2.tga. Those saved before a
    // wrong word stay in the folder.
    if (!photographer->TakePicture(name, value, folder / (std::to_string(++pictures) + ".tga"))) return Usage();
  }
  return 0;
}
