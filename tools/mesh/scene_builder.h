#pragma once

#include "scene/scene.h"
#include "tools/mesh/shape.h"

// Assembles a scene for WriteScene:
//
//   SceneBuilder builder;
//   builder.AddSun({1, -2, 1}, {0.8f, 0.8f, 0.7f}, {0.4f, 0.4f, 0.5f});
//   const int wood = builder.AddMaterial({.name = "wood", .picture = "Textures/wood.tga"});
//   builder.AddObject("crate", {{wood, BoxShape({-1, 0, -1}, {1, 2, 1})}});
//   WriteScene(builder.Scene(), "msh/crate.msh");
//
// Space. Metres, left-handed: x right, y up, z forward. Fronts run clockwise. Backs are drawn only for the types
// CutOut, AlphaBlend and AdditiveAlpha, and then with the front's lighting.
//
// Pictures. Names are relative to the installation folder, whatever folder the mesh file is in, and a missing picture
// shows as null.tga. u runs to the right and v upward: (0, 0) is the bottom left corner. A vertex has one pair of
// texture coordinates, which a second picture shares. Only a material's first two stages are drawn.
//
// Light. A lit material takes its colour from the first two lights alone: vertex colours, and their alpha, do not show.
// An unlit one shows its picture times the vertex colour, which is where shading can be baked. In a scene without
// lights everything is unlit, until the game shares another scene's lights with it, as it does for actors and horses;
// that lights every mesh, so use only lit materials there. Point lights reach 100 m. A matrix that scales an instance
// also scales its lighting.
//
// Transparency. Alpha is the picture's, or without a picture the vertex's. CutOut drops what has an alpha of 80 or less
// and costs no more than Opaque: use it for leaves, fences and crowds. The types after it are blended, and their
// triangles are sorted on every frame; of them only AlphaBlend leaves the depth buffer alone. Give clear pixels the
// colour of their neighbours, or filtering draws a dark fringe.
//
// Objects and clips. An object is the unit of culling, and each of its materials costs one draw, so a landscape wants
// neither one object nor an object a tree: see AddScenery. A clip is an object too, found by its exact name; an actor
// plays its file's first. Frames are shown as they are, without blending, and the last is followed by the first, so do
// not repeat the first at the end. An instance is culled by a sphere around its own origin that is as large as the
// sphere around level 0: keep models near their origin. Instances and mesh sprites ignore an object's position.
//
// Levels of detail, finest first. With n levels, something whose radius is the share s of half the picture's width
// shows level (n - 1) / (4 n s), and its last when s <= 0.05. With the usual lens, three levels change at 12 and 23
// times the radius.
//
// Mistakes, such as an unknown material or a triangle that names no vertex, are thrown as standard exceptions.
//
// Limits. The device holds 1024 textures and 8192 buffers. A level's mesh takes one buffer if all its frames together
// have fewer than 65,536 vertices, and otherwise one for each frame and material. Larger shapes are split as needed.

struct MaterialRecipe {
  std::string name;
  // Without one, the surface has the colour of its vertices, or of the light.
  std::string picture;
  MshMaterialType type = MshMaterialType::Opaque;
  bool lit = true;
  // Otherwise the picture's edges are drawn out.
  bool repeats = true;
  // Combined with the result of the first; the alpha is then this one's.
  std::string secondPicture;
  MshStageOperation secondOperation = MshStageOperation::Modulate;
  MshStageCoordinates secondCoordinates = MshStageCoordinates::Vertex;
};

// A shape that is lit but has no normals at all gets smooth ones.
struct Piece {
  int material = 0;
  Shape shape;
};

using Model = std::vector<Piece>;

struct ClipRecipe {
  std::string name;
  int frameCount = 1;
  float framesPerSecond = 24;
  int levelCount = 1;
};

class SceneBuilder {
 public:
  // What is added has the index that comes back. Materials that name the same picture share its texture.
  int AddMaterial(const MaterialRecipe& recipe);
  // The direction is the one the light travels in.
  int AddSun(const Vector3& direction, const Vector3& diffuse, const Vector3& ambient);
  int AddLamp(const Vector3& position, const Vector3& diffuse);

  // The vertices are relative to the position.
  int AddObject(std::string_view name, const Model& model, const Vector3& position = {});
  int AddObjectWithLevels(std::string_view name, const std::vector<Model>& levels, const Vector3& position = {});
  // Cuts a large model into square tiles of ground, an object each.
  void AddScenery(std::string_view name, const Model& model, float tileSize);
  // Every frame of a level must use the same materials.
  int AddClip(const ClipRecipe& clip, const std::function<Model(int level, int frame)>& pose);
  // For what moves as a whole: the geometry is stored once.
  int AddRigidClip(const ClipRecipe& clip, const std::function<Model(int level)>& model,
                   const std::function<Matrix4(int frame)>& placement);

  // Places one of the database's actors in a racecourse.
  void AddActor(std::string_view group, std::string_view actor, const Vector3& position, float size = 1);
  // See FitPath.
  void SetPath(MshPath path) { scene_.path = std::move(path); }

  MshScene& Scene() { return scene_; }

 private:
  int TextureFor(const std::string& picture);
  // The lit pieces and the unlit ones, each as one mesh with a part for each material.
  std::vector<MshMesh> MakeMeshes(const Model& model) const;
  void AddFrame(MshLod& lod, const Model& model, const Vector3& origin) const;
  MshObject& AddClipObject(const ClipRecipe& clip);

  MshScene scene_;
  std::vector<bool> materialIsLit_;
};
