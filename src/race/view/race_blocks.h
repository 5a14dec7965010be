#pragma once

#include <deque>
#include <vector>

#include "race/view/race_assets.h"

class WorldClient;

// What is put on a course for one race: the stalls or the start car, hedges, distance posts, flags and the camera
// crane.
class RaceBlocks {
 public:
  RaceBlocks(GraphicsMultiAPI& driver, const WorldClient& world, MshRenderScene& lit);

  void SetRenderQuality(TextureFilter filter);
  void Update(float dt);
  void Draw(const MshCamera& camera);

 private:
  MshRenderScene* Load(const std::string& path, MshRenderScene& lit);
  void DrawWhole(const MshCamera& camera, MshRenderScene* block, const Matrix4& placement);
  void DrawStalls(const MshCamera& camera);
  void DrawStartCar(const MshCamera& camera);
  void DrawHedges(const MshCamera& camera);
  void DrawCrane(const MshCamera& camera);

  GraphicsMultiAPI& driver_;
  const WorldClient& world_;
  std::deque<MshRenderScene> scenes_;
  // Null where the race has none.
  MshRenderScene* startCar_ = nullptr;
  MshRenderScene* stalls_ = nullptr;
  MshRenderScene* faultFlag_ = nullptr;
  MshRenderScene* posts_ = nullptr;
  MshRenderScene* crane_ = nullptr;
  MshRenderScene* hedge_ = nullptr;
  // Each post's object and place.
  std::vector<std::pair<int, Matrix4>> postPlaces_;
  float craneDistance_;
  float carDistance_ = 0;
  float carSpeed_ = 0;
};
