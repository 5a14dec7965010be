/*
 * Creates the sound emitters of a race and keeps them at what they are heard from. AddRaceSounds
 * chooses them by the rules and the weather, and Add gives each a slot, a group and its distances.
 * From then on their updates read positions, speeds and the race clock from the world client. They
 * hold it by reference, so it must outlive them.
 */
#include "race/view/race_sounds.h"

#include "actors/sound_world.h"
#include "core/log.h"
#include "core/random.h"
#include "race/view/shown_horse.h"
#include "race/view/world_client.h"

namespace {

class RaceSound : public SoundEmitter {
 public:
  RaceSound(SoundMultiAPI& sound, const WorldClient& world) : SoundEmitter(sound), world_(world) {}

 protected:
  bool IsTrot() const { return world_.Rules().isTrot; }
  int FindCategory(std::string_view description) const { return GetGroup()->FindCategory(description); }

  const WorldClient& world_;
};

class HorseGaitSound final : public RaceSound {
 public:
  using RaceSound::RaceSound;

  void Update(float elapsed, int /*frames*/) override {
    const ShownHorse& followed = world_.FollowedHorse();
    const RaceHorse& horse = followed.horse;
    SetPosition(horse.worldMatrix.Position());
    SetVelocity(horse.motion.tangent * horse.motion.speed);
    // A horse that is jumping plays neither sound, but the timers run on in all three cases.
    if (horse.motion.speed <= 0) {
      PlayAtRest();
    } else if (horse.runState != RunState::Jumping) {
      PlayStrides(horse.motion.speed, followed.animation.Clip(kBodyChannel).referenceSpeed);
    }
    RunTimers(elapsed);
  }

 private:
  void PlayStrides(float speed, float referenceSpeed) {
    const int gait = FindCategory(IsTrot() ? "cheval trot" : "cheval galop");
    // The timer spaces the strides. If nothing could be played it is left alone, so the next
    // update tries again.
    if (gait < 0 || states_[gait].timer > 0 || !PlayCategory(gait)) return;
    const float slowing = referenceSpeed * 0.0833333f * (IsTrot() ? 0.1f : 0.05f);
    // For a gallop with a reference speed of 12, a speed of 10 gives a wait of 0.5 seconds; at 15
    // the sum is 0.25, and the floor of 0.46 holds.
    states_[gait].timer = std::max(IsTrot() ? 1.0f : 0.46f, (20.0f - speed) * slowing);
  }

  void PlayAtRest() {
    const int rest = FindCategory("pas lent");
    if (rest < 0) return;
    CategoryState& state = states_[rest];
    // The first update at rest only sets a random wait. Later waits are what PlayCategory returns;
    // if it returns none, the timer stays run out and the next update tries again.
    if (!state.started) {
      state = {.timer = RandUnit() * 15.0f, .started = true};
    } else if (state.timer <= 0) {
      state.timer = PlayCategory(rest).value_or(state.timer);
    }
  }
};

class HerdSound final : public RaceSound {
 public:
  using RaceSound::RaceSound;

  void Update(float /*elapsed*/, int /*frames*/) override {
    const FieldMotion& field = world_.Field();
    SetPosition(field.position);
    SetVelocity(field.velocity);
    // These replace the distances given in Add. A spread of 200 gives 10 and 502, and from 390
    // upward the minimum stays at 0.5.
    SetMinDistance(std::max(0.5f, 20.0f - 0.05f * field.spread));
    SetMaxDistance(0.01f * field.spread + 500.0f);
    if (field.velocity.Length() > 0) StartOnce(FindCategory(IsTrot() ? "cheval fond trot" : "cheval fond galop"));
  }
};

class StartSound final : public RaceSound {
 public:
  StartSound(SoundMultiAPI& sound, const WorldClient& world) : RaceSound(sound, world) {
    SetPosition(world.StartGatePosition());
  }

  void Update(float /*elapsed*/, int /*frames*/) override {
    StartLoops();
    // The flag lets the sounds below play at one update only, the first at or after the start.
    if (rung_ || world_.GetRaceTime() < kStartTime) return;
    rung_ = true;
    for (int category = 0; category < std::ssize(states_); ++category) {
      // Looping categories are left out, as StartLoops sees to them at every update.
      if (!IsLooping(category)) PlayCategory(category);
    }
  }

 private:
  bool rung_ = false;
};

class RainSound final : public RaceSound {
 public:
  using RaceSound::RaceSound;

  void Update(float /*elapsed*/, int /*frames*/) override {
    const Vector3 eye = world_.ActiveCamera().world.Position();
    // The emitter stays at height 0 below the eye, so a raised camera is further from it.
    SetPosition({eye.x, 0, eye.z});
    StartLoops();
  }
};

template <typename Emitter>
void Add(SoundWorld& sounds, const WorldClient& world, const char* groupName, float minDistance, float maxDistance) {
  const SoundGroup* group = sounds.FindGroup(groupName);
  // A missing group costs only its own sound, since no slot has been taken yet.
  if (!group) return LogPrintf("Sound group not found : %s\n", groupName);
  // With 5 slots listed, the emitter goes into slot 5, and the list is built again over 6 once it
  // is set up.
  const int slot = sounds.ListedSlots();
  sounds.ReserveEmitters(slot + 1);
  SoundEmitter& emitter = *sounds.AddEmitter(slot, sounds.Block().Create<Emitter>(sounds.Sound(), world));
  emitter.SetGroup(group);
  emitter.SetMinDistance(minDistance);
  emitter.SetMaxDistance(maxDistance);
  sounds.BuildEmitterList(slot + 1);
}

}  // namespace

void AddRaceSounds(SoundWorld& sounds, const WorldClient& world) {
  Add<HorseGaitSound>(sounds, world, "SND_HORSE", 8.0f, 100.0f);
  Add<HerdSound>(sounds, world, "SND_HORSE_AMBIANCE", 20.0f, 500.0f);
  if (!world.Rules().isTrot) Add<StartSound>(sounds, world, "SND_START", 1.5f, 500.0f);
  if (world.GetWeather().IsRainy()) Add<RainSound>(sounds, world, "SND_RAIN", 0.5f, 50.0f);
}
