/*
 * Flattens a horse's state into a fixed run of script values, one slot for each member of a script
 * class, so the order of the arguments is the layout. WriteHorseInfo fills its 22 slots in one go,
 * while WriteHorseDebugInfo fills 57 in adjoining blocks of 14, 12, 14, 8 and 9. The label
 * position and the wind angle are worked out anew on each call, from the shown horse and the
 * active camera.
 */
#include "app/horse_records.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "core/numbers.h"
#include "race/view/world_client.h"
#include "script/value.h"

namespace {

constexpr float kLabelHeight = 2.2f;
constexpr float kWindVaneOffset = 0.339f;

template <size_t kSize, typename... Values>
void Write(std::span<VM_CValue, kSize> out, const Values&... values) {
  // A value too many or too few fails to compile, but two swapped values do not, so the order has
  // to be checked by hand against the script class.
  static_assert(sizeof...(values) == kSize);
  auto next = out.begin();
  ((*next++ = VM_CValue(values)), ...);
}

// The index must be that of a shown horse, as the result of the search is used without a test.
ProjectedPoint LabelOf(const WorldClient& world, int index) {
  return world.ProjectToScreen(world.FindShownHorse(index)->worldMatrix.Position() + Vector3{0, kLabelHeight, 0});
}

float WindAngle(const WorldClient& world) {
  // Drops the height, so that the camera's pitch does not affect the angle.
  const auto level = [](const Vector3& v) { return Vector3{v.x, 0, v.z}.Normalized(); };
  const Vector3 view = level(world.ActiveCamera().world.Row(2));
  const Vector3 wind = level(world.Track().Wind());
  // Rounding can take the product of two unit vectors just past 1, where acos would give NaN.
  const float angle = std::acos(std::clamp(view.Dot(wind), -1.0f, 1.0f));
  // acos gives only 0 to pi, so the sign of the cross product picks the side. Before the offset,
  // wind along the view gives pi and wind straight against it gives 0; for a view along +z, wind
  // along +x gives pi/2 and wind along -x gives 3pi/2.
  return (view.Cross(wind).y < 0 ? kPi + angle : kPi - angle) + kWindVaneOffset;
}

std::string_view NameOf(Placement placement, std::string_view unknown) {
  // The names are indexed by the enum's value, so their order must follow Placement; a value
  // outside the list gives the caller's fallback text.
  constexpr std::array kNames = {"eJP_Lead", "eJP_Tete", "eJP_Peloton", "eJP_Arriere"};
  return IsIndexOf(placement, kNames) ? kNames[placement] : unknown;
}

std::string_view NameOf(JockeyAction action) {
  constexpr std::array kNames = {"JA_VaTrain", "JA_Recolle", "JA_Sprinte", "JA_Rabattre", "JA_Rien"};
  return IsIndexOf(action, kNames) ? kNames[action] : "JA_ Un con nu";
}

std::string SideText(int input) {
  // The sign picks the word and also stays in the number: 3 gives "CORDE 3", and -2 gives
  // "EXTERIEUR -2".
  return FormatText(input > 0 ? "CORDE %d" : (input < 0 ? "EXTERIEUR %d" : "NEUTRE %d"), input);
}

}  // namespace

void WriteHorseInfo(const WorldClient& world, const RaceHorse& horse, std::span<VM_CValue, kHorseInfoSize> out) {
  const HorseEntry& entry = horse.entry;
  const Influence& influence = horse.orders.influence;
  const ProjectedPoint label = LabelOf(world, entry.index);
  Write(out, entry.index, entry.horse, entry.jockey, entry.player, horse.abilities.energy,
        horse.abilities.startingEnergy, horse.motion.effectiveSpeed, horse.orders.desiredSpeed,
        horse.orders.acceleration, label.x, label.y, horse.shownStaminaGauge, horse.gait.breakGauge,
        int{horse.gait.broken}, influence.balance, influence.recovery, influence.shelter, horse.whip.regenerationRate,
        horse.whip.reserve, horse.standing.rank, WindAngle(world), world.Track().Wind().Length());
}

void WriteHorseDebugInfo(const WorldClient& world, const RaceHorse& horse,
                         std::span<VM_CValue, kHorseDebugInfoSize> out) {
  const HorseAbilities& abilities = horse.abilities;
  const HorseMotion& motion = horse.motion;
  const JockeyAI& jockey = horse.jockey;
  Write(out.first<14>(), horse.entry.index, horse.entry.name, std::string_view("PATCH NOM DE JOCKEY"), abilities.energy,
        abilities.startingEnergy, motion.speed, motion.effectiveSpeed, motion.trackSpeed, motion.lateralSpeed,
        horse.orders.desiredSpeed, horse.orders.acceleration, abilities.throttle, abilities.force,
        horse.AvailablePower());

  const ProjectedPoint label = LabelOf(world, horse.entry.index);
  // Starts at slot 14, where the first block ended. Adding a value to one block means moving the
  // offset of every later one.
  Write(out.subspan<14, 12>(), NameOf(jockey.plan.placement, "Order un con nu"),
        NameOf(abilities.preferredPlace, "Place un con nu"), NameOf(jockey.Action()), label.x, label.y,
        horse.EffortCost(motion.speed), RaceHorse::AirResistance(motion.speed), horse.WindEffect(),
        horse.standing.windExposure, horse.GetPerformanceFactor(), jockey.Assessment().steadyForce,
        jockey.Assessment().sprintForce);

  const JockeyFeatures& seen = jockey.Features();
  Write(out.subspan<26, 14>(), seen.effort, seen.headwind, seen.performance, seen.raceLeft, seen.raceLength,
        seen.outpaced, seen.boxedIn, seen.roomToMoveIn, seen.onRail, seen.onBend, seen.forceToSpare, seen.inSprint,
        seen.toldToLead, seen.placedAsTold);

  const auto& scores = jockey.Scores();
  // Four pairs of name and score, in slots 40 to 47.
  Write(out.subspan<40, 8>(), NameOf(scores[0].action), scores[0].score, NameOf(scores[1].action), scores[1].score,
        NameOf(scores[2].action), scores[2].score, NameOf(scores[3].action), scores[3].score);

  // Taken from the race that the horse itself runs in, while the label above comes from the shown
  // world.
  const RaceRanking& ranking = horse.World().Ranking();
  const Influence& influence = horse.orders.influence;
  // Counted from the end: 57 less 9 starts at slot 48, right after the scores. If the total grew
  // to 58 with the blocks unchanged, this would start at 49 and leave slot 48 unwritten.
  Write(out.last<9>(), jockey.Assessment().gapToLeader, jockey.ToleratedGap(),
        ranking.FindHorseWithin(Looking::Ahead, horse, 0).gap, ranking.FindHorseWithin(Looking::Behind, horse, 0).gap,
        horse.GetDistanceToRail(), influence.balance, influence.recovery, influence.shelter,
        SideText(horse.orders.lateralInput));
}
