/*
 * Runs the steps on one Site, with trees last to fill leftover ground.
 */
#include "tools/scenery/world/world.h"

MshScene BuildWorld(const Course& course, WorldDetail detail) {
  Site site(course, detail);
  LayTrack(site);
  LayLand(site);
  RaiseEnclosures(site);
  RaiseLandmarks(site);
  PlantTrees(site);
  return site.TakeScene();
}
