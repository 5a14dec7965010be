#pragma once

#include <string>

#include "graphics/texture_desc.h"
#include "race/simulation/race_setup.h"
#include "scene/render_scene.h"

class MshCamera;

// Logs a picture that is missing, or whose name leads out of the installation folder.
bool IsPictureAvailable(const std::string& name);

MshRenderOptions WorldRenderOptions(const RaceSetup& setup);
MshRenderOptions HorseRenderOptions(const RaceSetup& setup);
void SetTextureFilter(MshRenderScene& scene, TextureFilter filter);

// -1, and a log line, when a scene that has loaded lacks the object.
int FindObject(const MshRenderScene& scene, std::string_view name);
// Draws one object of a scene, at the level that suits the camera, if it is in view.
void DrawObject(GraphicsMultiAPI& driver, const MshCamera& camera, MshRenderScene& scene, int object,
                const Matrix4& placement);

// A texture that is on the device for as long as this lives.
class RaceTexture {
 public:
  // Without a picture that is available, there is no texture.
  RaceTexture(GraphicsMultiAPI& driver, TextureDesc desc);
  ~RaceTexture();
  RaceTexture(const RaceTexture&) = delete;
  RaceTexture& operator=(const RaceTexture&) = delete;

  // Null when there is none.
  const TextureDesc* Get() const { return created_ ? &desc_ : nullptr; }

 private:
  GraphicsMultiAPI& driver_;
  TextureDesc desc_;
  bool created_;
};
