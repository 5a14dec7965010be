#pragma once

#include "graphics/device_caps.h"
#include "scene/material_states.h"
#include "scene/render_object.h"

struct MshSceneLights {
  explicit MshSceneLights(const MshScene& scene);

  // The first four of the scene.
  LightSet lit;
  LightSet unlit;
};

// The drawable form of a mesh file. It draws nothing itself: its owners run the chains of its objects' levels, or
// place instances of them. The driver must outlive it.
class MshRenderScene {
 public:
  // A file that does not load gives a scene without objects.
  MshRenderScene(GraphicsMultiAPI& driver, std::string_view fileName, const MshRenderOptions& options = {});
  // For an owner that changes the scene between MshLoadScene and drawing.
  MshRenderScene(GraphicsMultiAPI& driver, MshScene scene, const MshRenderOptions& options = {});
  ~MshRenderScene();
  MshRenderScene(const MshRenderScene&) = delete;

  const MshScene& Scene() const { return scene_; }
  MshMaterialStates& MaterialStates() { return materialStates_; }
  MshSceneLights& Lights() { return lights_; }
  // In the scene's order, so Scene().FindObjectIndex finds them by name.
  std::deque<MshRenderObject>& Objects() { return objects_; }

  // For the geometry of all objects; the textures have their lists in the material states.
  const DisplayList& UploadList() const { return uploadList_; }
  const DisplayList& ReleaseList() const { return releaseList_; }
  // Drops the geometry that the device holds and that no sorting needs. It cannot be uploaded again afterwards.
  void ReleaseMeshCopies(MshCopyRelease release);

  // Every mesh is lit by all these lights from now on; they must outlive the drawing.
  void ShareLights(LightSet& lights);
  void ShareLights(MshRenderScene& other) { ShareLights(other.lights_.lit); }
  // Chooses the frame of every mesh. Instances choose their own.
  void AnimateFrames(float seconds);

 private:
  void ReportMissingMaterials();

  GraphicsMultiAPI& driver_;
  DeviceCaps caps_;
  MshScene scene_;
  MshMaterialStates materialStates_;
  MshSceneLights lights_;
  std::deque<MshRenderObject> objects_;
  DisplayList uploadList_;
  DisplayList releaseList_;
  bool uploaded_;
};
