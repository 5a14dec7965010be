#pragma once

#include <vector>

#include "graphics/viewport.h"
#include "race/view/race_assets.h"
#include "race/view/race_weather.h"

// A racecourse's world, lit for the weather.
class CourseScenery {
 public:
  CourseScenery(GraphicsMultiAPI& driver, const RaceSetup& setup, const std::string& path);

  MshRenderScene& Scene() { return scene_; }
  const Light& Sun() { return scene_.Lights().lit.lights[0]; }
  LightSet& HorseLight() { return horseLight_; }

  // Makes the chain draw what the camera sees, the nearest first, so that little is painted over.
  void Cull(const MshCamera& camera, DisplayList& chain);

 private:
  struct VisibleObject {
    MshRenderLod* level = nullptr;
    float squaredDistance = 0;
  };

  MshRenderScene scene_;
  LightSet horseLight_;
  std::vector<VisibleObject> visible_;
};

// The backdrop, which travels with the camera.
class Sky {
 public:
  Sky(GraphicsMultiAPI& driver, const RaceSetup& setup);

  MshRenderScene& Scene() { return scene_; }
  bool IsEmpty() { return scene_.Objects().empty(); }
  // Fills what nothing has been drawn on. It leaves another projection and viewport set.
  void Draw(const MshCamera& camera, Viewport viewport);

 private:
  GraphicsMultiAPI& driver_;
  MshRenderScene scene_;
};
