/*
 * Finds or builds the program for a key and keeps it for later draws. Shader files are stored by
 * handle, and their text is read only when a program is built. The list never moves its entries,
 * so inUse_ stays valid until DeleteShader removes programs.
 */
#include "platform/device/program_cache.h"

#include <utility>

namespace platform {

// The sources are made from the member key, which is declared before program and so is already
// set.
ProgramCache::Entry::Entry(const ProgramKey& ownKey, std::string_view vertexFile, std::string_view pixelFile)
    : key(ownKey), program(VertexSource(key, vertexFile), GeometrySource(key), PixelSource(key, pixelFile)) {}

Program& ProgramCache::Use(const ProgramKey& key) {
  if (!inUse_ || inUse_->key != key) {
    inUse_ = &FindOrBuild(key);
    inUse_->program.Use();
  }
  return inUse_->program;
}

ProgramCache::Entry& ProgramCache::FindOrBuild(const ProgramKey& key) {
  for (Entry& entry : programs_) {
    if (entry.key == key) return entry;
  }
  ++buildCount_;
  return programs_.emplace_back(key, FileOf(key.vertexShader), FileOf(key.pixelShader));
}

ShaderHandle ProgramCache::CreateShader(ShaderKind kind, std::string text, std::string& error) {
  const ShaderHandle shader = ++lastHandle_;
  files_[shader] = std::move(text);
  ProgramKey trial;
  (kind == ShaderKind::Vertex ? trial.vertexShader : trial.pixelShader) = shader;
  // Building a trial program with an otherwise default key checks the text. The message is copied,
  // since DeleteShader destroys the program that holds it.
  error = Use(trial).Error();
  if (error.empty()) return shader;
  DeleteShader(shader);
  return 0;
}

void ProgramCache::DeleteShader(ShaderHandle shader) {
  if (files_.erase(shader) == 0) return;
  // It may point to an entry that is about to go. Clearing it also makes the next Use bind its
  // program again.
  inUse_ = nullptr;
  std::erase_if(programs_, [shader](const Entry& entry) {
    return entry.key.vertexShader == shader || entry.key.pixelShader == shader;
  });
}

std::string_view ProgramCache::FileOf(ShaderHandle shader) const {
  const auto found = files_.find(shader);
  // A shader that was deleted while still set does nothing.
  return found == files_.end() ? std::string_view("void main() {}") : found->second;
}

}  // namespace platform
