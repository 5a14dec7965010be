#include "core/log.h"
#include "tools/courses/course_layout.h"
#include "tools/courses/course_spline.h"
#include "tools/mesh/scene_writer.h"

// Writes the spline of every course in a list, below the working directory.
int main(int argc, char** argv) {
  SetLogLevel(kLogEverything);
  if (argc != 2) {
    LogPrintf("Usage: build_courses COURSE_LIST\n");
    return 2;
  }
  const std::optional<std::vector<Course>> courses = ReadCourses(argv[1]);
  if (!courses) return 1;
  for (const Course& course : *courses) {
    MshScene scene;
    scene.path = BuildCourseSpline(CourseLayout(course));
    if (!WriteScene(scene, "msh/hippo/splines/" + course.name + ".msh")) return 1;
  }
  return 0;
}
