// The rails of every racecourse in the game's own files, against the lines that its races let the horses keep to.

#include <gmock/gmock.h>

#include <map>
#include <unordered_map>

#include "race/view/course_scenery.h"
#include "race/view/track_frame.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"
#include "tests/support/recording_driver.h"
#include "tests/support/watched_race.h"
#include "tools/courses/course.h"
#include "tools/courses/course_layout.h"

namespace {

// Longer than a lap of every course.
constexpr int kLongDistance = 3000;
// The rail's bar is this high, and a horse that reaches its middle has run into it.
constexpr float kRailTop = 1.15f;
constexpr float kRailThickness = 0.15f;
constexpr float kLowestSolid = 0.3f;
constexpr float kHighestSolid = 2.5f;
// Metres of the course that are checked together for a rail on either side.
constexpr float kStretch = 20.0f;
// The rails' bars, on the side that faces the track, stand so far beyond its edges, and their posts lean away.
constexpr float kRailFace = 0.375f;
constexpr float kRailReach = 1.0f;
// What the frames along the track take off the bends, which they cut by a few centimetres.
constexpr float kFrameRounding = 0.1f;

// The courses of content/courses.txt, whose keys are their places in it from 1, with the races that each holds.
struct CourseEntry {
  std::string name;
  int track;
  RaceType type;
  float lap;
};

std::vector<CourseEntry> EveryCourse() {
  const std::optional<std::vector<Course>> courses = ReadCourses(SourcePath("content/courses.txt"));
  std::vector<CourseEntry> entries;
  for (size_t i = 0; courses && i < courses->size(); ++i) {
    // The first ten are the trotters' courses, where the widest runners go.
    const bool isTrot = i < courses->size() / 2;
    entries.push_back({(*courses)[i].name, static_cast<int>(i) + 1, isTrot ? RaceType::HarnessTrot : RaceType::Flat,
                       CourseLayout((*courses)[i]).LapLength()});
  }
  return entries;
}

// Where a point stands as the race sees the track: along it, and across it as a horse's lateral position is counted,
// from 0 at the right-hand edge to minus the width at the left-hand one.
struct TrackPlace {
  float distance = 0;
  float lateral = 0;
};

// Finds the place beside the track of points near it, by the nearest of the frames taken every metre along it.
class TrackMap {
 public:
  TrackMap(const RaceTrack& track, float from, float to) {
    for (float distance = from; distance <= to; distance += 1.0f) {
      const Matrix4 frame = TrackFrame(track, distance, -0.5f * track.Width());
      frames_.push_back({distance, frame});
      cells_[CellOf(frame.Position())].push_back(frames_.size() - 1);
    }
    width_ = track.Width();
  }

  // None for a point further than `reach` from the middle of the track.
  std::optional<TrackPlace> PlaceOf(const Vector3& point, float reach) const {
    const Frame* nearest = nullptr;
    float nearestSquare = std::numeric_limits<float>::max();
    const auto [column, row] = CellCoordinates(point);
    for (int64_t dx = -1; dx <= 1; ++dx) {
      for (int64_t dz = -1; dz <= 1; ++dz) {
        const auto cell = cells_.find(Key(column + dx, row + dz));
        if (cell == cells_.end()) continue;
        for (const size_t index : cell->second) {
          const Vector3 offset = point - frames_[index].frame.Position();
          const float square = offset.x * offset.x + offset.z * offset.z;
          if (square < nearestSquare) {
            nearestSquare = square;
            nearest = &frames_[index];
          }
        }
      }
    }
    if (!nearest) return std::nullopt;
    const Vector3 offset = point - nearest->frame.Position();
    const float across = offset.Dot(nearest->frame.Row(0));
    if (std::abs(across) > reach || std::abs(offset.Dot(nearest->frame.Row(2))) > 1.0f) return std::nullopt;
    return TrackPlace{nearest->distance, across - 0.5f * width_};
  }

 private:
  static constexpr float kCell = 60.0f;
  struct Frame {
    float distance;
    Matrix4 frame;
  };

  static std::pair<int64_t, int64_t> CellCoordinates(const Vector3& point) {
    return {static_cast<int64_t>(std::floor(point.x / kCell)), static_cast<int64_t>(std::floor(point.z / kCell))};
  }
  static int64_t Key(int64_t column, int64_t row) { return column * 100003 + row; }
  static int64_t CellOf(const Vector3& point) {
    const auto [column, row] = CellCoordinates(point);
    return Key(column, row);
  }

  std::vector<Frame> frames_;
  std::unordered_map<int64_t, std::vector<size_t>> cells_;
  float width_ = 0;
};

template <typename Visit>
void ForEachVertex(const MshScene& scene, Visit visit) {
  for (const MshObject& object : scene.objects) {
    if (object.lods.empty()) continue;
    ForEachPart(object.lods.front(), [&](const MshMeshPart& part) {
      for (int index = 0; index < part.VertexCount(); ++index) visit(part.GetPosition(index));
    });
  }
}

// Nothing stands on the track from the start to the finish, and along all of it the rails stand just beyond both of
// its edges: at the inside, the rail that a horse keeps to, and at the outside, the edge of the track.
TEST(EveryCourse, HasItsRailsJustBeyondTheLinesThatItsRacesLetTheHorsesKeepTo) {
  const LogCapture log;
  const std::vector<CourseEntry> courses = EveryCourse();
  ASSERT_EQ(courses.size(), 20U);
  for (const CourseEntry& course : courses) {
    SCOPED_TRACE(course.name);
    RecordingDriver driver;
    WatchedRace race(driver, {.type = course.type, .runners = 2, .distance = kLongDistance, .track = course.track});
    const RaceTrack& track = race.Start().Track();
    const GameJoins& joins = race.game.joins;
    CourseScenery scenery(driver, race.game.setup,
                          "msh/hippo/worlds/" + joins.racecourses.mesh[joins.tracks.racecourse[course.track]]);
    // Once round, to the finish: further back, the frames would fall on those of a lap later.
    ASSERT_LT(course.lap, track.Length());
    const float from = track.FinishDistance() - course.lap;
    const TrackMap map(track, from, track.FinishDistance());

    std::map<int, int> rightRails;
    std::map<int, int> leftRails;
    int onTheTrack = 0;
    int tooNear = 0;
    TrackPlace firstOnTheTrack;
    ForEachVertex(scenery.Scene().Scene(), [&](const Vector3& point) {
      if (point.y < kLowestSolid || point.y > kHighestSolid) return;
      const std::optional<TrackPlace> place = map.PlaceOf(point, 0.5f * track.Width() + kRailReach);
      if (!place) return;
      if (place->lateral < 0 && place->lateral > -track.Width() && onTheTrack++ == 0) firstOnTheTrack = *place;
      if (std::abs(point.y - kRailTop) > kRailThickness) return;
      const int stretch = static_cast<int>((place->distance - from) / kStretch);
      const float beyond = std::max(place->lateral, -track.Width() - place->lateral);
      if (beyond < kRailFace - kFrameRounding) ++tooNear;
      if (place->lateral > 0) ++rightRails[stretch];
      if (place->lateral < -track.Width()) ++leftRails[stretch];
    });
    EXPECT_EQ(onTheTrack, 0) << "such as at " << track.FinishDistance() - firstOnTheTrack.distance
                             << " m before the finish, " << firstOnTheTrack.lateral << " m across";
    EXPECT_EQ(tooNear, 0);
    for (int stretch = 0; stretch < static_cast<int>(course.lap / kStretch); ++stretch) {
      EXPECT_TRUE(rightRails.contains(stretch) && leftRails.contains(stretch))
          << "no rail " << course.lap - static_cast<float>(stretch) * kStretch << " m before the finish";
    }
  }
}

// A rider who steers on into the rail as hard as the steady pace does, at the game's own speed and at eight times it,
// in frames as long as a slow machine draws: neither that horse nor any other is drawn beyond the lines that the race
// lets them keep to, which the rails stand beyond.
TEST(EveryCourse, ShowsEveryHorseWithinTheLinesOfItsRace) {
  constexpr int kSteering = 8;
  constexpr float kOnTheRail = 0.2f;
  const LogCapture log;
  for (const CourseEntry& course : EveryCourse()) {
    const bool isFast = course.track % 2 == 0;
    SCOPED_TRACE(course.name + (isFast ? " at x8" : " at x1"));
    RecordingDriver driver;
    WatchedRace race(driver, {.type = course.type, .runners = 10, .distance = 1600, .track = course.track});
    WorldClient& view = race.Start();
    WorldServer& host = *race.game.world;
    host.SetTimeScale(isFast ? 8.0f : 1.0f);
    RaceHorse& ridden = host.Horse(0);
    ridden.SetController(race.game.joins.players.KeyAt(0));
    const RaceTrack& track = view.Track();
    const float halfWidth = host.Rules().halfWidth;
    const auto drawnLateral = [&](const RaceHorse& shown) {
      const Matrix4 frame = TrackFrame(track, view.DrawnDistance(shown), 0);
      return (shown.worldMatrix.Position() - frame.Position()).Dot(frame.Row(0));
    };
    float mostInside = -track.Width();
    float mostOutside = 0;
    for (int frame = 0; host.State() != RaceState::Finished; ++frame) {
      ASSERT_LT(frame, 20000);
      if (host.State() == RaceState::Running && view.FindShownHorse(0)->GetDistanceToRail() > kOnTheRail) {
        ridden.InputLateral(track.IsRightHanded() ? -kSteering : kSteering);
      }
      race.Step(isFast ? 60 : 20);
      for (int index = 0; index < view.HorseCount(); ++index) {
        const float lateral = drawnLateral(*view.FindShownHorse(index));
        mostInside = std::max(mostInside, lateral);
        mostOutside = std::min(mostOutside, lateral);
      }
    }
    EXPECT_LE(mostInside, -halfWidth + 0.001f);
    EXPECT_GE(mostOutside, halfWidth - track.Width() - 0.001f);
    EXPECT_LT(ridden.GetDistanceToRail(), kOnTheRail);
  }
}

// Followed from behind along the rail, a horse is seen beside it: the rail meets the line of sight through the horse
// more than a length ahead of its middle, beyond its head, on both hands.
TEST(EveryCourse, ShowsAHorseOnTheRailBesideIt) {
  constexpr float kToGo = 200;
  const LogCapture log;
  for (const int track : {16, 20}) {
    RecordingDriver driver;
    WatchedRace race(driver, {.runners = 2, .distance = 1600, .track = track});
    WorldClient& view = race.Start();
    WorldServer& host = *race.game.world;
    RaceHorse& ridden = host.Horse(0);
    ridden.SetController(race.game.joins.players.KeyAt(0));
    const RaceHorse& shown = *view.FindShownHorse(view.SetCameraFocus(0, 0));
    race.RunUntil([&] {
      if (host.State() == RaceState::Running) ridden.InputLateral(view.Track().IsRightHanded() ? -1 : 1);
      return ridden.GetRemainingDistance() < kToGo;
    });
    ASSERT_LT(shown.GetDistanceToRail(), 0.01f);
    const Matrix4 frame = TrackFrame(view.Track(), view.DrawnDistance(shown), 0);
    const Vector3 eye = view.ActiveCamera().world.Position() - shown.worldMatrix.Position();
    const float outward = view.Track().IsRightHanded() ? -1.0f : 1.0f;
    const float toRail = host.Rules().halfWidth + kRailFace;
    const float railMeetsSight = toRail * -eye.Dot(frame.Row(2)) / (outward * eye.Dot(frame.Row(0)));
    EXPECT_GT(railMeetsSight, 2 * host.Rules().halfLength) << track;
  }
}

}  // namespace
