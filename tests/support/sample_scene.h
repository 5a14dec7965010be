/*
 * Lets SceneBuilder make the lights, materials, clips, actor and path, then fills in by hand the
 * remaining parts of the finished scene. The edits by hand reach into objects, levels, frames and
 * property sets that must exist by then, so they depend on the builder calls above them.
 */
#pragma once

#include "tools/mesh/path_fitting.h"
#include "tools/mesh/scene_builder.h"

// A small scene with something in every chunk of the mesh format. Its modifier copies nothing.
inline MshScene SampleScene() {
  SceneBuilder builder;
  builder.AddSun({0, -1, 0}, {1, 0.9f, 0.8f}, {0.1f, 0.2f, 0.3f});
  builder.AddLamp({1, 2, 3}, {0.5f, 0, 0});
  const int wood = builder.AddMaterial({.name = "wood",
                                        .picture = "wood.tga",
                                        .secondPicture = "shine.tga",
                                        .secondOperation = MshStageOperation::Add,
                                        .secondCoordinates = MshStageCoordinates::Reflection});
  const int glass = builder.AddMaterial({.name = "glass", .type = MshMaterialType::AlphaBlend, .lit = false});
  // Both materials get the same quad. Its corner is at x = frame and y = level, so frame 1 of
  // level 0 starts at (1, 0, 0) and each combination can be told from the others by position.
  const auto panes = [&](int level, int frame) {
    const Shape pane = QuadShape({static_cast<float>(frame), static_cast<float>(level), 0}, {1, 0, 0}, {0, 1, 0});
    return Model{{wood, pane}, {glass, pane}};
  };
  builder.AddClip({.name = "slide", .frameCount = 2, .levelCount = 2}, panes);
  // Here the geometry stays that of frame 0 and only the matrix changes: frame 0 turns by 0 and
  // frame 1 by 1.
  builder.AddRigidClip(
      {.name = "turn", .frameCount = 2}, [&](int level) { return panes(level, 0); },
      [](int frame) { return MatrixAxisRotation(Axis::Y, static_cast<float>(frame)); });
  builder.AddActor("stand", "spectator", {4, 5, 6}, 1.5f);
  // The two curves share x and mirror each other in z: d = 2 gives (2, 0, 4) and (2, 1, -4).
  builder.SetPath(FitPath(
      9, 3,
      [](float d) {
        return Vector3{d, 0, d * d};
      },
      [](float d) {
        return Vector3{d, 1, -d * d};
      }));

  MshScene scene = builder.Scene();
  scene.textures.push_back({.frameNames = {"plain.tga"}, .frameFiles = {"plain.tga"}});
  scene.textures.push_back({"sky", {"up.tga", "down.tga"}, {"msh/up.tga", "down.tga"}, true});
  MshObject& slide = scene.objects.front();
  slide.secondText = "second";
  // One property for each kind of value: whole number, real number, text and none.
  slide.properties = {{"whole", 7}, {"real", 0.5f}, {"text", "words"}, {"nothing"}};
  slide.lods.front().levelValue = 3;
  // Borrows the parts of the clip's second frame, so that clip needs a frameCount of at least 2.
  scene.meshes = {{"flat", slide.lods[0].meshes[0].frames[1].parts, {1}, {1, 2, 3}, {-1, -2, -3}, {4, 5, 6}}};
  scene.propertySets.front().position = {7, 8, 9};
  scene.propertySets.front().value = 11;
  scene.path.values = {1, 8};
  scene.path.labels = {{2, "ROUTE_PAVES"}};
  scene.stringLists = {{"list", {"one", "two"}}};
  scene.pointSets = {{"points", "more", 12, {{1, 1, 2}}, {{"weight", 2}}}};
  scene.indexTable = {{1, 2}, {3, 4}};
  // The vector holds 2 * 2 * 2 = 8 points, one for each lattice node, and must change with the
  // three counts.
  const MshLatticeDeformer lattice{2, 2, 2, std::vector<Vector3>(8, {1, 2, 3}), {-1, -1, -1}, {2, 2, 2}};
  scene.modifiers = {{.items = {{0, MshModifierKind::Lattice, lattice},
                                {0, MshModifierKind::Matrix, {}, MatrixTranslation({1, 2, 3})}},
                      .sources = {{"absent"}}}};
  return scene;
}
