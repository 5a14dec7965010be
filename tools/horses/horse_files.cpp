/*
 * Turns the poses into model files: horses, riders, the sulky and its wheel, shadows and
 * portraits. For each seat, DisciplineOf gives the names, the gait and the speeds; the scene
 * functions sample the pose functions frame by frame at each detail and hand the shapes to a
 * SceneBuilder. Horse and rider clips use the same recipes and the same horse poses, so the two
 * fit together when played side by side. WriteHorseMeshes runs it all and stops at the first file
 * that cannot be written.
 */
#include "tools/horses/horse_files.h"

#include "tools/horses/gaits.h"
#include "tools/horses/horse_body.h"
#include "tools/horses/horse_pictures.h"
#include "tools/horses/rider_body.h"
#include "tools/horses/sulky.h"
#include "tools/mesh/scene_builder.h"
#include "tools/mesh/scene_writer.h"

namespace {

// File names are joined straight onto this, so it must end in a slash.
const std::string kFolder = "msh/actors/cheval/";
// Frames are not blended, so whatever is fast gets twice the frames that the game counts.
constexpr float kFastRate = 48;
// Enough for a horse that stands and waits: four seconds take 48 frames, against 24 for half a
// second at the fast rate.
constexpr float kSlowRate = 12;

// What sets one way of racing apart: the start of its file and clip names, its gait, and its
// timings.
struct Discipline {
  std::string files;
  std::string clips;
  HorsePose (*gait)(float seconds, float speed);
  // In metres a second; each pace adds its own extra to this.
  float slowSpeed;
  // Like punchSeconds, a whole number of strides, so the horse under the gesture ends where it
  // began.
  float saluteSeconds;
  float punchSeconds;
};

Discipline DisciplineOf(Seat seat) {
  if (seat == Seat::Racing) return {"Galop/Galop", "Galop", GallopPose, 10, 4, 2};
  if (seat == Seat::Trotting) return {"Monte/Monte", "Monte", TrotPose, 8, 3, 2};
  return {"trot/trot", "Trot", TrotPose, 8, 3, 3};
}

// With how much faster than the slowest each is, in metres a second.
constexpr std::pair<const char*, float> kPaces[] = {{"Lent", 0}, {"Normal", 2}, {"Rapide", 4}};

// What only a galloper does.
struct Interlude {
  const char* clip;
  float seconds;
  float rate;
  // Takes no speed: the leaps have a fixed one, and in the other two the horse stands.
  HorsePose (*pose)(float seconds);
};

constexpr Interlude kInterludes[] = {{"GalopAttenteH", kWaitSeconds, kSlowRate, LookingAboutPose},
                                     {"GalopAttenteI", kWaitSeconds, kSlowRate, PawingPose},
                                     {"GalopSautNormal", kJumpSeconds, kFastRate, JumpPose},
                                     {"GalopMiChute", kJumpSeconds, kFastRate, StumblePose}};

// The frames cover the start of the clip but not its end. A stride has 24, the last at 23/48 s;
// one more would repeat the first. Rounding keeps a product that falls just short from losing a
// frame.
ClipRecipe Recipe(const std::string& name, float seconds, float rate) {
  return {name, RoundToInt(seconds * rate), rate, kDetailCount};
}

// Translates frame numbers into seconds. The inner function refers to the arguments of this call,
// so it must not be used after the call returns.
int AddClip(SceneBuilder& builder, const ClipRecipe& clip, const std::function<Model(int detail, float seconds)>& at) {
  return builder.AddClip(
      clip, [&](int detail, int frame) { return at(detail, static_cast<float>(frame) / clip.framesPerSecond); });
}

int AddMaterial(SceneBuilder& builder, const std::string& name, const std::string& picture) {
  return builder.AddMaterial({.name = name, .picture = picture, .repeats = false});
}

MshScene SulkyScene() {
  SceneBuilder builder;
  const Discipline trot = DisciplineOf(Seat::Sulky);
  const int frame = AddMaterial(builder, "frame", kSwatchPicture);
  const int number = AddMaterial(builder, "number", NumberPicture(1));
  for (const auto& pace : kPaces) {
    // The sulky does not change shape, so each detail has one model and each frame only a
    // placement. The slow speed does for all three paces, because the speed changes nothing but
    // the legs.
    builder.AddRigidClip(
        Recipe(trot.clips + pace.first, kStrideSeconds, kFastRate),
        [&](int detail) {
          return Model{{frame, SulkyFrame(detail)}, {number, SulkyPlate()}};
        },
        [&](int index) { return SulkyPlacement(trot.gait(static_cast<float>(index) / kFastRate, trot.slowSpeed)); });
  }
  return builder.Scene();
}

// So small a thing soon shows its last level, which must still be round.
MshScene WheelScene() {
  SceneBuilder builder;
  const int material = AddMaterial(builder, "wheel", kSwatchPicture);
  builder.AddObjectWithLevels("wheel", {{{material, SulkyWheel(0)}}, {{material, SulkyWheel(1)}}});
  return builder.Scene();
}

MshScene ShadowScene(const std::string& picture, float halfWidth, float halfLength) {
  SceneBuilder builder;
  const int material = builder.AddMaterial(
      {.name = "shadow", .picture = picture, .type = MshMaterialType::AlphaBlend, .lit = false, .repeats = false});
  // Lies flat at height 0 with its middle on the origin: half sizes of 0.65 and 1.6 give 1.3 m by
  // 3.2 m.
  builder.AddObject(
      "shadow", {{material, QuadShape({-halfWidth, 0, -halfLength}, {2 * halfWidth, 0, 0}, {0, 0, 2 * halfLength})}});
  return builder.Scene();
}

// Unlit, since a sprite's scale would scale the light too.
MshScene PortraitKit() {
  SceneBuilder builder;
  // Posed once, since the looks differ only in their picture.
  const Shape horse = HorseSkin(kSmoothDetail).Posed(ShowPose());
  for (int look = 1; look <= kLookCount; ++look) {
    const std::string name = "horse_" + std::to_string(look);
    const int material =
        builder.AddMaterial({.name = name, .picture = PortraitPicture(look), .lit = false, .repeats = false});
    builder.AddObject(name, {{material, horse}});
  }
  return builder.Scene();
}

// The light twin is the same without its finest level.
bool WriteTwins(MshScene scene, const std::string& name) {
  // The full scene must be written before its levels are removed. Each object needs at least two
  // levels, or its light twin would have none left. The scene is taken by value, so the caller's
  // is untouched.
  if (!WriteScene(scene, kFolder + name + ".msh")) return false;
  for (MshObject& object : scene.objects) object.lods.erase(object.lods.begin());
  return WriteScene(scene, kFolder + name + "L.msh");
}

}  // namespace

MshScene HorseScene(Seat seat) {
  SceneBuilder builder;
  const Discipline discipline = DisciplineOf(seat);
  const int coat = AddMaterial(builder, "coat", CoatPicture(1));
  const int number = AddMaterial(builder, "number", NumberPicture(1));
  // Each detail's skin is built once and then posed for each frame, because building is the same
  // work every time and only the pose changes.
  std::vector<Skin> bodies;
  std::vector<Skin> cloths;
  for (int detail = 0; detail < kDetailCount; ++detail) {
    bodies.push_back(HorseSkin(detail));
    cloths.push_back(SaddleCloth(detail));
  }
  const auto model = [&](int detail, const HorsePose& pose) {
    return Model{{coat, bodies[detail].Posed(pose)}, {number, cloths[detail].Posed(pose)}};
  };
  for (const auto& pace : kPaces) {
    const int clip = AddClip(builder, Recipe(discipline.clips + pace.first, kStrideSeconds, kFastRate),
                             [&](int detail, float seconds) {
                               return model(detail, discipline.gait(seconds, discipline.slowSpeed + pace.second));
                             });
    // Frames wrap around, so the second stride need not be stored.
    builder.Scene().GetObject(clip).clipLength = 2 * kStrideSeconds;
  }
  // Trotters, ridden or driven, have just the three paces.
  if (seat != Seat::Racing) return builder.Scene();
  for (const Interlude& interlude : kInterludes) {
    AddClip(builder, Recipe(interlude.clip, interlude.seconds, interlude.rate),
            [&](int detail, float seconds) { return model(detail, interlude.pose(seconds)); });
  }
  return builder.Scene();
}

MshScene RiderScene(Seat seat) {
  SceneBuilder builder;
  const Discipline discipline = DisciplineOf(seat);
  const int jacket = AddMaterial(builder, "jacket", GarmentPicture(Garment::Jacket));
  const int sleeves = AddMaterial(builder, "sleeves", GarmentPicture(Garment::Sleeves));
  const int cap = AddMaterial(builder, "cap", GarmentPicture(Garment::Cap));
  const int rest = AddMaterial(builder, "body", kSwatchPicture);
  // The rider is built afresh for each frame from a pose, not bent from one skin as the horse is.
  const auto add = [&](const ClipRecipe& clip, const std::function<RiderPose(float seconds)>& poseAt) {
    AddClip(builder, clip, [&](int detail, float seconds) {
      const RiderShapes shapes = RiderBody(poseAt(seconds), detail);
      return Model{{jacket, shapes.jacket}, {sleeves, shapes.sleeves}, {cap, shapes.cap}, {rest, shapes.rest}};
    });
  };
  const auto horseAt = [&](float seconds) { return discipline.gait(seconds, discipline.slowSpeed); };
  // The gesture is told how far it has got, from 0 to just under 1, whatever its length. A racing
  // salute of 4 s at 24 frames a second has 96 frames, and the horse makes eight strides under it.
  const auto addGesture = [&](const char* name, float length, float rate, decltype(Whipping) gesture) {
    add(Recipe(discipline.clips + name, length, rate),
        [&](float seconds) { return gesture(seat, horseAt(seconds), seconds / length); });
  };
  for (const auto& pace : kPaces) {
    add(Recipe(discipline.clips + pace.first, kStrideSeconds, kFastRate),
        [&](float seconds) { return Riding(seat, horseAt(seconds)); });
    // A driver gets only the slowest pace's clip, where riders get all three.
    if (seat == Seat::Sulky) break;
  }
  addGesture("Cravache1", 2 * kStrideSeconds, kFastRate, Whipping);
  addGesture("VictoireA", discipline.saluteSeconds, kFastRate / 2, Saluting);
  addGesture("VictoireB", discipline.punchSeconds, kFastRate / 2, PunchingTheAir);
  if (seat != Seat::Racing) return builder.Scene();
  for (const Interlude& interlude : kInterludes) {
    add(Recipe(interlude.clip, interlude.seconds, interlude.rate), [&](float seconds) {
      const HorsePose horse = interlude.pose(seconds);
      // The leaps are made from the gallop, which sets wind to 1, so their rider stays in the
      // riding seat. Standing does not set it, and there the rider waits.
      return horse.wind > 0 ? Riding(seat, horse) : Waiting(horse);
    });
  }
  return builder.Scene();
}

bool WriteHorseMeshes() {
  for (const Seat seat : {Seat::Racing, Seat::Trotting, Seat::Sulky}) {
    const std::string files = DisciplineOf(seat).files;
    // For the racing seat this gives Galop_C, Galop_CL, Galop_j and Galop_jL. Files already
    // written stay when a later one fails.
    if (!WriteTwins(HorseScene(seat), files + "_C") || !WriteTwins(RiderScene(seat), files + "_j")) return false;
  }
  // The shadows and portraits have a single level for each object, so they are written without a
  // light twin.
  return WriteTwins(SulkyScene(), "trot/trot_S") && WriteTwins(WheelScene(), "trot/RoueSulky") &&
         WriteScene(ShadowScene(kBlobPicture, 0.65f, 1.6f), kFolder + "ombres/Cheval_Ombre.msh") &&
         WriteScene(ShadowScene(kSilhouettePicture, 1, 1), kFolder + "ombres/Cheval_Ombre2.msh") &&
         WriteScene(PortraitKit(), kFolder + "portraits.msh");
}
