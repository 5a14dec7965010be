#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/tables/source_file.h"

class Database;

// Every text of the game, by name, in each language. docs/content.md describes the files.
class TextCatalog {
 public:
  // Proper names, and the forms of names such as a race's title, are the same in every language.
  enum class Kind { Plain, Formatted, ProperName, FormattedName };
  static bool IsFormatted(Kind kind) { return kind == Kind::Formatted || kind == Kind::FormattedName; }
  static bool IsTranslated(Kind kind) { return kind == Kind::Plain || kind == Kind::Formatted; }

  struct Text {
    std::string name;
    Kind kind = Kind::Plain;
    int id = 0;
    bool hasFixedId = false;
    std::string english;
    std::map<std::string, std::string> translations;
  };

  // The language whose file lists the texts, and which stands in where a translation is missing.
  static constexpr char kMasterLanguage[] = "English";

  TextCatalog() = default;
  // Reads <language>.txt for each language in the folder.
  explicit TextCatalog(const std::string& folder);

  const std::vector<Text>& Texts() const { return texts_; }
  // Saves hold text ids, so tables may only name texts whose ids never change.
  std::optional<int> FindFixedId(const std::string& name) const;

  // Adds the two text tables, with a column for each language.
  void AddTables(Database& database) const;
  // A script that declares each id as kText<name> or kFormat<name>.
  std::string ScriptConstants() const;

 private:
  void ReadMaster(const std::string& file);
  void ReadTranslation(const std::string& file, const std::string& language);

  std::vector<std::string> languages_;
  std::vector<Text> texts_;
  std::map<std::string, size_t> indexByName_;
};
