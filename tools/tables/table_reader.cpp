/*
 * Fills a database from .tbl files. The lines of a file are first joined where they continue, then
 * a "[Table]" heading opens a Section on a new or existing table. The section takes its first line
 * as the header and each later one as a row pattern, which may expand into several rows. Because
 * existing tables, columns and rows are reused, a later section or file can extend or override an
 * earlier one, and the order of reading matters.
 */
#include "tools/tables/table_reader.h"

#include <set>

#include "database/cell_cursor.h"
#include "database/database.h"
#include "platform/files.h"
#include "tools/tables/text_catalog.h"

namespace {

// A line that ends in a bar goes on in the next.
std::vector<SourceLine> JoinContinuedLines(std::vector<SourceLine> lines) {
  std::vector<SourceLine> joined;
  for (SourceLine& line : lines) {
    // The joined line keeps the number of its first part, which is the one an error reports. A row
    // cannot end in a bar to leave its last cell empty: the next line would be drawn into it, even
    // a heading.
    if (!joined.empty() && joined.back().text.ends_with('|')) {
      joined.back().text += line.text;
    } else {
      joined.push_back(std::move(line));
    }
  }
  return joined;
}

// "{a,b}{c,d}" stands for ac, ad, bc and bd.
std::vector<std::string> ExpandChoices(const SourceLine& line, const std::string& text) {
  const size_t open = text.find('{');
  if (open == std::string::npos) return {text};
  const size_t close = text.find('}', open);
  if (close == std::string::npos) line.Fail("a { is not closed");
  // The rest of the text is expanded first, then each choice is put before each ending, so the
  // first group varies slowest. Groups do not nest, as the first } closes the group.
  const std::vector<std::string> endings = ExpandChoices(line, text.substr(close + 1));
  std::vector<std::string> rows;
  for (const std::string& choice : Split(std::string_view(text).substr(open + 1, close - open - 1), ',')) {
    for (const std::string& ending : endings) rows.push_back(text.substr(0, open).append(choice).append(ending));
  }
  return rows;
}

ColumnType ParseType(const SourceLine& line, const std::string& name) {
  if (name == "int") return ColumnType::Int;
  if (name == "float") return ColumnType::Float;
  if (name == "string") return ColumnType::String;
  if (name == "ints") return ColumnType::IntList;
  if (name == "floats") return ColumnType::FloatList;
  line.Fail("no such type: " + name);
}

// The lines under one heading: a header, then rows.
class Section {
 public:
  Section(Table& table, const TextCatalog& texts) : table_(table), texts_(texts) {}

  void Read(const SourceLine& line) {
    if (columns_.empty()) return ReadHeader(line);
    // Choices are expanded before the row is cut into cells, so a choice may itself contain bars.
    // "+ | {a,b}{c,d}" makes four rows with a new key each, in the order ac, ad, bc, bd. With a
    // written key, the second row would fail as a duplicate.
    for (const std::string& row : ExpandChoices(line, line.text)) ReadRow(line, Split(row, '|'));
  }

 private:
  void ReadHeader(const SourceLine& line) {
    for (const std::string& cell : Split(line.text, '|')) {
      const std::vector<std::string> nameAndType = Split(cell, ':');
      const std::string& name = nameAndType.front();
      const bool exists = table_.GetColumnIndex(name) >= 0;
      // "name:type" adds a column, while a bare name refers to one the table already has. A
      // section that reopens a table lists just the columns it fills.
      if (nameAndType.size() > 1) {
        if (exists) line.Fail(name + " already has a type");
        table_.AddColumn(name, ParseType(line, nameAndType.back()));
      } else if (!exists) {
        line.Fail("no such column: " + name);
      }
      columns_.push_back(table_.GetColumn(table_.GetColumnIndex(name)));
    }
    // ReadRow takes the first cell as the key without looking at the column, so the header has to
    // guarantee this.
    const Column& first = *columns_.front();
    if (!first.IsKeyColumn() || first.GetType() != ColumnType::Int) line.Fail("the first column must be the int key");
  }

  void ReadRow(const SourceLine& line, const std::vector<std::string>& cells) {
    if (cells.size() != columns_.size()) {
      line.Fail(std::to_string(cells.size()) + " cells under " + std::to_string(columns_.size()) + " columns");
    }
    // "+" takes the key after the highest in the table, including rows from earlier sections and
    // files.
    const int key = cells.front() == "+" ? table_.GetHighestKey() + 1 : line.ParseInt(cells.front());
    if (key < 1) line.Fail("keys start at 1");
    if (key > kMaxKey) line.Fail("keys end at " + std::to_string(kMaxKey));
    // The set belongs to one section. A repeated key within it is a mistake, but a later section
    // may name the key again to change that row.
    if (!keys_.insert(key).second) line.Fail("key " + cells.front() + " is given twice");
    int row = table_.GetIndexFromKey(key);
    if (row < 0) row = table_.AddRow(key);
    for (size_t i = 1; i < cells.size(); ++i) {
      // An empty cell is not written, so a row that already existed keeps its value there.
      if (!cells[i].empty()) WriteCell(line, cells[i], *columns_[i], row);
    }
  }

  void WriteCell(const SourceLine& line, const std::string& cell, Column& column, int row) const {
    const ColumnType type = column.GetType();
    if (type == ColumnType::String) return column.SetString(row, cell);
    if (type == ColumnType::Float) return column.SetFloat(row, line.ParseFloat(cell));
    if (type == ColumnType::Int) return column.SetInt(row, ParseIntOrText(line, cell));

    const std::vector<std::string> elements = Split(cell, ',');
    // The list gets its size before its elements are set by index. An empty element, as in "1,,2",
    // is refused when it is parsed.
    column.SetListSize(row, static_cast<int>(elements.size()));
    for (int i = 0; IsIndexOf(i, elements); ++i) {
      if (type == ColumnType::IntList) {
        column.SetListIntData(row, i, ParseIntOrText(line, elements[i]));
      } else {
        column.SetListFloatData(row, i, line.ParseFloat(elements[i]));
      }
    }
  }

  // "@Name" stands for the id of that text, both in an int cell and as an element of an int list.
  // An unknown name and a text without a fixed id fail alike.
  int ParseIntOrText(const SourceLine& line, const std::string& cell) const {
    if (!cell.starts_with('@')) return line.ParseInt(cell);
    const std::optional<int> id = texts_.FindFixedId(cell.substr(1));
    if (!id) line.Fail(cell + " is not a text with a fixed id");
    return *id;
  }

  Table& table_;
  const TextCatalog& texts_;
  std::vector<Column*> columns_;
  std::set<int> keys_;
};

}  // namespace

void ReadTableFile(const std::string& file, const TextCatalog& texts, Database& database) {
  std::optional<Section> section;
  for (const SourceLine& line : JoinContinuedLines(ReadSourceLines(file))) {
    if (const std::string_view name = line.Heading(); !name.empty()) {
      Table* table = database.FindTable(name);
      // Replacing the section forgets the columns and keys of the last one, so each heading needs
      // a header line of its own, even for a table seen before.
      section.emplace(table ? *table : database.AddTable(name), texts);
    } else if (section) {
      section->Read(line);
    } else {
      line.Fail("expected [Table]");
    }
  }
}

void ReadTableFolder(const std::string& folder, const TextCatalog& texts, Database& database) {
  const std::string prefix = folder + '/';
  // A bare column name works only if the file that declares the column sorts before this one, or
  // its folder was read earlier.
  for (const std::string& file : platform::FindFiles(prefix + "*.tbl")) ReadTableFile(prefix + file, texts, database);
}
