/*
 * Packs the field of horses into a bit message and unpacks it again, driven by one table. Each
 * table row gives the width of a value and how to get it from a horse and set it back. Declaring,
 * writing and reading all walk the same table, so a row's position is its field number in the
 * codec. The fields have to be declared and the horses attached before a state is written or read.
 */
#include "race/replication/race_net_state.h"

#include "core/numbers.h"
#include "race/simulation/race_horse.h"

namespace {

// A field without fraction bits holds a whole number exactly, so that every field can pass as a float.
struct StateField {
  BitFieldDesc bits;
  float (*get)(const RaceHorse& horse);
  void (*set)(RaceHorse& horse, float value);
};

constexpr BitFieldDesc Signed(int intBits, int fracBits) { return {true, intBits, fracBits}; }
constexpr BitFieldDesc Unsigned(int intBits, int fracBits = 0) { return {false, intBits, fracBits}; }

// A member of one of the horse's records, as it is.
template <auto Record, auto Member>
constexpr StateField Plain(BitFieldDesc bits) {
  return {bits, [](const RaceHorse& horse) { return static_cast<float>(horse.*Record.*Member); },
          [](RaceHorse& horse, float value) {
            // The cast goes back to the member's own type, so counts and flags can share this path
            // with the speeds.
            auto& member = horse.*Record.*Member;
            member = static_cast<std::remove_reference_t<decltype(member)>>(value);
          }};
}

// Scaled down by 200 to fit three whole bits: an acceleration of 100 travels as 0.5 and comes back
// as 100. With four fraction bits the smallest step is 1/16, which is 12.5 after scaling.
template <float HorseMotion::*Member>
constexpr StateField Acceleration() {
  return {Signed(3, 4), [](const RaceHorse& horse) { return horse.motion.*Member * 0.005f; },
          [](RaceHorse& horse, float value) { horse.motion.*Member = value * 200.0f; }};
}

// Both ends must have the same rows in the same order, since nothing in Write() names a field. The
// stamina gauge is not symmetric: it is computed on the writing side and stored in
// shownStaminaGauge on the reading side.
constexpr StateField kFields[] = {
    {Unsigned(3), [](const RaceHorse& horse) { return static_cast<float>(horse.runState); },
     [](RaceHorse& horse, float value) { horse.runState = static_cast<RunState>(ToInt(value)); }},
    Plain<&RaceHorse::motion, &HorseMotion::distance>(Signed(15, 7)),
    Plain<&RaceHorse::motion, &HorseMotion::lateral>(Signed(6, 7)),
    Plain<&RaceHorse::motion, &HorseMotion::trackSpeed>(Signed(6, 6)),
    Plain<&RaceHorse::motion, &HorseMotion::lateralSpeed>(Signed(6, 6)),
    Acceleration<&HorseMotion::acceleration>(),
    Acceleration<&HorseMotion::lateralAcceleration>(),
    Plain<&RaceHorse::whip, &HorseWhip::reserve>(Signed(15, 8)),
    {Unsigned(1, 7), [](const RaceHorse& horse) { return horse.GetStaminaGauge(); },
     [](RaceHorse& horse, float value) { horse.shownStaminaGauge = value; }},
    Plain<&RaceHorse::abilities, &HorseAbilities::energy>(Signed(21, 10)),
    Plain<&RaceHorse::whip, &HorseWhip::strokesGiven>(Unsigned(6)),
    Plain<&RaceHorse::orders, &HorseOrders::desiredSpeed>(Signed(6, 8)),
    Plain<&RaceHorse::orders, &HorseOrders::acceleration>(Signed(6, 8)),
    Plain<&RaceHorse::gait, &TrotGait::breakGauge>(Unsigned(2, 6)),
    Plain<&RaceHorse::gait, &TrotGait::broken>(Unsigned(1)),
};
constexpr int kFieldCount = std::ssize(kFields);

}  // namespace

RaceNetState::RaceNetState() : NetActorState(kFieldCount, kMaxRunners) {}

void RaceNetState::DeclareFields() {
  for (int field = 0; field < kFieldCount; ++field) {
    const BitFieldDesc& bits = kFields[field].bits;
    codec_.SetField(field, bits.isSigned, bits.intBits, bits.fracBits, bits.shift);
    codec_.SetDirty(field, true);
  }
}

void RaceNetState::Read() {
  for (int field = 0; field < kFieldCount; ++field) {
    if (!codec_.IsDirty(field)) continue;
    // Has to run in the same direction as the loop in Write(), or the values would land on the
    // wrong horses.
    for (int index = ItemCount() - 1; index >= 0; --index) kFields[field].set(*horses_[index], codec_.ReadFloat(field));
  }
}

void RaceNetState::Write() {
  for (int field = 0; field < kFieldCount; ++field) {
    if (!codec_.IsDirty(field)) continue;
    for (int index = ItemCount() - 1; index >= 0; --index) {
      codec_.WriteFloat(kFields[field].get(*horses_[index]), field);
    }
  }
}
