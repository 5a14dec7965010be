// What each display command asks of the renderer.

#include "core/numbers.h"
#include "graphics/renderer/dx8_renderer.h"
#include "graphics/renderer/shader_files.h"

namespace {

using platform::Topology;

// Built at compile time from the command list: a command needs a record when its record type is
// not void. SetMaterial and ApplyLightState are exempt because they pass their data on as a
// pointer, so a node without data still reaches the state. A listed code above RunList would index
// past the array, which a constant expression rejects.
constexpr auto kNeedsRecord = [] {
  std::array<bool, CodeOf(DisplayCommand::RunList) + 1> needs = {};
#define X(name, code, Record) needs[code] = !std::is_void_v<Record>;
  DISPLAY_COMMANDS(X)
#undef X
  needs[CodeOf(DisplayCommand::SetMaterial)] = needs[CodeOf(DisplayCommand::ApplyLightState)] = false;
  return needs;
}();

// A code outside the table is not looked up and counts as needing no record.
bool NeedsRecord(DisplayCommand command) {
  return IsIndexOf(CodeOf(command), kNeedsRecord) && kNeedsRecord[CodeOf(command)];
}

// Dereferences without a check, relying on RunNodes to have skipped a node whose command needs a
// record and has none.
template <typename Record>
Record& RecordOf(const DisplayNode& node) {
  return *node.Data<Record>();
}

// Replies by storing the address itself in the node, so nothing is copied. The cast is there
// because the data field takes a plain pointer, and does not make the value the reader's to
// change.
void Answer(DisplayNode& node, const void* record) { node.data = const_cast<void*>(record); }

}  // namespace

// The context is made current once for the whole list, so the single commands need not do it. The
// null result for a missing device is ignored here, because state commands run without one and
// RunNodes holds back the rest.
void DX8Renderer::ExecuteDisplayList(DisplayNode* first) {
  CurrentDevice();
  RunNodes(first);
}

// Some commands have nothing to do. The device's own cursor never gets a picture, so showing or hiding it changes
// nothing (the player sees the cursor quad), and no command records anything between BeginBatch and EndBatch.
void DX8Renderer::RunNodes(DisplayNode* first) {
  for (DisplayNode* node = first; node; node = node->next) {
    // Only this node is skipped; the walk goes on with the next one.
    if (!node->data && NeedsRecord(node->code)) continue;
    if (node->code == DisplayCommand::RunList) {
      // The nested list runs to its end before the next node. Nothing is saved around it, so its
      // state changes stay in force afterwards.
      RunNodes(node->Data<DisplayNode>());
    } else if (node->code == DisplayCommand::CallObject) {
      node->Data<DisplayCallback>()->Call();
    } else if (!RunMatrixCommand(*node) && !RunStateCommand(*node) && objects_) {
      // Matrix and state commands have been tried by now and work without a device. The functions
      // called from here dereference objects_ unchecked, so the test above must stay in front of
      // them. A command that no group knows ends here without effect.
      RunDeviceCommand(*node);
    }
  }
}

// Each group returns whether the command was its own, so the first match ends the search.
bool DX8Renderer::RunDeviceCommand(const DisplayNode& node) {
  return RunDrawCommand(node) || RunBufferCommand(node) || RunFrameCommand(node) || RunResourceCommand(node) ||
         RunVideoCommand(node);
}

// False means that the command is not about matrices and the next group has to try it.
bool DX8Renderer::RunMatrixCommand(DisplayNode& node) {
  Transforms& matrices = state_.Matrices();
  switch (node.code) {
    case DisplayCommand::LoadMatrix: matrices.Load(RecordOf<Matrix4>(node)); break;
    case DisplayCommand::SetViewMatrix: matrices.SetView(RecordOf<Matrix4>(node)); break;
    case DisplayCommand::SetProjectionMatrix: matrices.SetProjection(RecordOf<Matrix4>(node)); break;
    case DisplayCommand::PushMatrix: matrices.Push(RecordOf<Matrix4>(node)); break;
    case DisplayCommand::PopMatrix: matrices.Pop(); break;
    case DisplayCommand::ApplyWorldMatrix: matrices.ApplyTop(); break;
    // The three queries reply through the node: its data pointer is replaced by the answer.
    case DisplayCommand::GetBaseMatrix: Answer(node, matrices.GivenBase()); break;
    case DisplayCommand::GetViewMatrix: Answer(node, matrices.GivenView()); break;
    case DisplayCommand::GetProjectionMatrix: Answer(node, matrices.GivenProjection()); break;
    default: return false;
  }
  return true;
}

// None of these calls is given the device. They change the kept state, which a later draw collects
// through Prepare, so a change affects the draws that follow it in the list.
bool DX8Renderer::RunStateCommand(DisplayNode& node) {
  switch (node.code) {
    case DisplayCommand::SetViewport: state_.SetViewport(RecordOf<Viewport>(node)); break;
    // This answer is written into the caller's record, while the matrix queries replace the node's
    // pointer.
    case DisplayCommand::GetViewport: RecordOf<Viewport>(node) = state_.GetViewport(); break;
    case DisplayCommand::SetClearParams: clear_ = RecordOf<ClearParams>(node); break;
    case DisplayCommand::SetTargetClearParams: targetClear_ = RecordOf<ClearParams>(node); break;
    case DisplayCommand::SetFillMode: state_.SetFillMode(RecordOf<FillMode>(node)); break;
    case DisplayCommand::GetFillMode: RecordOf<FillMode>(node) = state_.GetFillMode(); break;
    case DisplayCommand::SetZBufferMode: state_.SetDepth(RecordOf<DepthState>(node)); break;
    case DisplayCommand::SetCullMode: state_.SetCullMode(RecordOf<CullMode>(node)); break;
    case DisplayCommand::SetZBias: state_.SetZBias(RecordOf<uint32_t>(node)); break;
    case DisplayCommand::SetAlphaRef: state_.SetAlphaRef(RecordOf<uint32_t>(node)); break;
    case DisplayCommand::SetTextureFactor: state_.SetTextureFactor(RecordOf<uint32_t>(node)); break;
    case DisplayCommand::SetStageMode: state_.SetStageMode(RecordOf<StageModeRecord>(node)); break;
    case DisplayCommand::SetBlendMode: state_.SetBlendMode(RecordOf<BlendMode>(node)); break;
    case DisplayCommand::SetClipping: state_.SetClipping(RecordOf<uint32_t>(node) != 0); break;
    case DisplayCommand::ApplyTextureStage:
    case DisplayCommand::ApplyTextureStageB: state_.ApplyTextureStage(RecordOf<TextureStage>(node)); break;
    // The pointer is passed on as it is, null included, which is why the command is exempt from
    // needing a record.
    case DisplayCommand::SetMaterial: state_.SetMaterial(node.Data<MaterialState>()); break;
    case DisplayCommand::GetMaterial: Answer(node, state_.GetMaterial()); break;
    case DisplayCommand::SetFog: state_.SetFog(RecordOf<FogParams>(node)); break;
    case DisplayCommand::EnableFog:
    case DisplayCommand::DisableFog: state_.EnableFog(node.code == DisplayCommand::EnableFog); break;
    case DisplayCommand::SetVertexShaderConstants: state_.SetShaderConstants(RecordOf<ShaderConstants>(node)); break;
    case DisplayCommand::SetLights: state_.Lights().SetLights(RecordOf<LightState>(node)); break;
    case DisplayCommand::ApplyLightState: state_.Lights().ApplyLightState(node.Data<LightState>()); break;
    case DisplayCommand::GetLightState: Answer(node, state_.Lights().Applied()); break;
    // Switching sorting off does not draw what is already queued. Those entries wait until sorting
    // is on again for a flush, and EndFrame discards them if it is still off.
    case DisplayCommand::EnableSortedDraws:
    case DisplayCommand::DisableSortedDraws: sorting_ = node.code == DisplayCommand::EnableSortedDraws; break;
    case DisplayCommand::MoveCursor:
      cursor_.MoveTo(RecordOf<CursorRecord>(node).x, RecordOf<CursorRecord>(node).y);
      break;
    case DisplayCommand::SetCursorMaterial:
      // The cursor copies the material structure, so the one in the record need not outlive the
      // command. A null pointer keeps the present material.
      if (const MaterialState* material = RecordOf<CursorRecord>(node).material) cursor_.SetMaterial(*material);
      break;
    default: return false;
  }
  return true;
}

bool DX8Renderer::RunDrawCommand(const DisplayNode& node) {
  // The pointer is fetched for whatever command arrives, and is dereferenced only in the cases
  // that carry a primitive.
  auto* primitive = node.Data<RenderPrimitive>();
  switch (node.code) {
    // The last argument lets a transparent primitive wait in the sort queue. DrawListNow withholds
    // it, so its triangles are drawn at their place in the list.
    case DisplayCommand::DrawList: DrawPrimitive(*primitive, Topology::TriangleList, true); break;
    case DisplayCommand::DrawListNow: DrawPrimitive(*primitive, Topology::TriangleList, false); break;
    case DisplayCommand::DrawStrip: DrawPrimitive(*primitive, Topology::TriangleStrip, true); break;
    case DisplayCommand::DrawShaderList: DrawShaderPrimitive(*primitive, Topology::TriangleList); break;
    case DisplayCommand::DrawShaderStrip: DrawShaderPrimitive(*primitive, Topology::TriangleStrip); break;
    default: return false;
  }
  return true;
}

bool DX8Renderer::RunBufferCommand(const DisplayNode& node) {
  BufferTable& buffers = objects_->buffers;
  // As with the draws, this is a primitive only if one of the cases below matches.
  auto* primitive = node.Data<RenderPrimitive>();
  switch (node.code) {
    case DisplayCommand::UploadVertices:
    case DisplayCommand::UploadVerticesB: buffers.UploadVertices(*primitive); break;
    case DisplayCommand::UploadMesh:
    case DisplayCommand::UploadMeshB: buffers.UploadPrimitive(*primitive); break;
    case DisplayCommand::ReleaseVertices:
    case DisplayCommand::ReleaseVerticesB: buffers.Release(*primitive); break;
    case DisplayCommand::ReleaseMesh:
    case DisplayCommand::ReleaseMeshB:
      // A primitive without indices keeps its slot here, whereas the ReleaseVertices commands
      // release it regardless of indices.
      if (!primitive->indices.empty()) buffers.Release(*primitive);
      break;
    case DisplayCommand::LockIndices: buffers.LockIndices(*primitive); break;
    case DisplayCommand::UnlockIndices: buffers.UnlockIndices(*primitive); break;
    default: return false;
  }
  return true;
}

bool DX8Renderer::RunFrameCommand(const DisplayNode& node) {
  switch (node.code) {
    // The video is updated at the start of the frame, ahead of the draws that may show its
    // texture.
    case DisplayCommand::BeginFrame: objects_->video.Update(objects_->textures); break;
    // EndFrame draws the remaining queue and the cursor but does not present, so Present has to
    // follow it for them to be seen.
    case DisplayCommand::EndFrame: EndFrame(); break;
    case DisplayCommand::FlushSortedDraws:
      if (sorting_) FlushSortedDraws();
      break;
    case DisplayCommand::BeginRenderToTexture: BeginRenderToTexture(RecordOf<TextureDesc>(node)); break;
    case DisplayCommand::EndRenderToTexture: EndRenderToTexture(); break;
    case DisplayCommand::Present: objects_->device.Present(); break;
    case DisplayCommand::Clear: Clear(clear_, clear_.buffers); break;
    // Takes the depth value from the same parameters as Clear, but overrides their choice of
    // buffers.
    case DisplayCommand::ClearDepth: Clear(clear_, kClearDepth); break;
    case DisplayCommand::DrawDebugText: DrawDebugText(RecordOf<DebugTextRecord>(node)); break;
    case DisplayCommand::SaveScreenshot: SaveScreenshot(RecordOf<ScreenshotRecord>(node)); break;
    case DisplayCommand::SaveRenderTexture: SaveRenderTexture(RecordOf<RenderTextureRecord>(node)); break;
    default: return false;
  }
  return true;
}

bool DX8Renderer::RunResourceCommand(const DisplayNode& node) {
  TextureTable& textures = objects_->textures;
  platform::ProgramCache& programs = objects_->device.Programs();
  switch (node.code) {
    case DisplayCommand::CreateTexture: textures.Create(RecordOf<TextureDesc>(node)); break;
    case DisplayCommand::LoadTexturePicture: textures.LoadTexturePicture(RecordOf<TextureDesc>(node)); break;
    case DisplayCommand::GetTexturePixel: textures.ReadPixel(RecordOf<PixelRecord>(node)); break;
    // Goes through the renderer and not straight to the table, because a video or an open texture
    // scene may still be using the slot.
    case DisplayCommand::ReleaseTexture: ReleaseTexture(RecordOf<TextureDesc>(node)); break;
    case DisplayCommand::CreateVertexShader: CreateVertexShader(RecordOf<VertexShaderDesc>(node), programs); break;
    case DisplayCommand::CreatePixelShader: CreatePixelShader(RecordOf<PixelShaderDesc>(node), programs); break;
    case DisplayCommand::DeleteVertexShader: DeleteVertexShader(RecordOf<VertexShaderDesc>(node), programs); break;
    case DisplayCommand::DeletePixelShader: DeletePixelShader(RecordOf<PixelShaderDesc>(node), programs); break;
    default: return false;
  }
  return true;
}

bool DX8Renderer::RunVideoCommand(const DisplayNode& node) {
  VideoTexture& video = objects_->video;
  switch (node.code) {
    case DisplayCommand::OpenVideo: video.Open(RecordOf<VideoRecord>(node), objects_->textures); break;
    case DisplayCommand::PlayVideo: video.Run(); break;
    case DisplayCommand::SetVideoPosition: video.SetPosition(RecordOf<VideoRecord>(node).position); break;
    case DisplayCommand::StopVideo: video.Stop(); break;
    // The answer goes into the caller's record, so the node's pointer stays as it was.
    case DisplayCommand::IsVideoEnded: RecordOf<VideoRecord>(node).ended = video.IsEnded(); break;
    case DisplayCommand::CloseVideo: video.Close(); break;
    default: return false;
  }
  return true;
}
