/*
 * Runs the menus' sprites and kits, and passes cursor and video requests to the renderer. Init
 * comes first, as it sets the renderer, the slot tables, the camera and the frame list. Sprites
 * and kits live in slot tables and are built in the engine's memory block. Changed sprites queue
 * their slot, and Update works the queue off. The cursor and the video refer to data inside kits,
 * so those links are cut before a kit goes.
 */
#include "sprites/menu_engine.h"

#include "core/stopwatch.h"
#include "graphics/graphics_multi_api.h"
#include "scene/camera.h"
#include "scene/camera_controller.h"
#include "sprites/graphics_natives.h"
#include "sprites/material_kit.h"
#include "sprites/mesh_kit.h"
#include "sprites/quad_sprite.h"
#include "sprites/sprite_3d.h"
#include "sprites/sprite_graph.h"
#include "sprites/sprite_viewport.h"

namespace {

constexpr float kFieldOfView = 48;
constexpr CullMode kNoCulling = CullMode::None;
// No alpha is greater than the reference.
const MaterialState kInvisible = {.alphaRef = 255, .alphaTest = kAlphaTestOn};

}  // namespace

MenuEngine::MenuEngine() = default;

MenuEngine::~MenuEngine() {
  // Both steps send commands, so the renderer must still be there. On an engine with neither video
  // nor cursor kit nothing is sent.
  CloseVideo();
  if (cursorKit_) BlankCursor();
}

void MenuEngine::Init(GraphicsMultiAPI& renderer, const MenuSettings& settings) {
  renderer_ = &renderer;
  settings_ = settings;
  sprites_ = SlotTable<Sprite>(settings.spriteCapacity);
  kits_ = SlotTable<Kit>(settings.kitCapacity);
  CreateCamera();
  // The list holds addresses, not values, so the camera has to exist already, and the settings,
  // the camera and the engine itself must stay where they are.
  frameList_ = {{DisplayCommand::SetViewport, &settings_.viewport},
                {DisplayCommand::SetCullMode, &kNoCulling},
                {DisplayCommand::SetClipping, &kClippingOn},
                {DisplayCommand::SetViewMatrix, &camera_->view},
                {DisplayCommand::SetProjectionMatrix, &camera_->projection},
                {DisplayCommand::DisableSortedDraws}};
}

// It stands where one unit at depth 0 is one pixel.
void MenuEngine::CreateCamera() {
  const auto width = static_cast<float>(GetViewportWidth());
  const auto height = static_cast<float>(GetViewportHeight());
  camera_ = block_.Create<MshCamera>(kFieldOfView, width / height, settings_.nearZ, settings_.farZ);
  MshLookAtCamera controller;
  controller.target = {width / 2, height / 2, 0};
  // At distance d the view is d / cotHalfFov wide to either side. For a width of 640 and a
  // cotangent of 2, d is 640 and the half width seen is 320, exactly half the viewport.
  controller.position = {width / 2, height / 2, -width / 2 * camera_->cotHalfFov};
  controller.UpdateViewMatrix();
  camera_->SetViewFromController(controller);
}

void MenuEngine::CreateNatives(VM_CParser& scripts) { natives_ = block_.Create<GraphicsNatives>(scripts, *this); }

template <typename Kind>
Kind* MenuEngine::NewSprite() {
  Kind* sprite = sprites_.Create<Kind>(block_, *this);
  // A full table gives null, which is passed on without touching the device.
  if (sprite) sprite->CreateDeviceObjects();
  return sprite;
}

Sprite2D* MenuEngine::NewSprite2D() { return NewSprite<Sprite2D>(); }
Sprite2DUT* MenuEngine::NewSprite2DUT() { return NewSprite<Sprite2DUT>(); }
SpriteGraph* MenuEngine::NewSpriteGraph() { return NewSprite<SpriteGraph>(); }
Sprite3D* MenuEngine::NewSprite3D() { return NewSprite<Sprite3D>(); }
SpriteViewport* MenuEngine::NewSpriteViewport() { return NewSprite<SpriteViewport>(); }

void MenuEngine::DeleteSprite(Sprite& sprite) {
  // The device objects go first, while the sprite that knows them still exists.
  sprite.ReleaseDeviceObjects();
  sprites_.Delete(sprite.Slot());
}

MaterialKit* MenuEngine::NewMaterialKit(std::string_view file) {
  MaterialKit* kit = kits_.Create<MaterialKit>(block_, *this);
  return kit && LoadOrDelete(*kit, file) ? kit : nullptr;
}

MeshKit* MenuEngine::NewMeshKit(std::string_view file, bool world) {
  MeshKit* kit = kits_.Create<MeshKit>(block_, *this);
  // Must come before loading, because MeshKit::Load reads the flag to decide whether to merge the
  // scene.
  if (kit && world) kit->SetWorld();
  return kit && LoadOrDelete(*kit, file) ? kit : nullptr;
}

bool MenuEngine::LoadOrDelete(Kit& kit, std::string_view file) {
  if (kit.Load(file)) return true;
  kits_.Delete(kit.Slot());
  return false;
}

void MenuEngine::DeleteKit(Kit& kit) {
  // The kit must still be alive here: finding out whether the video is its own compares addresses
  // with its textures. Sprites and the cursor let go of it before its slot is deleted.
  CloseVideoOf(kit);
  sprites_.ForEach([&](Sprite& sprite) { sprite.ForgetKit(kit); });
  if (cursorKit_ == &kit) BlankCursor();
  kits_.Delete(kit.Slot());
}

int MenuEngine::Update() {
  const float seconds = GetSeconds();
  kits_.ForEach([&](Kit& kit) { kit.Animate(seconds); });

  int rebuilt = 0;
  // Requests made while rebuilding land in the other vector, so this loop neither grows nor runs
  // forever on sprites that queue themselves again.
  rebuilding_.swap(rebuildQueue_);
  for (; !rebuilding_.empty(); rebuilding_.pop_back()) {
    Sprite* sprite = sprites_.Find(rebuilding_.back());
    // A slot may have been emptied since it was queued, or its sprite may no longer want a
    // rebuild. With slots 4, 7 and 9 queued and 7 deleted, 9 is rebuilt, then 4, and the result is
    // 2.
    if (!sprite || !sprite->IsQueued()) continue;
    sprite->Rebuild();
    ++rebuilt;
  }
  return rebuilt;
}

int MenuEngine::QueueRebuild(int slot) {
  rebuildQueue_.push_back(slot);
  return static_cast<int>(rebuildQueue_.size());
}

void MenuEngine::SetCursorMaterial(KitMaterial& material) {
  MaterialState& state = material.GetState();
  // This changes the kit's own material state, not a copy, so other users of that state see it
  // too.
  state.stages[0].colorMode = state.stages[0].alphaMode = kStageTextureAlone;
  cursor_.material = &state;
  cursorKit_ = &material.GetKit();
  renderer_->SendCommand(DisplayCommand::SetCursorMaterial, &cursor_);
}

// The renderer must not be left with the textures of a kit that is gone.
void MenuEngine::BlankCursor() {
  cursor_.material = &kInvisible;
  cursorKit_ = nullptr;
  renderer_->SendCommand(DisplayCommand::SetCursorMaterial, &cursor_);
}

void MenuEngine::MoveCursor(int x, int y) {
  cursor_.x = x;
  cursor_.y = y;
  renderer_->SendCommand(DisplayCommand::MoveCursor, &cursor_);
}

void MenuEngine::ShowCursor() { renderer_->SendCommand(DisplayCommand::ShowCursor); }

void MenuEngine::OpenVideo(const TextureDesc& texture, std::string_view file) {
  // Has to run before the record is overwritten, since CloseVideo looks at the old texture to tell
  // whether there is anything to close.
  CloseVideo();
  video_ = {.texture = &texture, .fileName = std::string(file)};
  renderer_->SendCommand(DisplayCommand::OpenVideo, &video_);
}

void MenuEngine::CloseVideo() {
  if (!video_.texture) return;
  renderer_->SendCommand(DisplayCommand::CloseVideo);
  video_ = {};
}

void MenuEngine::CloseVideoOf(const Kit& kit) {
  // Without a video the pointer is null, which equals no descriptor's address, so nothing happens.
  if (kit.Owns(video_.texture)) CloseVideo();
}

void MenuEngine::StopVideo() {
  if (video_.texture) renderer_->SendCommand(DisplayCommand::StopVideo);
}

void MenuEngine::PlayVideo() {
  if (video_.texture) renderer_->SendCommand(DisplayCommand::PlayVideo);
}

bool MenuEngine::IsVideoEnded() {
  // The renderer gets the record itself and can write the answer into it; without a video the
  // stored value is returned as it is.
  if (video_.texture) renderer_->SendCommand(DisplayCommand::IsVideoEnded, &video_);
  return video_.ended;
}

void MenuEngine::SetDefaultShadingMode(uint32_t colorMode, uint32_t alphaMode) {
  defaults_.colorMode = colorMode;
  defaults_.alphaMode = alphaMode;
}
