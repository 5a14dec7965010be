/*
 * Defines the commands of a display list in a single table and checks at compile time that each is
 * sent with the right record. The table is expanded twice: once into the DisplayCommand codes,
 * once into the test inside CommandTaking. DisplayNode and SendCommand take a CommandTaking, so a
 * command passes the test before its record is stored as an untyped pointer. That pointer carries
 * no type at run time, which makes the table the one place where command and record are tied
 * together.
 */
#pragma once

#include <cstdint>
#include <type_traits>

// Declaring the enums with their underlying type is enough to use them as records here, and the
// type must stay the same as in their definitions. As types of their own they keep a cull mode
// from being sent as a blend mode. The commands that take a plain uint32_t have no such help: a
// pointer to an alpha reference also compiles for SetClipping.
enum class BlendMode : uint32_t;
enum class CullMode : uint32_t;
enum class FillMode : uint32_t;
// The record must be exactly this base class. A pointer to a derived class does not compile, which
// matters because the untyped pointer is cast straight back to the base; DisplayCallback::Node
// passes the right one.
class DisplayCallback;
// The records need no definition here, since the table only compares their types. Whoever fills
// one in must include the header that defines it.
struct ClearParams;
struct CursorRecord;
struct DebugTextRecord;
struct DepthState;
// As a record this is the first node of another list, so RunList can nest lists. DisplayList::Run
// builds such a node.
struct DisplayNode;
// SetFog only carries the parameters; switching fog on and off are commands of their own, without
// a record.
struct FogParams;
// To send null on purpose, as ApplyLightState allows, the pointer must have a type: a bare nullptr
// gives the templates no record type to deduce.
struct LightState;
struct MaterialState;
// The setters read a matrix through a const record. The three getters take no record and leave a
// pointer in the node, so the caller must keep the node that SendCommand returns and name the type
// in Data himself; nothing checks it on that way back.
struct Matrix4;
// One record carries both the question and the answer, hence no const. LoadTexturePicture has to
// come first, because the position counts in the picture loaded last.
struct PixelRecord;
struct PixelShaderDesc;
// The draws take it without const, like the uploads, so a const primitive cannot be sent to
// either.
struct RenderPrimitive;
struct RenderTextureRecord;
struct ScreenshotRecord;
// Holds only a view of its numbers, so the floats must live until the list has run, just like the
// record. Eight values from register 2 on fill registers 2 and 3.
struct ShaderConstants;
struct StageModeRecord;
struct TextureDesc;
struct TextureStage;
struct VertexShaderDesc;
// OpenVideo and SetVideoPosition take it const, while IsVideoEnded needs one that can be written.
struct VideoRecord;
struct Viewport;

// Every command: its name, its code, and the record that its node points at. Codes that are missing do nothing.
// clang-format off
#define DISPLAY_COMMANDS(X)                                                                                         \
  X(None, 0, void)                                                                                                  \
  X(CreateTexture, 3, TextureDesc)              /* makes the device texture if need be, and fills it */             \
  X(LoadTexturePicture, 4, TextureDesc)         /* only loads the picture, for GetTexturePixel */                   \
  X(GetTexturePixel, 5, PixelRecord)                                                                                \
  X(ReleaseTexture, 6, TextureDesc)                                                                                 \
  X(OpenVideo, 7, const VideoRecord)                                                                                \
  X(PlayVideo, 8, void)                                                                                             \
  X(SetVideoPosition, 9, const VideoRecord)                                                                         \
  X(StopVideo, 11, void)                                                                                            \
  X(IsVideoEnded, 12, VideoRecord)              /* says so once */                                                  \
  X(CloseVideo, 13, void)                                                                                           \
  X(SetCursorMaterial, 14, const CursorRecord)                                                                      \
  X(MoveCursor, 15, const CursorRecord)                                                                             \
  X(ShowCursor, 16, void)                                                                                           \
  X(HideCursor, 17, void)                                                                                           \
  X(BeginFrame, 18, void)                                                                                           \
  X(EndFrame, 19, void)                         /* draws what is still queued, then the cursor */                   \
  X(FlushSortedDraws, 20, void)                                                                                     \
  X(EnableSortedDraws, 21, void)                                                                                    \
  X(DisableSortedDraws, 22, void)                                                                                   \
  X(BeginRenderToTexture, 23, const TextureDesc)                                                                    \
  X(EndRenderToTexture, 24, void)                                                                                   \
  X(Present, 25, void)                                                                                              \
  X(Clear, 26, void)                                                                                                \
  X(ClearDepth, 27, void)                                                                                           \
  X(LoadMatrix, 30, const Matrix4)              /* becomes the base of the stack and the world matrix */            \
  X(SetViewMatrix, 31, const Matrix4)                                                                               \
  X(SetProjectionMatrix, 32, const Matrix4)                                                                         \
  X(PushMatrix, 33, const Matrix4)              /* leaves the world matrix until ApplyWorldMatrix */                \
  X(PopMatrix, 34, void)                                                                                            \
  X(ApplyWorldMatrix, 35, void)                                                                                     \
  X(GetBaseMatrix, 36, void)                    /* these three answer in the node's data */                         \
  X(GetViewMatrix, 37, void)                                                                                        \
  X(GetProjectionMatrix, 38, void)                                                                                  \
  X(SetViewport, 39, const Viewport)                                                                                \
  X(GetViewport, 40, Viewport)                                                                                      \
  X(SetClearParams, 41, const ClearParams)                                                                          \
  X(SetTargetClearParams, 42, const ClearParams)                                                                    \
  X(SetFillMode, 43, const FillMode)                                                                                \
  X(GetFillMode, 44, FillMode)                                                                                      \
  X(SetZBufferMode, 45, const DepthState)                                                                           \
  X(SetCullMode, 48, const CullMode)                                                                                \
  X(SetZBias, 49, const uint32_t)                                                                                   \
  X(SetAlphaRef, 50, const uint32_t)                                                                                \
  X(SetTextureFactor, 51, const uint32_t)                                                                           \
  X(SetStageMode, 52, const StageModeRecord)                                                                        \
  X(SetBlendMode, 53, const BlendMode)                                                                              \
  X(SetClipping, 54, const uint32_t)                                                                                \
  X(ApplyTextureStage, 55, const TextureStage)                                                                      \
  X(ApplyTextureStageB, 57, const TextureStage)                                                                     \
  X(SetMaterial, 58, const MaterialState)                                                                           \
  X(GetMaterial, 59, void)                      /* answers in the node's data */                                    \
  X(SetFog, 60, const FogParams)                                                                                    \
  X(EnableFog, 61, void)                                                                                            \
  X(DisableFog, 62, void)                                                                                           \
  X(CreateVertexShader, 63, VertexShaderDesc)                                                                       \
  X(CreatePixelShader, 64, PixelShaderDesc)                                                                         \
  X(DeleteVertexShader, 65, VertexShaderDesc)                                                                       \
  X(DeletePixelShader, 66, PixelShaderDesc)                                                                         \
  X(SetVertexShaderConstants, 67, const ShaderConstants)                                                            \
  X(UploadVertices, 68, RenderPrimitive)                                                                            \
  X(UploadMesh, 69, RenderPrimitive)            /* vertices and indices */                                          \
  X(UploadVerticesB, 70, RenderPrimitive)                                                                           \
  X(UploadMeshB, 71, RenderPrimitive)                                                                               \
  X(ReleaseVertices, 72, RenderPrimitive)                                                                           \
  X(ReleaseMesh, 73, RenderPrimitive)                                                                               \
  X(ReleaseVerticesB, 74, RenderPrimitive)                                                                          \
  X(ReleaseMeshB, 75, RenderPrimitive)                                                                              \
  X(DrawShaderList, 76, RenderPrimitive)        /* without indices */                                               \
  X(DrawList, 77, RenderPrimitive)              /* a transparent primitive is queued while sorting is on */         \
  X(DrawListNow, 78, RenderPrimitive)                                                                               \
  X(DrawShaderStrip, 79, RenderPrimitive)                                                                           \
  X(DrawStrip, 80, RenderPrimitive)                                                                                 \
  X(LockIndices, 81, RenderPrimitive)                                                                               \
  X(UnlockIndices, 82, RenderPrimitive)                                                                             \
  X(SetLights, 83, const LightState)                                                                                \
  X(ApplyLightState, 84, const LightState)      /* also switches the lights; null switches lighting off */          \
  X(GetLightState, 85, void)                    /* answers in the node's data */                                    \
  X(DrawDebugText, 86, const DebugTextRecord)                                                                       \
  X(SaveScreenshot, 87, const ScreenshotRecord)                                                                     \
  X(SaveRenderTexture, 88, const RenderTextureRecord)                                                               \
  X(CallObject, 89, DisplayCallback)                                                                                \
  X(BeginBatch, 90, void)                                                                                           \
  X(EndBatch, 91, void)                                                                                             \
  X(RunList, 92, DisplayNode)
// clang-format on

enum class DisplayCommand : int32_t {
// A row such as X(Clear, 26, void) becomes Clear = (26), and the record is ignored here. The codes
// are written out, so moving or adding a row renumbers nothing. A new row needs a code of its own:
// the enum would accept a repeated one, and the test below would then let either row's record
// through. X is undefined afterwards so that it can be given its second meaning.
#define X(name, code, Record) name = (code),
  DISPLAY_COMMANDS(X)
#undef X
};

// A command together with the compiler's word that it takes a `Record`: any other pairing does not compile.
template <typename Record>
struct CommandTaking {
  // Being consteval, this takes only a command known at compile time, not one held in a run-time
  // variable. It is not explicit, so a bare DisplayCommand converts where a node or SendCommand
  // expects it.
  consteval CommandTaking(DisplayCommand command) : code(command) {
// Const may be added but not dropped. SetViewport takes const Viewport, so a plain Viewport passes
// through the second comparison. GetViewport takes a plain Viewport, so a const one fails both. A
// command without a record matches when Record is void, which is what the one-argument DisplayNode
// constructor asks for; SetFog alone therefore does not compile.
#define X(name, code, Taken) \
  if (command == DisplayCommand::name && (std::is_same_v<Record, Taken> || std::is_same_v<const Record, Taken>)) return;
    // Each row becomes one if, and the matching row returns. Falling through reaches the throw,
    // which cannot be evaluated at compile time and so stops the build.
    DISPLAY_COMMANDS(X)
#undef X
    throw "this command takes another kind of record";
  }

  // All that is left at run time; the record type is gone once the node has copied this.
  DisplayCommand code;
};
