/*
 * Checks the race courses in three steps: the text list that describes them, the geometry worked
 * out from a description, and the built splines and database rows that must agree with it.
 * CourseLayout is the common measure. It counts distance from the finish, whereas a spline counts
 * from its own start, so the finish distance is subtracted before the two are compared.
 */
#include <gtest/gtest.h>

#include "database/database_manager.h"
#include "scene/path_spline.h"
#include "schema/game_joins.h"
#include "tests/support/log_capture.h"
#include "tests/support/project_paths.h"
#include "tools/courses/course_layout.h"

namespace {

std::vector<Course> ShippedCourses() { return ReadCourses(SourcePath("content/courses.txt")).value(); }

MshPathSpline BuiltSpline(const std::string& fileName) {
  MshPathSpline spline;
  EXPECT_TRUE(spline.Load(fileName, GamePath("msh/hippo/splines")));
  return spline;
}

TEST(CourseList, RefusesWhatIsNoCourse) {
  const LogCapture log;
  EXPECT_EQ(ParseCourses("# a comment\n\noval right turf city 100 -200 0 90 200 0 90\n").value().size(), 1);
  // In order: an unknown surface, a bend without its radius, a single bend, a radius of only 20, a
  // run-in of 500 on a straight of 400, a bend lying wholly inside another, and a bend that dents
  // the outline. The log must quote the refused line.
  for (const char* line : {
           "oval right grass city 100  -200 0 90  200 0 90",
           "oval right turf city 100  -200 0 90  200 0",
           "circle right turf city 100  0 0 90",
           "tight right turf city 100  -200 0 20  200 0 90",
           "overrun right turf city 500  -200 0 90  200 0 90",
           "swallowed right turf city 10  0 0 200  20 0 90",
           "dented right turf city 100  -200 0 90  0 -80 90  200 0 90",
       }) {
    EXPECT_FALSE(ParseCourses(line)) << line;
    EXPECT_TRUE(log.Contains(line));
  }
}

TEST(CourseLayout, MeasuresAlongTheRailFromTheFinish) {
  const CourseLayout oval({.hand = Hand::Left, .runIn = 300, .bends = {{200, 0, 100}, {-200, 0, 100}}});
  // Two straights of 400 and two half circles of radius 100.
  EXPECT_NEAR(oval.LapLength(), 800 + 200 * kPi, 0.01f);
  // The home straight starts at x = -200, so a run-in of 300 puts the finish at x = 100.
  EXPECT_LT((oval.LeftEdge(0) - Vector3{100, 0, -100}).Length(), 0.01f);
  // From the finish it is 100 to the bend and 50π round a quarter of it, to x = 300 on the rail,
  // and the far edge lies 33 further out. Taking off a lap makes the distance negative, which must
  // lead to the same place.
  EXPECT_LT((oval.RightEdge(100 + 50 * kPi - oval.LapLength()) - Vector3{333, 0, 0}).Length(), 0.01f);
}

TEST(BuiltCourses, RunSmoothlyRoundTheirLayoutAndCoverTheLongestRace) {
  for (const Course& course : ShippedCourses()) {
    SCOPED_TRACE(course.name);
    const CourseLayout layout(course);
    const MshPathSpline spline = BuiltSpline(course.name + ".msh");
    const float finish = spline.Values().back();
    EXPECT_GE(finish, 4700);
    EXPECT_GE(spline.Length(), finish + 1000);
    const bool isRight = course.hand == Hand::Right;

    for (float distance = 0; distance < spline.Length(); distance += 7) {
      Vector3 right;
      Vector3 left;
      Vector3 tangent;
      spline.SampleCubic(distance, &right, &left);
      spline.Sample(distance, &tangent, nullptr);
      const CrossSection section = layout.At(distance - finish);
      // The rail is on the inside of the turn, so it is the right edge on a right-handed course.
      ASSERT_LT(((isRight ? right : left) - section.rail).Length(), 0.02f);
      ASSERT_GT(tangent.Dot(section.forward), 0.999f);
      // The vector is the tangent turned a quarter to the right, so swapped edges would give a
      // negative width.
      ASSERT_NEAR((right - left).Dot({tangent.z, 0, -tangent.x}), kTrackWidth, 0.05f);
      // The sign is turned round for right-handed courses so that bending inwards counts as
      // positive on both. The bounds allow hardly any outward bend and no radius under 80.
      const float inwardCurvature = spline.SampleCurvature(distance) * (isRight ? -1.0f : 1.0f);
      ASSERT_GT(inwardCurvature, -0.001f);
      ASSERT_LT(inwardCurvature, 1 / 80.0f);
    }
  }
}

TEST(BuiltCourses, AgreeWithTheirRowsInTheDatabase) {
  DatabaseManager databases;
  const int handle = databases.CreateDatabase("Career");
  ASSERT_EQ(databases.GetConcreteDatabase(handle)->Load(GamePath("Database/Career.zdb")), FileStatus::Ok);
  GameJoins joins(databases);
  joins.BindGameDatabase(handle);
  const TrackTable& tracks = joins.tracks;
  const std::vector<Course> courses = ShippedCourses();
  // Must hold before the loop, which uses each row's key minus one as the index of its course.
  ASSERT_EQ(tracks.Count(), courses.size());

  for (const int track : tracks.All()) {
    const Course& course = courses.at(track - 1);
    SCOPED_TRACE(course.name);
    const int racecourse = tracks.racecourse[track];
    EXPECT_EQ(tracks.mesh[track], course.name + ".msh");
    EXPECT_EQ(tracks.surface[track], CodeOf(course.surface));
    EXPECT_EQ(joins.racecourses.rail[racecourse], course.hand == Hand::Left ? 1 : 2);
    EXPECT_GT(joins.racecourses.record[racecourse], 0);
    const CourseLayout layout(course);
    for (float distance = 0; distance < layout.LapLength(); distance += 20) {
      // This is the edge away from the rail, so the row's bounds have to enclose the track's full
      // width.
      const Vector3 edge = layout.At(distance).Beside(kTrackWidth);
      ASSERT_TRUE(edge.x > tracks.minX[track] && edge.x < tracks.maxX[track] && edge.z > tracks.minZ[track] &&
                  edge.z < tracks.maxZ[track]);
    }
  }
}

}  // namespace
