/*
 * Walks display lists node by node and tracks the matrix stack, the current material and the
 * current lights, so that each draw node can be noted together with the state in force at that
 * point. Device queries get fixed answers, while caps and uploadsSucceed are open for a test to
 * change. The tracked state and both vectors carry over from one list to the next.
 */
#pragma once

#include <vector>

#include "core/matrix_stack.h"
#include "graphics/device_caps.h"
#include "graphics/graphics_multi_api.h"
#include "graphics/lights.h"
#include "graphics/render_primitive.h"

// A device of any capabilities that draws nothing, and notes what it is asked to draw.
class RecordingDriver final : public GraphicsMultiAPI {
 public:
  // The matrix is a copy, but the three pointers refer to the data of the nodes, so they hold only
  // as long as that data lives.
  struct Draw {
    const RenderPrimitive* primitive;
    const MaterialState* material;
    const LightState* lights;
    Matrix4 world;
    DisplayCommand command;
  };

  // Only the normal flag decides the format.
  uint32_t MakeVertexFormat(bool, bool normal, bool, bool, int) const override {
    return normal ? NormalVertex::kFormat : ColorVertex::kFormat;
  }
  int GetVertexSize(uint32_t) const override { return 0; }
  uint32_t HlsToRgb(float, float, float) const override { return 0; }
  int GetAdapterCount() override { return 1; }
  uint32_t GetDisplayModes(int) override { return 0; }
  void GetAdapterInfo(AdapterInfo&) override {}
  void GetDeviceCaps(DeviceCaps& result) override { result = caps; }
  bool InitDevice(const DeviceSettings&) override { return true; }
  void ReleaseDefaultPool() override {}
  void SetCursorSize(int) override {}

  void ExecuteDisplayList(DisplayNode* first) override {
    for (DisplayNode* node = first; node; node = node->next) Execute(*node);
  }

  DeviceCaps caps = {.textureStages = 8, .stageFeatures = ~0U, .blendModes = ~0U, .stageOperations = ~0U};
  bool uploadsSucceed = true;
  // Creations minus releases, so 0 means that the two balance.
  int liveTextures = 0;
  std::vector<Draw> draws;
  std::vector<DisplayCommand> commands;

 private:
  void Execute(const DisplayNode& node) {
    // Noted before it runs, so a RunList stands ahead of the commands of its nested list.
    if (node.code != DisplayCommand::None) commands.push_back(node.code);
    switch (node.code) {
      case DisplayCommand::RunList: return ExecuteDisplayList(node.Data<DisplayNode>());
      case DisplayCommand::CallObject: return node.Data<DisplayCallback>()->Call();
      case DisplayCommand::LoadMatrix: return matrices_.Load(*node.Data<Matrix4>());
      case DisplayCommand::PushMatrix: return matrices_.Push(*node.Data<Matrix4>());
      case DisplayCommand::PopMatrix: return matrices_.Pop();
      case DisplayCommand::SetMaterial: material_ = node.Data<MaterialState>(); break;
      case DisplayCommand::ApplyLightState: lights_ = node.Data<LightState>(); break;
      case DisplayCommand::CreateTexture: ++liveTextures; break;
      case DisplayCommand::ReleaseTexture: --liveTextures; break;
      case DisplayCommand::UploadMesh: return Upload(*node.Data<RenderPrimitive>());
      case DisplayCommand::DrawList:
      case DisplayCommand::DrawShaderStrip:
        return draws.push_back({node.Data<RenderPrimitive>(), material_, lights_, matrices_.Top(), node.code});
      default: break;
    }
  }

  // Slot 0 goes to each primitive that uploads, so slots do not tell meshes apart. With
  // uploadsSucceed off, or without the flag, the primitive keeps the slot it had.
  void Upload(RenderPrimitive& primitive) const {
    if (uploadsSucceed && (primitive.flags & kPrimitiveUpload)) primitive.slot = 0;
  }

  MatrixStack matrices_{16};
  const MaterialState* material_ = nullptr;
  const LightState* lights_ = nullptr;
};
