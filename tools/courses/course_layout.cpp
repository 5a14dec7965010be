/*
 * Builds the inside rail of a lap from its bends and answers where the rail is at a distance. The
 * constructor makes one leg for each bend, the straight that leads to it and then its arc, and At
 * walks these legs. Distance 0 is the finish, which lies the run-in past the last bend, on the
 * first leg.
 */
#include "tools/courses/course_layout.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace {

constexpr float kTightestRadius = 60.0f;

Vector3 CentreOf(const Bend& bend) { return {bend.x, 0, bend.z}; }

// Clockwise, seen from above.
Vector3 TurnedRight(const Vector3& v, float angle) {
  // Along z, (0, 0, 1), a quarter turn gives (1, 0, 0).
  return {v.x * std::cos(angle) + v.z * std::sin(angle), 0, v.z * std::cos(angle) - v.x * std::sin(angle)};
}

}  // namespace

CourseLayout::CourseLayout(const Course& course)
    : side_(course.hand == Hand::Right ? 1.0f : -1.0f), runIn_(course.runIn) {
  const size_t count = course.bends.size();
  // Without two bends there are no legs, and At must not be called.
  if (count < 2) return;
  for (size_t i = 0; i < count; ++i) {
    legs_.push_back(StraightBetween(course.bends[(i + count - 1) % count], course.bends[i]));
  }

  float totalTurn = 0;
  for (size_t i = 0; i < count; ++i) {
    Leg& leg = legs_[i];
    const Vector3& exit = legs_[(i + 1) % count].entry.forward;
    // The angle towards the infield. Opposite straights may give -pi, which becomes pi, so two
    // equal bends add up to a full turn.
    leg.turn = std::atan2(-exit.Dot(leg.entry.outward), exit.Dot(leg.entry.forward));
    if (leg.turn < 0) leg.turn += 2 * kPi;
    totalTurn += leg.turn;
    lapLength_ += leg.Length();
  }
  // A bend that lies inside the others, or out of order, adds a loop of its own.
  raceable_ = std::abs(totalTurn - 2 * kPi) < 0.01f && runIn_ > 0 && runIn_ <= legs_.front().straight &&
              std::ranges::all_of(course.bends, [](const Bend& bend) { return bend.radius >= kTightestRadius; });
}

CrossSection CourseLayout::At(float distance) const {
  // fmod keeps the sign: with a lap of 2000 and a run-in of 400, -500 gives -100 and then 1900.
  float along = std::fmod(distance + runIn_, lapLength_);
  if (along < 0) along += lapLength_;

  auto leg = legs_.begin();
  // The last leg is never passed, even if rounding leaves a little too much.
  for (; leg + 1 != legs_.end() && along > leg->Length(); ++leg) {
    along -= leg->Length();
  }
  const CrossSection& entry = leg->entry;
  if (along <= leg->straight) return {entry.rail + entry.forward * along, entry.forward, entry.outward};

  const float turned = (along - leg->straight) / leg->bend.radius;
  const Vector3 forward = TurnedRight(entry.forward, side_ * turned);
  const Vector3 outward = OutwardOf(forward);
  return {CentreOf(leg->bend) + outward * leg->bend.radius, forward, outward};
}

// The tangent that has both circles on the infield side.
CourseLayout::Leg CourseLayout::StraightBetween(const Bend& from, const Bend& to) const {
  const Vector3 between = CentreOf(to) - CentreOf(from);
  // Radii 100 and 60 with centres 400 apart give asin(-0.1) and a straight of 398. If one circle
  // encloses the other, the result is NaN, which fails the test for a raceable lap.
  const float splay = std::asin((to.radius - from.radius) / between.Length());
  const Vector3 forward = TurnedRight(between.Normalized(), -side_ * splay);
  const Vector3 outward = OutwardOf(forward);
  return {{CentreOf(from) + outward * from.radius, forward, outward}, between.Length() * std::cos(splay), to};
}

Vector3 CourseLayout::OutwardOf(const Vector3& forward) const { return Vector3{-forward.z, 0, forward.x} * side_; }
