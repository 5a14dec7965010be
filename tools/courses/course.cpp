/*
 * Reads racecourses from text, one to a line, with the fields in a fixed order. ParseCourses
 * splits the text, has each line parsed and lays the result out, since only the layout can tell
 * whether the bends make a lap. One bad line is logged and rejects the whole list, so a caller
 * never gets part of it.
 */
#include "tools/courses/course.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "core/bytes.h"
#include "core/log.h"
#include "platform/files.h"
#include "tools/courses/course_layout.h"

namespace {

constexpr std::array kHandNames = {"left", "right"};
constexpr std::array kSurfaceNames = {"turf", "sand", "cinder"};
constexpr std::array kSettingNames = {"farmland",  "forest",   "lakeside", "seaside",
                                      "mountains", "moorland", "desert",   "city"};

// The names are those of the enumerators from `first` on.
template <typename Enum, typename Names>
bool ReadChoice(std::istream& words, const Names& names, Enum first, Enum& choice) {
  std::string word;
  words >> word;
  const auto found = std::find(names.begin(), names.end(), word);
  if (found == names.end()) return false;
  // A name's place in the list is added to the first enumerator: "sand" is at 1 and Turf is 1,
  // which gives 2, Sand. The lists must therefore keep the enumerators' order.
  choice = static_cast<Enum>(static_cast<int>(first) + (found - names.begin()));
  return true;
}

std::optional<Course> ParseCourse(const std::string& line) {
  std::istringstream words(line);
  Course course;
  words >> course.name;
  if (!ReadChoice(words, kHandNames, Hand::Left, course.hand) ||
      !ReadChoice(words, kSurfaceNames, CourseSurface::Turf, course.surface) ||
      !ReadChoice(words, kSettingNames, CourseSetting::Farmland, course.setting) || !(words >> course.runIn)) {
    return std::nullopt;
  }
  // Blanks are skipped before the test for the end, so trailing ones do not begin another bend. A
  // bend with fewer than three numbers fails the line.
  while (!(words >> std::ws).eof()) {
    Bend& bend = course.bends.emplace_back();
    if (!(words >> bend.x >> bend.z >> bend.radius)) return std::nullopt;
  }
  return course;
}

}  // namespace

std::optional<std::vector<Course>> ParseCourses(std::string_view text) {
  std::vector<Course> courses;
  std::istringstream lines{std::string(text)};
  // Skipping white space first passes over empty lines and indentation.
  for (std::string line; std::getline(lines >> std::ws, line);) {
    if (line.starts_with('#')) continue;
    const std::optional<Course> course = ParseCourse(line);
    if (!course || !CourseLayout(*course).IsRaceable()) {
      LogPrintf("%s: %s\n", course ? "The bends and the run-in make no lap" : "Not a course", line.c_str());
      return std::nullopt;
    }
    courses.push_back(*course);
  }
  return courses;
}

std::optional<std::vector<Course>> ReadCourses(std::string_view fileName) {
  const std::optional<Bytes> contents = platform::ReadFile(fileName);
  if (contents) return ParseCourses(AsText(*contents));
  LogPrintf("Cannot read %s\n", std::string(fileName).c_str());
  return std::nullopt;
}
