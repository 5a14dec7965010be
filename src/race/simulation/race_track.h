#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/matrix4.h"
#include "scene/path_spline.h"
#include "schema/game_codes.h"

class RaceGame;

// The square of the world that the minimap shows.
struct Minimap {
  Vector3 centre;
  float scale = 1.0f;
  float widthRatio = 0;
};

struct Obstacle {
  float distance = 0;
  Matrix4 placement;
};

// The geometry and the conditions of one race. Distances are measured along the rail, from the spline's origin.
class RaceTrack {
 public:
  RaceTrack(RaceGame& game, int race);

  // When this is false the log says why, and there is nothing to race on.
  bool IsLoaded() const { return loaded_; }
  const MshPathSpline& Spline() const { return spline_; }
  float SplineLength() const { return spline_.Length(); }
  Vector3 TangentAt(float distance) const;
  // Of the right-hand edge: negative where the track bends right, and 0 where it is straight.
  float RadiusAt(float distance) const;
  // The progress that a metre run in this line makes: less than a metre on a bend, the further from the rail.
  float ProgressPerMetre(float distance, float lateral) const;

  float StartDistance() const { return start_; }
  float FinishDistance() const { return finish_; }
  float Length() const { return finish_ - start_; }
  float Width() const { return width_; }
  // The rail is on the inside: on the right when the direction is +1, on the left when it is -1.
  float Direction() const { return direction_; }
  bool IsRightHanded() const { return direction_ > 0; }
  std::array<float, 3> Checkpoints() const {
    return {start_ + 0.1f * Length(), start_ + 0.5f * Length(), start_ + 0.8f * Length()};
  }
  float CameraSpacing() const { return Length() * 0.06666667f; }
  const Minimap& GetMinimap() const { return minimap_; }

  int GetObstacleCount() const { return static_cast<int>(obstacles_.size()); }
  float GetObstacleDistance(int index) const { return obstacles_[index].distance; }
  const std::vector<Obstacle>& Obstacles() const { return obstacles_; }

  const Vector3& Wind() const { return wind_; }
  float GroundHeaviness() const { return groundHeaviness_; }
  int SurfaceType() const { return surfaceType_; }
  int DistanceClass() const { return distanceClass_; }
  // Keys of Pistes and of Hippodromes.
  int TrackKey() const { return trackKey_; }
  int RacecourseKey() const { return racecourseKey_; }
  RacecourseKind Kind() const { return racecourseKind_; }

 private:
  bool LoadSpline(const std::string& meshName, float raceDistance);
  void PlaceObstacles();

  MshPathSpline spline_;
  bool loaded_ = false;
  float start_ = 0;
  float finish_ = 0;
  float width_ = 0;
  float direction_ = 1.0f;
  Vector3 wind_;
  float groundHeaviness_ = 0;
  int surfaceType_ = 0;
  int distanceClass_ = 0;
  int trackKey_ = 0;
  int racecourseKey_ = 0;
  RacecourseKind racecourseKind_ = RacecourseKind::Gallop;
  Minimap minimap_;
  std::vector<Obstacle> obstacles_;
};
