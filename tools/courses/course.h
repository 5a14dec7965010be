#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The side on which the rail is, and so the way in which every bend turns.
enum class Hand { Left, Right };
// The numbers are those of Pistes.eSurface.
enum class CourseSurface { Turf = 1, Sand = 2, Cinder = 3 };
enum class CourseSetting { Farmland, Forest, Lakeside, Seaside, Mountains, Moorland, Desert, City };

// A circle that the inside rail goes round. Metres.
struct Bend {
  float x = 0;
  float z = 0;
  float radius = 0;
};

// The few parameters from which a racecourse is built.
struct Course {
  std::string name;
  Hand hand = Hand::Right;
  CourseSurface surface = CourseSurface::Turf;
  CourseSetting setting = CourseSetting::Farmland;
  // From the end of the last bend to the finish.
  float runIn = 0;
  // In running order.
  std::vector<Bend> bends;
};

// Reads a list such as content/courses.txt. Nothing, and a log line, when a line describes no course to race on.
std::optional<std::vector<Course>> ParseCourses(std::string_view text);
std::optional<std::vector<Course>> ReadCourses(std::string_view fileName);
