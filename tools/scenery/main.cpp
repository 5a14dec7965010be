/*
 * Reads the course list, writes the blocks and flags, and then builds the sky and the worlds on
 * threads of their own while the main thread paints the pictures. Each step reports success as a
 * bool, and these decide the exit code: 0 when all went well, 1 after a failure and 2 for wrong
 * arguments.
 */
#include <future>

#include "core/log.h"
#include "tools/mesh/scene_writer.h"
#include "tools/scenery/blocks/blocks.h"
#include "tools/scenery/blocks/flags.h"
#include "tools/scenery/pictures/pictures.h"
#include "tools/scenery/sky.h"
#include "tools/scenery/world/world.h"

namespace {

bool WritePictures(const std::vector<Course>& courses) {
  bool written = PaintGrass().Save(kGrassPicture) && PaintHarrowed().Save(kHarrowedPicture) &&
                 PaintEarth().Save(kEarthPicture) && PaintLeaves().Save(kLeavesPicture) &&
                 PaintBrush().Save(kBrushPicture) && PaintFlowers().Save(kFlowersPicture) &&
                 PaintCrowd().Save(kCrowdPicture) && PaintPlates().Save(kPlatesPicture) &&
                 PaintSmoke().Save("Textures/FX/smoke64.tga") && PaintRain().Save("Textures/FX/rain.tga");
  // Unlike the chain above, which stops at its first failure, `&=` still paints and saves the
  // remaining pictures.
  for (int advert = 0; advert < kAdvertCount; ++advert) written &= PaintAdvert(advert).Save(AdvertPicture(advert));
  for (const Course& course : courses) {
    written &= PaintBanner(course.setting).Save(BannerPicture(course.setting)) &&
               PaintMinimap(course).Save("Textures/minimaps/" + course.name + ".tga");
  }
  return written;
}

bool WriteWorlds(const Course& course) {
  return WriteScene(BuildWorld(course, WorldDetail::High), "msh/hippo/worlds/" + course.name + ".msh") &&
         WriteScene(BuildWorld(course, WorldDetail::Low), "msh/hippo/worlds/lod_bas/" + course.name + ".msh");
}

}  // namespace

// Writes the world of every course in a list, and all that the worlds share, below the working directory.
int main(int argc, char** argv) {
  SetLogLevel(kLogEverything);
  if (argc != 2) {
    LogPrintf("Usage: build_scenery COURSE_LIST\n");
    return 2;
  }
  const std::optional<std::vector<Course>> courses = ReadCourses(argv[1]);
  // Comes before the first thread starts, so a failure here can return at once.
  if (!courses || !WriteBlocks() || !WriteFlags()) return 1;
  std::vector<std::future<bool>> jobs;
  jobs.push_back(std::async(std::launch::async, WriteSky));
  // std::async copies the course, so the job does not depend on the list.
  for (const Course& course : *courses) jobs.push_back(std::async(std::launch::async, WriteWorlds, course));
  // If this stops early, the futures still wait for their threads when they are destroyed, so no
  // world is cut off halfway.
  return WritePictures(*courses) && std::ranges::all_of(jobs, [](auto& job) { return job.get(); }) ? 0 : 1;
}
