#pragma once

#include <cstdint>

// The chunk ids of a mesh file. A list is a tagged count, that many Element chunks and an end tag; an array is a tagged
// count, the raw values and an end tag. An element's name is its record's, and its other ids are its sub-chunks.

enum class MshSceneChunk : uint32_t {
  Root,
  Meshes,
  Textures,
  Materials,
  Path,
  Names,
  PropertySets,
  Lights,
  Objects,
  Modifiers,
  StringLists,
  PointSets,
  IndexTable = 240,
};

enum class MshMeshChunk : uint32_t { Element = 16, Position, BoxMin, BoxMax, Parts, Lights };
enum class MshPartChunk : uint32_t { Element = 32, Faces, Vertices, Material, HasNormals, VertexFlags };
enum class MshMaterialChunk : uint32_t { Element = 48, Type, Texture = 51, Addressing, Stages };
enum class MshStageChunk : uint32_t { Element = 144, Texture, Addressing, Codes };
enum class MshTextureChunk : uint32_t { Plain = 64, Animated, Frame, File, Cube, RelativeFile };
enum class MshPathChunk : uint32_t { Length = 81, B0 = 84, A0, B1, A1, B2, A2, Values, Labels = 96, Label = 224 };
enum class MshNameChunk : uint32_t { Element = 128 };
enum class MshSetChunk : uint32_t { Element = 96, Position, Value, Items };
enum class MshItemChunk : uint32_t { Element = 112, ValueA, Vector, ValueB };
enum class MshLightChunk : uint32_t { Element = 160, Type, Position, Direction, Ambient, Diffuse, Specular };
enum class MshObjectChunk : uint32_t { Element = 176, Lods, Properties, ClipLength, SecondText };
enum class MshLodChunk : uint32_t { Element = 192, Value, FramesPerSecond, Box, Origins, Meshes };
enum class MshPropertyChunk : uint32_t { Text = 224, Integer, Float, Empty };
enum class MshModifierChunk : uint32_t { Element = 16, Items, Sources, Source = 48 };
enum class MshModifierItemChunk : uint32_t { Element = 32, Matrix, Lattice, Source, BoxMin, BoxMax };
enum class MshStringListChunk : uint32_t { Element = 48, String };
enum class MshPointSetChunk : uint32_t { Element = 64, Value, Points, Properties, SecondText };
enum class MshIndexChunk : uint32_t { First = 241, Second };

enum class MshLodMeshChunk : uint32_t {
  Element = 208,
  Parts,
  VertexCounts,
  FaceCounts,
  Vertices,
  Faces,
  Matrices,
  Lights,
};

constexpr uint32_t kMshRepeatU = 1;
constexpr uint32_t kMshRepeatV = 2;

struct MshStageCodes {
  uint8_t input1;
  uint8_t input2;
  uint8_t operation;
  uint8_t extra;
};

// Counting the closing zero.
constexpr int kMshMaxText = 1024;
