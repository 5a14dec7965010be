#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>

#include "graphics/lights.h"
#include "graphics/render_primitive.h"
#include "scene/render_options.h"

// The drawable forms of an object and of all that it is made of. Their display nodes point into them and at the
// scene's geometry, so none of them can be copied or moved.

class GraphicsMultiAPI;
class MshMaterialStates;

// What the parts of one scene are built with.
struct MshRenderContext {
  const GraphicsMultiAPI& driver;
  const MshRenderOptions& options;
  bool hardwareTransform;
  MshMaterialStates& materials;
  LightSet& lights;
};

// One part of one vertex frame.
struct MshRenderPart {
  MshRenderPart(MshMeshPart& geometry, const MshRenderContext& context);
  MshRenderPart(const MshRenderPart&) = delete;

  bool IsEmpty() const { return primitive.triangleCount == 0; }

  const MshMeshPart& source;
  // Null in a scene without material states.
  MaterialState* material = nullptr;
  VertexShaderDesc shader;
  RenderPrimitive primitive;
};

class MshRenderMesh {
 public:
  MshRenderMesh(MshLodMesh& mesh, float framesPerSecond, const MshRenderContext& context);
  MshRenderMesh(const MshRenderMesh&) = delete;

  // Chooses the frame that the chain draws; the animation repeats.
  void SelectFrame(float seconds);
  const DisplayList& Chain() const { return chain_; }

  // Frame after frame.
  std::deque<MshRenderPart> parts;
  LightState lightState;

 private:
  void ShareBuffers();
  void BuildChain();

  const MshLodMesh& source_;
  float framesPerSecond_;
  std::vector<DisplayList> frames_;
  DisplayList chain_;
};

class MshRenderLod {
 public:
  MshRenderLod(MshLod& lod, const MshRenderContext& context);
  MshRenderLod(const MshRenderLod&) = delete;

  void SelectFrame(float seconds);

  // Loads the placement and draws the meshes. More may be linked after the tail.
  DisplayNode* Chain() { return &chain_.front(); }
  DisplayNode* GetChainTail() { return &chain_.back(); }
  // Draws the meshes with the matrix that is loaded.
  const DisplayList& MeshList() const { return meshList_; }

  // The bounds are those of the placed level, and the box is relative to the centre.
  Vector3 centre;
  float radius;
  Vector3 boxMin;
  Vector3 boxMax;
  int frameCount;
  Vector3 origin;
  // Starts as the translation to the origin.
  Matrix4 placement;
  std::deque<MshRenderMesh> meshes;

 private:
  DisplayList meshList_;
  std::array<DisplayNode, 2> chain_;
};

struct MshRenderObject {
  MshRenderObject(MshObject& object, const MshRenderContext& context);
  MshRenderObject(const MshRenderObject&) = delete;

  int LodCount() const { return static_cast<int>(lods.size()); }

  template <typename Visit>
  void ForEachMesh(const Visit& visit) {
    for (MshRenderLod& lod : lods) {
      for (MshRenderMesh& mesh : lod.meshes) visit(mesh);
    }
  }

  template <typename Visit>
  void ForEachPart(const Visit& visit) {
    ForEachMesh([&](MshRenderMesh& mesh) {
      for (MshRenderPart& part : mesh.parts) visit(part);
    });
  }

  std::string name;
  float clipLength;
  std::optional<std::string> cullingDescription;
  std::deque<MshRenderLod> lods;
  // For its geometry; the textures are the material states'.
  DisplayList uploadList;
  DisplayList releaseList;
};
