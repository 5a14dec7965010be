/*
 * Loads shader sources from files, compiles them through the program cache and keeps the handles
 * in the callers' records. Creating first deletes what the record held, so a record can be created
 * again to reload its file. Handle 0 stands for no program.
 */
#include "graphics/renderer/shader_files.h"

#include "core/bytes.h"
#include "core/log.h"
#include "graphics/material_state.h"
#include "graphics/render_primitive.h"
#include "platform/device/program_cache.h"
#include "platform/files.h"

namespace {

platform::ShaderHandle Compile(platform::ShaderKind kind, const std::string& fileName,
                               platform::ProgramCache& programs) {
  if (fileName.empty()) return 0;
  // Stands as the reason if the file cannot be read; otherwise CreateShader is given the string
  // for its own message.
  std::string error = "cannot be read";
  const std::optional<Bytes> file = platform::ReadFile(fileName);
  const platform::ShaderHandle shader = file ? programs.CreateShader(kind, std::string(AsText(*file)), error) : 0;
  if (shader == 0) LogPrintf("Shader %s : %s\n", fileName.c_str(), error.c_str());
  return shader;
}

}  // namespace

void CreateVertexShader(VertexShaderDesc& desc, platform::ProgramCache& programs) {
  DeleteVertexShader(desc, programs);
  const platform::ShaderHandle shader = Compile(platform::ShaderKind::Vertex, desc.fileName, programs);
  desc.fixedFunction = shader == 0;
  // Without a program the handle carries the vertex format, which is why fixedFunction must be
  // checked before it is used as a shader.
  desc.handle = desc.fixedFunction ? desc.format : shader;
}

void CreatePixelShader(PixelShaderDesc& desc, platform::ProgramCache& programs) {
  DeletePixelShader(desc, programs);
  desc.handle = Compile(platform::ShaderKind::Pixel, desc.fileName, programs);
}

void DeleteVertexShader(VertexShaderDesc& desc, platform::ProgramCache& programs) {
  // The handle is a vertex format here, and there is no program to delete.
  if (desc.fixedFunction) return;
  programs.DeleteShader(desc.handle);
  desc.handle = 0;
}

void DeletePixelShader(PixelShaderDesc& desc, platform::ProgramCache& programs) {
  programs.DeleteShader(desc.handle);
  desc.handle = 0;
}
