/*
 * Reads the texts of the game and gives them out as ids, database tables and script constants. The
 * master file is read first and decides the names, kinds and ids. The translations are then
 * matched to it by name and checked for the same variables. After construction the catalog no
 * longer changes: table files look up fixed ids in it, AddTables writes the texts by language, and
 * ScriptConstants writes the ids, so the databases and scripts agree.
 */
#include "tools/tables/text_catalog.h"

#include <algorithm>
#include <set>

#include "database/cell_cursor.h"
#include "database/database.h"
#include "platform/files.h"
#include "script/natives/environment_lib.h"

namespace {

using Kind = TextCatalog::Kind;

// These two names serve both as headings in the master file and as names of the tables in the
// database.
constexpr char kPlainTable[] = "Local_Strings";
constexpr char kFormattedTable[] = "Formated_Strings";
constexpr int kFirstFreeId = 3000;

// "Name = text" or "Name 123 = text".
struct Entry {
  std::string name;
  std::optional<int> id;
  std::string text;
};

// Only the first = separates, so the text may contain more of them. Name and number must be one
// space apart, as a second space makes a third, empty piece. The name is limited to letters and
// digits because it becomes part of a script identifier.
Entry ParseEntry(const SourceLine& line) {
  const std::string_view source = line.text;
  const size_t equals = source.find('=');
  const std::vector<std::string> label = Split(Trim(source.substr(0, equals)), ' ');
  const bool isName = !label[0].empty() && std::ranges::all_of(label[0], [](uint8_t c) { return std::isalnum(c); });
  if (equals == std::string_view::npos || label.size() > 2 || !isName) line.Fail("expected 'Name = text'");

  Entry entry{label[0], std::nullopt, std::string(Trim(source.substr(equals + 1)))};
  if (label.size() == 2) entry.id = line.ParseInt(label[1]);
  // The source writes a line break as a backslash and an n, since an entry is a single line.
  for (size_t at = 0; (at = entry.text.find("\\n", at)) != std::string::npos;) entry.text.replace(at, 2, "\n");
  return entry;
}

Kind ParseKind(const SourceLine& line) {
  if (line.Heading() == kPlainTable) return Kind::Plain;
  if (line.Heading() == kFormattedTable) return Kind::Formatted;
  if (line.Heading() == "Names") return Kind::ProperName;
  if (line.Heading() == "Formated_Names") return Kind::FormattedName;
  line.Fail("no such kind of text");
}

// Collects each variable with its $. Being a set, it lets a translation reorder or repeat
// variables, but not drop or add one. For a variable at the very end of the text, end is npos,
// which takes the rest and stops the loop.
std::set<std::string> VariablesOf(std::string_view text) {
  std::set<std::string> names;
  for (size_t at = 0; (at = text.find('$', at)) != std::string_view::npos;) {
    const size_t end = text.find_first_not_of(EnvironmentLib::kNameCharacters, at + 1);
    names.emplace(text.substr(at, end - at));
    at = end;
  }
  return names;
}

}  // namespace

TextCatalog::TextCatalog(const std::string& folder) {
  const std::string prefix = folder + '/';
  ReadMaster(prefix + kMasterLanguage + ".txt");
  for (const std::string& file : platform::FindFiles(prefix + "*.txt")) {
    // The master language is listed too, so that it gets a column, but its file is not read a
    // second time.
    languages_.push_back(file.substr(0, file.rfind('.')));
    if (languages_.back() != kMasterLanguage) ReadTranslation(prefix + file, languages_.back());
  }
}

void TextCatalog::ReadMaster(const std::string& file) {
  Kind kind = Kind::Plain;
  int nextFreeId = kFirstFreeId;
  // Plain and formatted texts go into separate tables, so the same fixed id may occur once in
  // each. Proper names share the ids of the plain ones.
  std::set<std::pair<bool, int>> takenIds;
  for (const SourceLine& line : ReadSourceLines(file)) {
    if (!line.Heading().empty()) {
      kind = ParseKind(line);
      continue;
    }
    const Entry entry = ParseEntry(line);
    if (entry.id && (*entry.id < 1 || *entry.id >= kFirstFreeId)) line.Fail("a fixed id lies between 1 and 2999");
    // Free ids follow the order of the file and use one counter for both tables: the first two
    // texts without a number get 3000 and 3001, whatever their kinds. Inserting a text shifts
    // those after it.
    const int id = entry.id ? *entry.id : nextFreeId++;
    if (!takenIds.emplace(IsFormatted(kind), id).second) line.Fail("this id is taken");
    // The index is the place the text is about to take, so this has to come before push_back. A
    // name must be unique across the kinds.
    if (!indexByName_.emplace(entry.name, texts_.size()).second) line.Fail("there is another " + entry.name);
    texts_.push_back({entry.name, kind, id, entry.id.has_value(), entry.text});
  }
}

void TextCatalog::ReadTranslation(const std::string& file, const std::string& language) {
  for (const SourceLine& line : ReadSourceLines(file)) {
    const Entry entry = ParseEntry(line);
    const auto found = indexByName_.find(entry.name);
    if (found == indexByName_.end()) line.Fail("there is no " + entry.name + " in " + kMasterLanguage);
    Text& text = texts_[found->second];
    if (VariablesOf(entry.text) != VariablesOf(text.english)) line.Fail("the variables differ from the original's");
    if (!text.translations.emplace(language, entry.text).second) line.Fail("there is another " + entry.name);
  }
}

std::optional<int> TextCatalog::FindFixedId(const std::string& name) const {
  const auto found = indexByName_.find(name);
  if (found == indexByName_.end() || !texts_[found->second].hasFixedId) return std::nullopt;
  return texts_[found->second].id;
}

void TextCatalog::AddTables(Database& database) const {
  for (const bool formatted : {false, true}) {
    Table& table = database.AddTable(formatted ? kFormattedTable : kPlainTable);
    table.AddColumn("ID", ColumnType::Int);
    for (const std::string& language : languages_) table.AddColumn(language, ColumnType::String);

    for (const Text& text : texts_) {
      if (IsFormatted(text.kind) != formatted) continue;
      const int row = table.AddRow(text.id);
      for (const std::string& language : languages_) {
        const auto translation = text.translations.find(language);
        // The master language also takes its text from here, since it never has an entry among the
        // translations.
        table.GetCellFromIndex(table.GetColumnIndex(language), row)
            .SetString(translation != text.translations.end() ? translation->second : text.english);
      }
    }
  }
}

// A plain text Start with id 3000 becomes "var i32x kTextStart = 3000;".
std::string TextCatalog::ScriptConstants() const {
  std::string script = "// Made by the content builder from content/texts.\n";
  for (const Text& text : texts_) {
    script += IsFormatted(text.kind) ? "var i32x kFormat" : "var i32x kText";
    script += text.name + " = " + std::to_string(text.id) + ";\n";
  }
  return script;
}
