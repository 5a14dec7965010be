#include "platform/device/program_cache.h"

#include <utility>

namespace platform {

Program& ProgramCache::Use(const ProgramKey& key) {
  if (inUse_ && inUse_->first == key) return inUse_->second;
  auto found = programs_.find(key);
  if (found == programs_.end()) {
    ++buildCount_;
    found =
        programs_
            .try_emplace(key, VertexSource(key, FileOf(key.vertexShader)), PixelSource(key, FileOf(key.pixelShader)))
            .first;
  }
  inUse_ = &*found;
  inUse_->second.Use();
  return inUse_->second;
}

ShaderHandle ProgramCache::CreateShader(ShaderKind kind, std::string text, std::string& error) {
  const ShaderHandle shader = ++lastHandle_;
  files_[shader] = std::move(text);
  ProgramKey trial;
  (kind == ShaderKind::Vertex ? trial.vertexShader : trial.pixelShader) = shader;
  error = Use(trial).Error();
  if (error.empty()) return shader;
  DeleteShader(shader);
  return 0;
}

void ProgramCache::DeleteShader(ShaderHandle shader) {
  if (files_.erase(shader) == 0) return;
  inUse_ = nullptr;
  std::erase_if(programs_, [shader](const auto& entry) {
    return entry.first.vertexShader == shader || entry.first.pixelShader == shader;
  });
}

std::string_view ProgramCache::FileOf(ShaderHandle shader) const {
  const auto found = files_.find(shader);
  // A shader that was deleted while still set does nothing.
  return found == files_.end() ? std::string_view("void main() {}") : found->second;
}

}  // namespace platform
