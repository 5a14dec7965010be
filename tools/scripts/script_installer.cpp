/*
 * Converts a tree of .znd scripts from UTF-8 to the game's text encoding, then compiles the copies
 * once as a test. The first script that cannot be converted or written ends the run, and the
 * copies made before it stay in place.
 */
#include "tools/scripts/script_installer.h"

#include <filesystem>

#include "core/bytes.h"
#include "core/log.h"
#include "platform/files.h"
#include "platform/text.h"
#include "script/parser.h"

namespace {

namespace fs = std::filesystem;

constexpr char kCompiledProgram[] = "Vantrel.zxe";

bool CopyAsGameText(const fs::path& from, const fs::path& to) {
  const std::optional<Bytes> utf8 = platform::ReadFile(from.string());
  const std::optional<std::string> text = utf8 ? platform::ToGameText(AsText(*utf8)) : std::nullopt;
  if (!text) {
    LogPrintf("%s: cannot be read as characters of Windows-1252\n", from.c_str());
    return false;
  }
  fs::create_directories(to.parent_path());
  // An unchanged file is not written again. An optional without a value never equals the bytes, so
  // a target that cannot be read goes on to be written.
  if (platform::ReadFile(to.string()) == Bytes(text->begin(), text->end())) return true;
  if (platform::WriteFile(to.string(), AsBytes(*text))) return true;
  LogPrintf("%s: cannot be written\n", to.c_str());
  return false;
}

}  // namespace

bool InstallScripts(const std::string& sourceFolder) {
  // Goes first, so that a run that fails halfway leaves no program older than the scripts.
  platform::RemoveFile(kCompiledProgram);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sourceFolder)) {
    if (entry.path().extension() != ".znd") continue;
    if (!CopyAsGameText(entry.path(), "scripts" / entry.path().lexically_relative(sourceFolder))) return false;
  }
  const bool compiles = VM_CParser("scripts/game.znd", kCompiledProgram).IsLoaded();
  platform::RemoveFile(kCompiledProgram);
  return compiles;
}
