#pragma once

#include "scene/path.h"

class CourseLayout;

// The track as a race needs it: curve A on the right and B on the left, lap after lap, from before the start of the
// longest race to well past the finish. It ends where it began, so a horse that runs off its end is seen to run on.
MshPath BuildCourseSpline(const CourseLayout& layout);
