/*
 * Writes a database out as a small set of linked HTML pages. HTMLDebugPrint writes the two fixed
 * pages, then gives each table a page of its own and gathers a link to it for the menu, which is
 * written last because it needs every page name. Table names, column names and string cells pass
 * through Escape before they enter a page, while PageNames turns table names into file names.
 */
#include <algorithm>
#include <set>

#include "core/log.h"
#include "core/paths.h"
#include "core/stream.h"
#include "database/database_interface.h"
#include "platform/text.h"

namespace {

// The frame called main is where the menu's links open, so its name has to match the TARGET that
// HTMLDebugPrint writes.
constexpr char kIndexPage[] =
    "<HTML><FRAMESET COLS='300,*'><FRAME NAME='menu' SRC='menu.html' SCROLLING='AUTO' FRAMEBORDER=1>"
    "<FRAME NAME='main' SRC='main.html'FRAMEBORDER=1></FRAMESET><NOFRAMES>"
    "<BODY>This page uses frames but your browser does not support them.</BODY></NOFRAMES></HTML>";
constexpr char kMainPage[] =
    "<HTML><HEAD><LINK REL='stylesheet' TYPE='text/css' HREF='./web/css/styles.css'></HEAD><BODY BGCOLOR='#9DAEE8'>"
    "</BODY><H3>Please select a database ;o)</H3></HTML>";
constexpr char kPageHead[] = "<HTML><HEAD><LINK REL='stylesheet' TYPE='text/css' HREF='./web/css/styles.css'></HEAD>\n";
constexpr char kFrameTop[] =
    "<BODY BGCOLOR='#9DAEE8'></BODY><TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH='100%'><TR>"
    "<TD WIDTH=11 HEIGHT=11><IMG SRC='./web/hg.gif' WIDTH='11' HEIGHT='11' BORDER=0 ALIGN='absmiddle'></TD>"
    "<TD BACKGROUND='./web/hc.gif' ALIGN='center' WIDTH='100%'><IMG SRC='vide.gif' BORDER=0 WIDTH=1 HEIGHT=1></TD>"
    "<TD WIDTH=11 HEIGHT=11><IMG SRC='./web/hd.gif' WIDTH='11' HEIGHT='11' BORDER=0 ALIGN='absmiddle'></TD></TR>"
    "<TR VALIGN=top BGCOLOR='#B8C8FE'><TD BACKGROUND='./web/gc.gif' WIDTH=11>"
    "<IMG SRC='vide.gif' WIDTH='1' HEIGHT='1' BORDER=0 ALIGN='absmiddle'></TD><TD BGCOLOR='#B8C8FE'>\n";
constexpr char kFrameBottom[] =
    "<TD BACKGROUND='./web/dc.gif' WIDTH=11>"
    "<IMG SRC='./web/vide.gif' WIDTH='1' HEIGHT='1' BORDER=0 ALIGN='absmiddle'></TD></TR><TR VALIGN=top>"
    "<TD WIDTH=11 HEIGHT=18><IMG SRC='./web/bg.gif' WIDTH='11' HEIGHT='18' BORDER=0 ALIGN='absmiddle'></TD>"
    "<TD BACKGROUND='./web/bc.gif'><IMG SRC='./web/vide.gif' BORDER=0 WIDTH=1 HEIGHT=1></TD><TD WIDTH=11 HEIGHT=18>"
    "<IMG SRC='./web/bd.gif' WIDTH='11' HEIGHT='18' BORDER=0 ALIGN='absmiddle'></TD></TR></TABLE></BODY></HTML>\n";
constexpr char kTableStart[] =
    "<TABLE BORDER='1' BORDERCOLOR='#000000' BGCOLOR='#9DAEE8' CELLPADDING='5' CELLSPACING='0' WIDTH='100%'>\n";
constexpr char kRowSeparator[] = "</TR><TR>\n";
constexpr char kTableEnd[] = "</TR></TABLE>\n";

constexpr int kMaxListElements = 16;

// Quotes are replaced as well as angle brackets because names also go inside single-quoted
// attributes. Each source character is looked at once, so the ampersand of an entity just added is
// not escaped again: "a<b" gives "a&lt;b".
std::string Escape(std::string_view text) {
  std::string escaped;
  for (const char character : text) {
    switch (character) {
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '&': escaped += "&amp;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += character;
    }
  }
  return escaped;
}

// Names each table's page after it, but with nothing that means something in a path or a link, and never twice alike.
class PageNames {
 public:
  // Names are compared in lower case, so two that differ only in case still get separate files
  // where the file system ignores case. "Horses" followed by "horses" gives "Horses.html" and
  // "horses_.html".
  std::string Take(std::string name) {
    // The parameter is unsigned so that bytes above 127 do not count as negative, which would make
    // them control characters and replace them.
    const auto isSpecial = [](unsigned char c) {
      return c < ' ' || std::string_view(R"(/\:*?"'<>|&#%)").find(c) != std::string_view::npos;
    };
    std::replace_if(name.begin(), name.end(), isSpecial, '_');
    while (!taken_.insert(platform::ToLower(name)).second) name += '_';
    return name + ".html";
  }

 private:
  // The fixed pages hold their names from the start, so a table called "Menu" gets "Menu_.html"
  // and is not overwritten by the menu.
  std::set<std::string> taken_ = {"index", "main", "menu"};
};

// Joins the elements with commas and stops after kMaxListElements, so a list of 20 shows its first
// 16 and then ",...". An empty list gives empty text.
template <typename Formatter>
std::string ListText(int size, Formatter formatElement) {
  std::string text;
  for (int i = 0; i < std::min(size, kMaxListElements); ++i) text += (i > 0 ? "," : "") + formatElement(i);
  return size >= kMaxListElements ? text + ",..." : text;
}

// Only strings need escaping, since the number formats produce no markup characters. What is left
// after the four tests is treated as a float list, which relies on TableHtml passing only types
// that hold cells. Float lists stand in parentheses, as in "(0.5,1)", and int lists do not.
std::string CellText(ColumnType type, const CellCursor& cell) {
  if (type == ColumnType::Int) return FormatText("%i", cell.GetInt());
  if (type == ColumnType::Float) return FormatText("%f", cell.GetFloat());
  if (type == ColumnType::String) return Escape(cell.GetString());
  if (type == ColumnType::IntList) {
    return ListText(cell.GetListSize(), [&](int i) { return FormatText("%i", cell.GetListIntData(i)); });
  }
  return '(' + ListText(cell.GetListSize(), [&](int i) { return FormatText("%g", cell.GetListFloatData(i)); }) + ')';
}

std::string TableHtml(const TableInterface& table) {
  const std::string name = Escape(table.GetName());
  std::string html = "<A CLASS='titre' NAME='" + name + "'>&nbsp;&nbsp; " + name + " &nbsp;&nbsp;</A>";
  html += "<HR COLOR='5A6BA5' NOSHADE>\n";
  html += kTableStart;
  for (int column = 0; column < table.GetNumColumns(); ++column) {
    html += "<TD ALIGN='CENTER' BGCOLOR='#7B8FD6'><B>&nbsp;&nbsp; " + Escape(table.GetColumnName(column)) +
            " &nbsp;&nbsp;</B></TD>\n";
  }
  html += kRowSeparator;
  for (int row = 0; row < table.GetNumRows(); ++row) {
    for (int column = 0; column < table.GetNumColumns(); ++column) {
      const ColumnType type = table.GetColumnType(column);
      if (!HoldsCells(type)) continue;
      html += "<TD ALIGN='CENTER'>" + CellText(type, table.GetCellFromIndex(column, row)) + "</TD>\n";
    }
    // Closes this row and opens the next, so after the last row one is still open for kTableEnd to
    // close.
    html += kRowSeparator;
  }
  return html + kTableEnd;
}

// kFrameTop ends inside an open table cell, which the body fills. The inner parentheses make a
// std::string first; without them two character arrays would be added, which does not compile.
std::string Framed(const std::string& body) { return kPageHead + (kFrameTop + body) + kFrameBottom; }

// A page that cannot be written is left out.
void WritePage(std::string_view directory, std::string_view name, std::string_view html) {
  Stream file;
  if (file.Open(name, StreamMode::WriteText, StreamLocation::BaseDirectory, directory)) file.Write(AsBytes(html));
}

}  // namespace

// The result is that of ChangeToBaseDirectory alone, so a page that was left out does not show in
// it.
bool DatabaseInterface::HTMLDebugPrint(std::string_view directory) const {
  LogPrintf("DebugHtmlPrint on database :%s.\n", name_.c_str());
  MakeDirectory(directory, PathOrigin::BaseDirectory);
  WritePage(directory, "index.html", kIndexPage);
  WritePage(directory, "main.html", kMainPage);

  PageNames pageNames;
  std::string menu;
  for (int index = 0; index < GetNumTables(); ++index) {
    const TableInterface& table = *GetTable(index);
    // Taken once per table and used for both the link and the file, because a second Take of the
    // same name would give a different one.
    const std::string page = pageNames.Take(table.GetName());
    menu += "<A HREF='" + page + "' TARGET='main'>" + Escape(table.GetName()) + "</A><BR>\n";
    WritePage(directory, page, Framed(TableHtml(table)));
  }
  WritePage(directory, "menu.html", Framed(menu));
  return ChangeToBaseDirectory();
}
