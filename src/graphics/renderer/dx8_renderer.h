#pragma once

#include <memory>
#include <optional>

#include "core/memory_block.h"
#include "graphics/command_records.h"
#include "graphics/graphics_multi_api.h"
#include "graphics/pictures/picture.h"
#include "graphics/renderer/buffer_table.h"
#include "graphics/renderer/cursor_quad.h"
#include "graphics/renderer/debug_font.h"
#include "graphics/renderer/render_state.h"
#include "graphics/renderer/sort_queue.h"
#include "graphics/renderer/texture_table.h"
#include "graphics/renderer/video_texture.h"
#include "platform/device/device.h"

// Runs display lists on the platform's device. Only the main thread ever touches that, video frames included, so there
// is no lock, and any command may be sent inside a frame. Until there is a device, only the state commands work.
class DX8Renderer final : public GraphicsMultiAPI {
 public:
  explicit DX8Renderer(int textureSlots = 1024, int bufferSlots = 8192);
  ~DX8Renderer() override;

  uint32_t MakeVertexFormat(bool preTransformed, bool normal, bool diffuse, bool specular,
                            int textureSets) const override;
  int GetVertexSize(uint32_t format) const override;
  uint32_t HlsToRgb(float hue, float lightness, float saturation) const override;

  int GetAdapterCount() override;
  uint32_t GetDisplayModes(int adapter) override;
  void GetAdapterInfo(AdapterInfo& info) override;
  void GetDeviceCaps(DeviceCaps& caps) override;
  void EvaluatePc(PcEvaluation& result) override;

  bool InitDevice(const DeviceSettings& settings) override;
  void ReleaseDefaultPool() override;
  void SetCursorSize(int screenWidth) override { cursor_.SetCursorSize(screenWidth); }
  void ExecuteDisplayList(DisplayNode* first) override;

  // What has been drawn, top row first. Empty without a device.
  Picture ReadBackBuffer();
  // How many programs the device has had to compile so far.
  int ShaderBuildCount();

 private:
  // What exists only with a device, in the order that lets the device go last.
  struct DeviceObjects {
    DeviceObjects(platform::Window& ownWindow, int textureSlots, int bufferSlots)
        : window(ownWindow), device(window), textures(textureSlots, device.GetAdapter()), buffers(bufferSlots) {}

    platform::Window& window;
    platform::Device device;
    TextureTable textures;
    BufferTable buffers;
    VideoTexture video;
    std::optional<std::unique_ptr<DebugFont>> debugFont;  // looked for when the first text is drawn
  };

  // A scene that is being drawn into a texture.
  struct TextureScene {
    int slot;
    Viewport screenViewport;
  };

  const platform::Adapter* FindAdapter(int index);
  // Null without a device.
  platform::Device* CurrentDevice();

  void RunNodes(DisplayNode* first);
  // Each of these is false for a command that belongs to another.
  bool RunMatrixCommand(DisplayNode& node);
  bool RunStateCommand(DisplayNode& node);
  bool RunDeviceCommand(const DisplayNode& node);
  bool RunDrawCommand(const DisplayNode& node);
  bool RunBufferCommand(const DisplayNode& node);
  bool RunFrameCommand(const DisplayNode& node);
  bool RunResourceCommand(const DisplayNode& node);
  bool RunVideoCommand(const DisplayNode& node);

  void DrawPrimitive(RenderPrimitive& primitive, platform::Topology topology, bool sortable);
  void DrawShaderPrimitive(const RenderPrimitive& primitive, platform::Topology topology);
  void DrawNow(const RenderPrimitive& primitive, platform::Topology topology, bool indexed);
  void FlushSortedDraws();
  void EndFrame();
  void Clear(const ClearParams& params, uint32_t buffers);
  void ReleaseTexture(TextureDesc& desc);
  void BeginRenderToTexture(const TextureDesc& desc);
  void EndRenderToTexture();
  void DrawDebugText(const DebugTextRecord& record);
  void SaveScreenshot(const ScreenshotRecord& record);
  void SaveRenderTexture(const RenderTextureRecord& record);

  Mem_CBlock block_{"Multi API Memory Block", 0x1000000};
  int textureSlots_;
  int bufferSlots_;
  std::optional<platform::Adapter> adapter_;
  DeviceSettings settings_;
  BlockPtr<DeviceObjects> objects_;

  RenderState state_;
  ClearParams clear_;
  ClearParams targetClear_{.color = 0xFFFFFFFF};
  CursorQuad cursor_;
  SortQueue sortQueue_;
  bool sorting_ = true;
  std::optional<TextureScene> textureScene_;
  bool hasRenderedToTexture_ = false;  // since there last was no render target
};
