/*
 * Turns icons written as short strings of path commands into square white pictures. AllIcons hands
 * out the table, whose order numbers the icons both on the packed sheets and in the script
 * constants. PaintIcon takes one entry, has ParseWithCircles read each of its three strings,
 * scales the results from the grid to the wanted size, and makes the cuts last. Nothing is kept
 * between calls.
 */
#include "tools/menus/icons.h"

#include <sstream>
#include <string>

#include "tools/menus/palette.h"

namespace {

// A float, so that dividing a whole size by it keeps the fraction: 31 pixels give a scale of about
// 1.29, where whole numbers would give 1.
constexpr float kGrid = 24;
// In grid units, like the paths. A line reaches 1.1 to either side of its path, so a path nearer
// than that to the grid's edge has its line cut off.
constexpr float kPenWidth = 2.2f;
// Also in grid units: 3.6 pixels at a size of 48, but only 1.2 at 16.
constexpr float kCutWidth = 1.8f;

// The block from 7 to 18 fills the gaps between the three circles. The cloud ends at y = 15, which
// keeps it clear of the slanting strokes that start at 18.5.
constexpr char kRainCloud[] = "M7 8 H18 V15 H7 Z O6.5 11 4 O12 7.5 5.5 O18 11 4";
// Reaches from 1.5 to 22.5. The icons that share it differ only in what is cut out of it.
constexpr char kDisc[] = "O12 12 10.5";

// An icon's area number is its position here, counted from 1. An entry put in the middle moves the
// numbers of those after it, so sheets and script constants have to be written again together. A
// name ends a script constant, as in kIconHorse, so it must be unique and fit an identifier.
constexpr Icon kIcons[] = {
    {"Horse",
     "M8 22.5 C8 18 11 16.5 11.5 12.5 C10 13.5 8.5 13.2 7.5 13.8 L5.5 15.6 C4 16.4 1.6 14.8 2 13 L7 5.5 L7.4 1.2 L10.2 "
     "3.8 "
     "C18 3 22 11 21.5 22.5 Z",
     "", "M8.8 7.8 L8.9 7.8"},
    {"Horseshoe",
     "M7 2 H10 C6 10 7 17.5 12 17.5 C17 17.5 18 10 14 2 H20.5 V4.5 H19.6 C24 14 20 22.5 12 22.5 C4 22.5 0 14 "
     "4.4 4.5 H3.5 V2 Z",
     "", "M5 10 V10.1 M6 16.5 V16.6 M19 10 V10.1 M18 16.5 V16.6"},
    {"Jockey", "M2 16 C1 2 18 2 18 14 L23.5 17.5 Q20 20 15 18 Q8 19.5 2 16 Z O9.5 5.2 1.6", "",
     "M9.5 7.5 Q13 10 13.5 16"},
    {"Staff", "O8.5 7.5 4 O17.5 8.5 3 M1 21 C1 10.5 16 10.5 16 21 Z M16 13.4 Q23 13 23 21 H18 Q18 16 16 13.4 Z"},
    {"Person", "O12 7 4.6 M3.5 22 C3.5 10.5 20.5 10.5 20.5 22 Z"},
    {"Home", "M12 2 L23 12 H20 V21 H14.5 V14.5 H9.5 V21 H4 V12 H1 Z"},
    {"Building", "M12 2 L19.5 5.5 L22.5 12 V21 H1.5 V12 L4.5 5.5 Z", "",
     "M7.5 21 V12 H16.5 V21 M8 12.5 L16 21 M16 12.5 L8 21"},
    {"Hammer", "M9 3 L15 2.5 L23 11 L18.5 15 L15.5 11 Z M12 8.5 L15 11.5 L4.5 22 L1.5 19 Z"},
    {"Money", kDisc, "", "M16 7.6 C7 3.5 7 20.5 16 16.4 M6.5 10.6 H13.5 M6.5 13.6 H13"},
    {"Chart", "", "M3 3 V21 H22 M7 16 L11.5 10 L15 13.5 L21 5.5"},
    {"Bank",
     "M12 1.5 L22.5 7 V9 H1.5 V7 Z M1.5 19.5 H22.5 V22.5 H1.5 Z M3.8 10.5 H6.8 V18 H3.8 Z M10.5 10.5 H13.5 V18 H10.5 Z "
     "M17.2 10.5 H20.2 V18 H17.2 Z"},
    {"Calendar", "M3 5 H21 V10 H3 Z M6.5 12.5 H10.5 V16.5 H6.5 Z", "M3 5 H21 V21 H3 Z M8 2 V5 M16 2 V5"},
    {"Clock", "", "M12 6.5 V12 L16 14.5 O12 12 9.6"},
    {"Stopwatch", "", "M12 14 L15 10 M9.5 2 H14.5 M12 2 V5.5 M18.5 7.5 L20 6 O12 14 8.2"},
    {"Trophy", "M6 2 H18 C18 11 16.5 13.5 13.4 15 V19 H17 V22.5 H7 V19 H10.6 V15 C7.5 13.5 6 11 6 2 Z",
     "M6 5 H2.5 Q2.5 11 8 11.5 M18 5 H21.5 Q21.5 11 16 11.5"},
    {"Medal", "O12 9 7.8 M6.5 15 L11 18 L8.5 23.5 L7 21 L4 21.5 Z M17.5 15 L20 21.5 L17 21 L15.5 23.5 L13 18 Z", "",
     "O12 9 3.8"},
    {"Flag", "M5 3.5 C11 0 14 7 21.5 3.5 V14 C14 17.5 11 10.5 5 14 Z", "M4.5 2.5 V22"},
    {"Target", "O12 12 1.8", "O12 12 9.8 O12 12 5.3"},
    {"Star", "M12 1.5 L15.2 8.5 L23 9.4 L17.2 14.6 L18.8 22.2 L12 18.4 L5.2 22.2 L6.8 14.6 L1 9.4 L8.8 8.5 Z"},
    {"Tick", "M2.5 13 L5 10.5 L9.5 15 L19.5 4.5 L22 7 L9.5 20 Z"},
    {"Cross", "M3.5 6 L6 3.5 L20.5 18 L18 20.5 Z M18 3.5 L20.5 6 L6 20.5 L3.5 18 Z"},
    {"Plus", "M4.5 10.5 H19.5 V13.5 H4.5 Z M10.5 4.5 H13.5 V19.5 H10.5 Z"},
    {"Minus", "M4.5 10.5 H19.5 V13.5 H4.5 Z"},
    {"Left", "M16.5 4.5 V19.5 L6 12 Z"},
    {"Right", "M7.5 4.5 L18 12 L7.5 19.5 Z"},
    {"Up", "M4.5 16.5 L12 6 L19.5 16.5 Z"},
    {"Down", "M4.5 7.5 H19.5 L12 18 Z"},
    {"Back", "M11.5 3 L13.7 5.2 L8.4 10.5 H22 V13.5 H8.4 L13.7 18.8 L11.5 21 L2.5 12 Z"},
    {"Arrow", "M12 1.5 L20 22 L12 17 L4 22 Z"},
    {"Play", "M5.5 2.5 L21.5 12 L5.5 21.5 Z"},
    {"Forward", "M2 4.5 L12.5 12 L2 19.5 Z M12.5 4.5 L23 12 L12.5 19.5 Z"},
    {"Pause", "M5 3 H10 V21 H5 Z M14 3 H19 V21 H14 Z"},
    {"Gavel", "M10 1 L16.5 7.5 L9 15 L2.5 8.5 Z M1.5 19.5 H13.5 V22.5 H1.5 Z", "M11 9.5 L21.5 20", "M7.8 3 L14.5 9.7"},
    {"Newspaper", "M6 7.5 H11.5 V13 H6 Z", "M2.5 4 H21.5 V20 H2.5 Z M14.5 8.5 H18 M14.5 12 H18 M7 16.2 H18"},
    {"Letter", "M1.5 4.5 H22.5 V19.5 H1.5 Z", "", "M1.5 5.5 L12 13.5 L22.5 5.5"},
    {"Ticket", "M1 5 H23 V9.5 C19.5 9.5 19.5 14.5 23 14.5 V19 H1 V14.5 C4.5 14.5 4.5 9.5 1 9.5 Z", "",
     "M15 7.5 V8 M15 11.7 V12.3 M15 16 V16.5"},
    {"Tag", "M2 2 H12 L23 13 L13 23 L2 12 Z", "", "O7 7 0.9"},
    {"Sun", "O12 12 5.2",
     "M12 1.8 V3.6 M12 20.4 V22.2 M1.8 12 H3.6 M20.4 12 H22.2 M4.8 4.8 L6 6 M18 18 L19.2 19.2 M4.8 19.2 L6 18 M18 6 "
     "L19.2 4.8"},
    {"Cloud", "M6 12 H18.5 V19 H6 Z O5.8 14.5 4.5 O12 10.5 6 O18.5 14.7 4.3"},
    {"Rain", kRainCloud, "M7.5 18.5 L6.3 22 M12.5 18.5 L11.3 22 M17.5 18.5 L16.3 22"},
    {"Frost", "", "M12 2 V22 M3.3 7 L20.7 17 M3.3 17 L20.7 7 M9 3.5 L12 6 L15 3.5 M9 20.5 L12 18 L15 20.5"},
    {"Wind", "",
     "M2 8 H12 C17 8 16 1 11.5 3.5 M2 12.5 H18.5 C23.5 12.5 22.5 5.5 18.5 8 M2 17 H14 C19 17 18 24 13.5 21"},
    {"Male", "", "M14 10 L21 3 M15 3 H21 V9 O9.5 14.5 6.3"},
    {"Female", "", "M12 14.5 V22.5 M8 19 H16 O12 8.3 6"},
    {"Gelding", "", "M14 10 L21 3 O9.5 14.5 6.3"},
    {"Heart", "M12 21.5 C-6 10 5 -3 12 6.5 C19 -3 30 10 12 21.5 Z"},
    {"Vet", "M8.5 2.5 H15.5 V8.5 H21.5 V15.5 H15.5 V21.5 H8.5 V15.5 H2.5 V8.5 H8.5 Z"},
    {"Feed", "M2 22 L8.5 8.5 C12 4 20 12 15.5 15.5 Z", "M16 8 L21 3 M15.5 7.5 V2.5 M16.5 8.5 H21.5", "M7 12 L9.5 14"},
    {"Saddle", "M1.5 3.5 C7 10 14 9 19 4 Q23 4 22 8.5 L17 11 C17 18 8 18 8 12 Q1.5 10.5 1.5 3.5 Z",
     "M12.5 15 V17.5 L9.8 22 H15.2 L12.5 17.5"},
    {"Whip", "M1.5 20 L7 14.5 L9.5 17 L4 22.5 Z M16 4.5 L20 1 L23 4 L19.5 8 Z", "M7 17 L19 5"},
    {"Energy", "M14.5 1 L13 9.5 H20 L9.5 23 L11 14 H4 Z"},
    {"Hurdle", "", "M4 4 V21 M20 4 V21 M1.5 8 H22.5 M1.5 14 H22.5 M9 14 L14.5 8"},
    {"Wheel", "O12 12 2.6", "M12 3 V21 M4.2 7.5 L19.8 16.5 M4.2 16.5 L19.8 7.5 O12 12 9.8"},
    {"Save", "M2.5 2.5 H17.5 L21.5 6.5 V21.5 H2.5 Z", "", "M7.5 2.5 V8 H15 V2.5 M7 21.5 V13.5 H17 V21.5"},
    {"Folder", "M1.5 4 H9 L11.5 6.5 H22.5 V20 H1.5 Z", "", "M1.5 10 H22.5"},
    {"Trash", "M5 8 H19 L17.8 22 H6.2 Z", "M4 5 H20 M10 2.6 H14", "M10 11.5 V18.5 M14 11.5 V18.5"},
    {"Gear",
     "M10 1 H14 V6 H10 Z M10 18 H14 V23 H10 Z M1 10 H6 V14 H1 Z M18 10 H23 V14 H18 Z M2.8 5.6 L5.6 2.8 L9 6.2 L6.2 9 Z "
     "M15 "
     "17.8 L17.8 15 L21.2 18.4 L18.4 21.2 Z M18.4 2.8 L21.2 5.6 L17.8 9 L15 6.2 Z M6.2 15 L9 17.8 L5.6 21.2 L2.8 18.4 "
     "Z",
     "O12 12 7.2 O12 12 5.2"},
    {"Exit", "", "M11 3 H3.5 V21 H11 M9.5 12 H21.5 M17 7.5 L21.5 12 L17 16.5"},
    {"Globe", kDisc, "", "M2 8.5 H22 M2 15.5 H22 M12 1 C5.5 7 5.5 17 12 23 C18.5 17 18.5 7 12 1"},
    {"Network", "O12 5 3.8 O4.8 18.5 3.8 O19.2 18.5 3.8", "M12 5 V13 L4.8 18.5 M12 13 L19.2 18.5"},
    {"Lock", "M4 10 H20 V22 H4 Z", "M7.5 10 V7.5 C7.5 1 16.5 1 16.5 7.5 V10", "M12 14.5 V17.5"},
    {"Eye", "M0.5 12 C6 2 18 2 23.5 12 C18 22 6 22 0.5 12 Z", "", "O12 12 4"},
    {"Camera", "M1.5 6 H16.5 V18 H1.5 Z M16 12 L22.5 6.5 V17.5 Z"},
    {"Speaker", "M2 8.5 H6.5 L12.5 3 V21 L6.5 15.5 H2 Z", "M16 8.5 Q18.5 12 16 15.5 M19 5 Q24.5 12 19 19"},
    {"Music", "O6 18.5 3.5 O17.5 16.5 3.5 M8.4 4 L20 2 V6.5 L8.4 8.5 Z", "M8.4 18 V4.5 M19.9 16 V2.5"},
    {"Info", kDisc, "", "M12 11 V17.5 O12 7 0.4"},
    {"Question", kDisc, "", "M8.6 9.2 C8.6 4.8 15.4 4.8 15.4 9.2 C15.4 11.6 12 11.4 12 14 O12 17.6 0.3"},
    {"Warning", "M12 3 L22 20.5 H2 Z", "M12 3 L22 20.5 H2 Z", "M12 8.5 V14 O12 17.8 0.3"},
    {"List", "O3.5 5.5 1.8 O3.5 12 1.8 O3.5 18.5 1.8", "M9 5.5 H21.5 M9 12 H21.5 M9 18.5 H21.5"},
    {"Pencil", "M2 22 L3.5 15.5 L17 2 L22 7 L8.5 20.5 Z", "", "M14 5 L19 10"},
    {"Disc", "O12 12 11.5"},
};

// Splits the string at each O: what stands before it goes to Path::Parse, and the three numbers
// after it become a circle. "O8.5 7.5 4 O17.5 8.5 3 M1 21 ..." falls into an empty piece, a space,
// and the outline from M on, with a circle read after each of the first two. An empty string gives
// an empty path.
Path ParseWithCircles(const std::string& commands) {
  std::istringstream input(commands);
  Path path;
  for (std::string piece; std::getline(input, piece, 'O');) {
    // A string that opens with a circle gives an empty piece here, and the blank between two
    // circles a piece of one space, so Path::Parse has to take both.
    path.Add(Path::Parse(piece));
    Point center;
    // When the string ends in path commands nothing is left to read, and the failed stream also
    // ends the loop. A circle with fewer than three numbers does the same, so whatever follows it
    // is dropped silently.
    if (float radius = 0; input >> center.x >> center.y >> radius) path.Add(Path::Circle(center, radius));
  }
  return path;
}

}  // namespace

std::span<const Icon> AllIcons() { return kIcons; }

Canvas PaintIcon(const Icon& icon, int size) {
  // Goes into the paths and the pen widths alike, so an icon keeps its proportions at every size.
  const float scale = size / kGrid;
  Canvas canvas(size, size);
  canvas.Fill(ParseWithCircles(icon.filled).Scaled(scale), kWhite);
  canvas.Stroke(ParseWithCircles(icon.stroked).Scaled(scale), kPenWidth * scale, kWhite);
  // Has to follow both the fill and the pen, as it takes away what is already there. Erase takes
  // an area, so the lines are first widened into one by Stroked.
  canvas.Erase(ParseWithCircles(icon.cut).Scaled(scale).Stroked(kCutWidth * scale));
  return canvas;
}
