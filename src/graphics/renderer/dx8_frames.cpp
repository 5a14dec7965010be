// The renderer's draws, targets and saved pictures.

#include "core/log.h"
#include "graphics/pictures/tga_picture_loader.h"
#include "graphics/renderer/dx8_renderer.h"

namespace {

// Turns away a primitive with nothing to draw or without a shader before any state is prepared for
// it. At the limit of 16,777,216 triangles, three indices each make 50,331,648, which an int still
// holds.
bool HasGeometry(const RenderPrimitive& primitive) {
  constexpr int kMostTriangles = 1 << 24;
  return primitive.triangleCount > 0 && primitive.triangleCount <= kMostTriangles && primitive.vertexCount > 0 &&
         primitive.vertexShader;
}

// A target of 16 bits is saved in 16 bits, though it was drawn in 32.
SavedPixels PrepareForSaving(Picture& picture, bool is16Bits) {
  if (!is16Bits) return SavedPixels::Argb8888;
  ConvertPixels(picture.pixels, PictureFormat::Rgb565);
  return SavedPixels::Rgb565;
}

void LogUnsaved(const std::string& fileName) { LogPrintf("Cannot write the picture %s\n", fileName.c_str()); }

}  // namespace

void DX8Renderer::DrawPrimitive(RenderPrimitive& primitive, platform::Topology topology, bool sortable) {
  // A full queue loses nothing: the primitive is then drawn at once, only without being sorted.
  const bool queued = sortable && sorting_ && (primitive.flags & kPrimitiveTransparent) && !sortQueue_.IsFull();
  if (!queued) return DrawNow(primitive, topology, true);
  // The state is handed over now because later commands may change it before the flush. The entry
  // refers to the primitive by pointer, so the primitive must live until then.
  if (HasGeometry(primitive)) sortQueue_.Add(primitive, topology, state_);
}

// Shader draws use no indices and bypass the sort queue, even when the primitive is transparent.
void DX8Renderer::DrawShaderPrimitive(const RenderPrimitive& primitive, platform::Topology topology) {
  DrawNow(primitive, topology, false);
}

void DX8Renderer::DrawNow(const RenderPrimitive& primitive, platform::Topology topology, bool indexed) {
  if (!HasGeometry(primitive)) return;
  objects_->buffers.Draw(objects_->device, state_.Prepare(primitive, objects_->textures), primitive, topology, indexed);
}

// Replays the queue in sorted order, bringing back the lights, material and world matrix of each
// entry before its draw. Only the world matrix is restored at the end; lights and material stay
// those of the last entry.
void DX8Renderer::FlushSortedDraws() {
  const Matrix4 world = state_.Matrices().World();
  for (const SortQueue::Entry& entry : sortQueue_.Sort()) {
    // Sorting the queue orders whole primitives, so the faces inside each one are ordered
    // separately before it is drawn.
    SortTransparentFaces(entry, objects_->buffers);
    state_.Lights().ApplyLightState(entry.lights);
    state_.SetMaterial(entry.material);
    state_.Matrices().SetWorld(entry.world);
    DrawNow(*entry.primitive, entry.topology, true);
  }
  sortQueue_.Clear();
  state_.Matrices().SetWorld(world);
}

void DX8Renderer::EndFrame() {
  if (sorting_) FlushSortedDraws();
  // The records of what is still queued need not outlive the frame.
  sortQueue_.Clear();
  // Set after the flush, which leaves the material of a queued entry in the state.
  state_.SetMaterial(&cursor_.Material());
  DrawNow(cursor_.Primitive(), platform::Topology::TriangleList, true);
}

// The buffers argument decides what is cleared, not the field of the same name in the parameters.
void DX8Renderer::Clear(const ClearParams& params, uint32_t buffers) {
  objects_->device.Clear(buffers & kClearColor ? std::optional(params.color) : std::nullopt,
                         buffers & kClearDepth ? std::optional(params.depth) : std::nullopt);
}

void DX8Renderer::ReleaseTexture(TextureDesc& desc) {
  // Whatever uses the slot lets go before the texture is released: the video is closed and the
  // screen becomes the target again.
  if (objects_->video.PlaysInto(desc.slot)) objects_->video.Close();
  if (textureScene_ && textureScene_->slot == desc.slot) EndRenderToTexture();
  objects_->textures.Release(desc);
  // This can turn the flag off but never on.
  hasRenderedToTexture_ = hasRenderedToTexture_ && objects_->textures.HasRenderTargets();
}

void DX8Renderer::BeginRenderToTexture(const TextureDesc& desc) {
  if (!objects_->textures.IsRenderTarget(desc.slot)) return;
  // A scene still open is ended first, so that the viewport saved below is the screen's and not
  // that of the previous texture.
  EndRenderToTexture();
  textureScene_ = TextureScene{desc.slot, state_.GetViewport()};
  hasRenderedToTexture_ = true;
  const platform::Texture* texture = objects_->textures.Find(desc.slot);
  objects_->device.SetTarget(texture);
  state_.SetViewport({.width = texture->Shape().size.width, .height = texture->Shape().size.height});
  // Only the colour is cleared, whatever buffers the parameters name.
  Clear(targetClear_, kClearColor);
}

void DX8Renderer::EndRenderToTexture() {
  if (!textureScene_) return;
  objects_->device.SetTarget(nullptr);
  state_.SetViewport(textureScene_->screenViewport);
  // Comes last, because the viewport to restore is read from the scene.
  textureScene_.reset();
}

void DX8Renderer::DrawDebugText(const DebugTextRecord& record) {
  // A failed attempt is remembered too, as a null pointer inside a filled optional, so a system
  // without the font is asked only once.
  if (!objects_->debugFont) objects_->debugFont = DebugFont::Create();
  if (DebugFont* font = objects_->debugFont->get()) font->Draw(objects_->device, record);
}

void DX8Renderer::SaveScreenshot(const ScreenshotRecord& record) {
  Picture picture = ReadBackBuffer();
  // A window takes the desktop's format, whatever depth was asked for.
  const bool is16Bits = (settings_.flags & kDeviceFullScreen) && settings_.colorDepth == 16;
  const SavedPixels pixels = PrepareForSaving(picture, is16Bits);
  if (!TgaPictureLoader().SaveTopDown(record.fileName, record.origin, picture, pixels)) LogUnsaved(record.fileName);
}

void DX8Renderer::SaveRenderTexture(const RenderTextureRecord& record) {
  const platform::Texture* texture = objects_->textures.Find(record.slot);
  if (!hasRenderedToTexture_ || !texture) return;
  const TextureFormat format = objects_->textures.FormatOf(record.slot);
  // A texture in another format is left unsaved without a log entry.
  if (format != TextureFormat::Argb8888 && format != TextureFormat::Rgb565) return;

  Picture picture(texture->Shape().size.width, texture->Shape().size.height);
  picture.pixels = texture->Read();
  const SavedPixels pixels = PrepareForSaving(picture, format == TextureFormat::Rgb565);
  if (!TgaPictureLoader().SaveBottomUp(record.fileName, record.origin, picture, pixels)) LogUnsaved(record.fileName);
}
