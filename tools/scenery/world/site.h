#pragma once

#include <map>

#include "tools/mesh/scene_builder.h"
#include "tools/scenery/dice.h"
#include "tools/scenery/world/terrain.h"

enum class WorldDetail { Low, High };

// The materials of a world. Ground and track are grey pictures that take their colour from the vertices.
enum class Finish { Plain, Ground, Track, Flowers, Crowd, Banner, FirstAdvert };

// A world being built. Nothing in it is lit by the game: sunlight and haze go into the vertex colours here.
class Site {
 public:
  Site(const Course& plan, WorldDetail detail);

  // Of a number of things, those that this level of detail can afford.
  int Afford(float count) const { return RoundToInt(isDetailed ? count : count * 0.36f); }
  // Metres from the inside rail, negative in the infield. The model's front is toward the track.
  Matrix4 Trackside(float distance, float fromRail) const;
  // In the country, with its front toward the middle of the course.
  Matrix4 Afield(float lapShare, float beyond) const;

  // Reserves a circle of dry ground, unless it touches another.
  bool Claim(const Vector3& centre, float radius);
  // The same, whatever it touches.
  void Reserve(const Vector3& centre, float radius) { claims_.push_back({centre, radius}); }

  // Adds a solid in the sunlight.
  void Place(const Shape& shape, const Matrix4& placement = kIdentityMatrix);
  // Does so if it can claim the ground.
  void PlaceIfFree(const Shape& shape, const Matrix4& placement, float radius);
  // Adds a shape with the colours that it has.
  void Add(Finish finish, const Shape& shape, const Matrix4& placement = kIdentityMatrix);
  // The same for level ground, which gets the picture of grass.
  void AddGround(Shape shape);
  // Darkens the grass beside something round that stands on level ground.
  void CastShadow(const Vector3& foot, float radius, float height, float fromTrack);
  void AddActor(std::string_view actor, const Vector3& position, float size = 1);

  MshScene TakeScene();

  const Course& course;
  const CourseLayout layout;
  const Setting& setting;
  const bool isDetailed;
  const Terrain terrain;
  Dice dice;

 private:
  struct Circle {
    Vector3 centre;
    float radius = 0;
  };

  SceneBuilder builder_;
  std::map<Finish, Shape> near_;
  Shape far_;
  std::vector<Circle> claims_;
};
