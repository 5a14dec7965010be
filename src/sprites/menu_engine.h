#pragma once

#include <string_view>
#include <vector>

#include "core/memory_block.h"
#include "graphics/command_records.h"
#include "graphics/display_list.h"
#include "graphics/viewport.h"
#include "sprites/slot_table.h"

class GraphicsMultiAPI;
class GraphicsNatives;
class Kit;
class KitMaterial;
class MaterialKit;
class MeshKit;
class MshCamera;
class Sprite;
class Sprite2D;
class Sprite2DUT;
class Sprite3D;
class SpriteGraph;
class SpriteViewport;
class VM_CParser;

struct MenuSettings {
  Viewport viewport;
  int kitCapacity = 512;
  int spriteCapacity = 0x20000;
  int colorDepth = 32;
  float nearZ = 10;
  float farZ = 3000;
  bool multiStage = true;
};

// What a flat sprite starts with when it is given a material.
struct SpriteDefaults {
  uint32_t colorMode = kStageTextureAlone;
  uint32_t alphaMode = kStageTextureAlone;
  BlendMode blendMode = BlendMode::Opaque;
};

// Owns the menus' sprites and kits, and the camera they are drawn under. Each frame: Update, then the frame list, then
// the GUI's list.
class MenuEngine {
 public:
  MenuEngine();
  ~MenuEngine();

  // Once. The renderer must outlive the engine; its device need not exist yet.
  void Init(GraphicsMultiAPI& renderer, const MenuSettings& settings);
  void CreateNatives(VM_CParser& scripts);

  // All of these give null when the table is full; a kit also when its file cannot be read.
  Sprite2D* NewSprite2D();
  Sprite2DUT* NewSprite2DUT();
  SpriteGraph* NewSpriteGraph();
  Sprite3D* NewSprite3D();
  SpriteViewport* NewSpriteViewport();
  MaterialKit* NewMaterialKit(std::string_view file);
  MeshKit* NewMeshKit(std::string_view file, bool world);

  void DeleteSprite(Sprite& sprite);
  // Its device objects are for Kit::Release to drop first.
  void DeleteKit(Kit& kit);

  // Animates the kits and rebuilds the sprites that have changed. Gives the number of those.
  int Update();
  // A request made during an update waits for the next. Gives the length of the queue.
  int QueueRebuild(int slot);
  const DisplayList& GetFrameList() const { return frameList_; }

  void SetCursorMaterial(KitMaterial& material);
  void MoveCursor(int x, int y);
  void ShowCursor();

  // There is one video at a time: opening another closes it.
  void OpenVideo(const TextureDesc& texture, std::string_view file);
  void CloseVideo();
  // If the video plays into one of the kit's textures.
  void CloseVideoOf(const Kit& kit);
  void StopVideo();
  void PlayVideo();
  bool IsVideoEnded();

  int GetViewportWidth() const { return settings_.viewport.width; }
  int GetViewportHeight() const { return settings_.viewport.height; }
  // Pixels to a unit of the scripts.
  static constexpr float GetUnitScale() { return 1; }

  const SpriteDefaults& Defaults() const { return defaults_; }
  void SetDefaultShadingMode(uint32_t colorMode, uint32_t alphaMode);
  void SetDefaultBlendingMode(BlendMode mode) { defaults_.blendMode = mode; }

  GraphicsMultiAPI& Renderer() const { return *renderer_; }
  const MenuSettings& Settings() const { return settings_; }
  Mem_CBlock& Block() { return block_; }

 private:
  template <typename Kind>
  Kind* NewSprite();
  bool LoadOrDelete(Kit& kit, std::string_view file);
  void CreateCamera();
  void BlankCursor();

  Mem_CBlock block_{"Menu engine Memory Block", 0x6000000};
  GraphicsMultiAPI* renderer_ = nullptr;
  MenuSettings settings_;
  SpriteDefaults defaults_;
  BlockPtr<MshCamera> camera_;
  DisplayList frameList_;
  SlotTable<Kit> kits_;
  SlotTable<Sprite> sprites_;
  std::vector<int> rebuildQueue_;
  std::vector<int> rebuilding_;
  CursorRecord cursor_;
  const Kit* cursorKit_ = nullptr;
  VideoRecord video_;
  BlockPtr<GraphicsNatives> natives_;
};
