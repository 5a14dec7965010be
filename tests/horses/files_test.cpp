/*
 * Checks that the generated horse and rider scenes hold exactly the expected clips, with the right
 * lengths and few enough triangles, for both kinds of seat.
 */
#include <gtest/gtest.h>

#include "tools/horses/horse_files.h"

namespace {

struct Clip {
  std::string name;
  int frames;
  float framesPerSecond;
};

// Equal counts plus a successful search for each name leave no room for a surplus clip. The budget
// binds the first level of detail; each further level may have at most four fifths of the
// triangles of the one before, so 2500 allow 2000 next.
void ExpectClips(const MshScene& scene, const std::vector<Clip>& clips, size_t triangleBudget) {
  EXPECT_EQ(scene.objects.size(), clips.size());
  for (const Clip& clip : clips) {
    SCOPED_TRACE(clip.name);
    const int index = scene.FindObjectIndex(clip.name);
    ASSERT_GE(index, 0);
    EXPECT_FLOAT_EQ(scene.objects[index].clipLength, clip.frames / clip.framesPerSecond);
    size_t allowed = triangleBudget;
    for (const MshLod& level : scene.objects[index].lods) {
      size_t triangles = 0;
      for (const MshMeshPart& part : level.meshes.at(0).frames.at(0).parts) triangles += part.faces.size();
      EXPECT_LE(triangles, allowed);
      allowed = triangles * 4 / 5;
    }
  }
}

TEST(HorseFiles, AGalloperAndItsRiderHaveTheClipsThatARaceAsksFor) {
  // Adds the clips that horse and rider must both have with equal lengths, such as 48 / 12 = 4
  // seconds.
  const auto withInterludes = [](std::vector<Clip> clips) {
    clips.insert(
        clips.end(),
        {{"GalopAttenteH", 48, 12}, {"GalopAttenteI", 48, 12}, {"GalopSautNormal", 21, 24}, {"GalopMiChute", 21, 24}});
    return clips;
  };
  ExpectClips(HorseScene(Seat::Racing),
              withInterludes({{"GalopLent", 24, 24}, {"GalopNormal", 24, 24}, {"GalopRapide", 24, 24}}), 2600);
  // The rider's plain gallops last 12 / 24 = 0.5 seconds, half the horse's, so they fit twice into
  // its stride.
  ExpectClips(RiderScene(Seat::Racing),
              withInterludes({{"GalopLent", 12, 24},
                              {"GalopNormal", 12, 24},
                              {"GalopRapide", 12, 24},
                              {"GalopCravache1", 24, 24},
                              {"GalopVictoireA", 48, 12},
                              {"GalopVictoireB", 24, 12}}),
              900);
}

TEST(HorseFiles, SoDoATrotterAndItsDriver) {
  ExpectClips(HorseScene(Seat::Sulky), {{"TrotLent", 24, 24}, {"TrotNormal", 24, 24}, {"TrotRapide", 24, 24}}, 2600);
  ExpectClips(RiderScene(Seat::Sulky),
              {{"TrotLent", 12, 24}, {"TrotCravache1", 24, 24}, {"TrotVictoireA", 36, 12}, {"TrotVictoireB", 36, 12}},
              900);
}

}  // namespace
