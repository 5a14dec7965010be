/*
 * Checks the scenery files in the game directory against the courses, splines and database tables
 * that go with them. Worlds are loaded together with a check of their pictures, then walked
 * triangle by triangle and measured against the layout of the course. The tests read files that
 * must already have been generated; one of them also builds a world again and compares the two.
 */
#include <gtest/gtest.h>

#include "database/database_manager.h"
#include "database/table_interface.h"
#include "platform/files.h"
#include "scene/camera.h"
#include "scene/path_spline.h"
#include "scene/scene_loader.h"
#include "tests/support/project_paths.h"
#include "tools/mesh/scene_writer.h"
#include "tools/scenery/pictures/pictures.h"
#include "tools/scenery/solids.h"
#include "tools/scenery/world/world.h"

namespace {

using Corners = std::array<Vector3, 3>;

std::vector<Course> Courses() { return ReadCourses(SourcePath("content/courses.txt")).value(); }

MshScene LoadWithPictures(const std::string& name) {
  MshScene scene;
  // A failed expectation lets the function go on and return a scene, which ASSERT_TRUE could not
  // do in a function that returns a value.
  EXPECT_TRUE(MshLoadScene(scene, GamePath(name))) << name;
  for (const MshTexture& texture : scene.textures) {
    EXPECT_TRUE(platform::FileExists(GamePath(texture.frameNames.at(0)))) << texture.frameNames[0];
  }
  return scene;
}

template <typename Visit>
void ForEachTriangle(const MshObject& object, const Visit& visit) {
  // Visits level 0 with the positions stored in the parts and adds no origin or matrix. Callers
  // that compare them with places on the course rely on the geometry being in world coordinates.
  ForEachPart(object.lods.at(0), [&](const MshMeshPart& part) {
    for (const auto& [a, b, c] : part.faces) {
      visit(Corners{part.GetPosition(a), part.GetPosition(b), part.GetPosition(c)}, part.materialIndex);
    }
  });
}

// Only a triangle whose front is up covers anything.
bool Covers(const Corners& corners, const Vector3& point) {
  // The y of the cross product ignores height, so this is a test seen from above. For corners
  // (0,0,0), (0,0,1), (1,0,0) and the point (0.25,0,0.25) it gives 0.25, 0.5 and 0.25, which is
  // inside. Swapping two corners makes them negative. The small tolerance accepts points on a
  // shared edge.
  const auto isInside = [&](int from, int to) {
    return (corners[to] - corners[from]).Cross(point - corners[from]).y >= -0.001f;
  };
  return isInside(0, 1) && isInside(1, 2) && isInside(2, 0);
}

// The square metres between two distances from the rail.
class Band {
 public:
  // Marks the square-metre cells of a grid. A cell's diagonal is about 1.414, so keeping 1.42 away
  // from both borders means that a marked cell lies wholly inside the band. The steps of 0.7 along
  // and 1 across keep gaps small. The band has to lie within kReach of the origin, because the
  // index is not checked here.
  Band(const CourseLayout& layout, float from, float to) {
    for (float distance = 0; distance < layout.LapLength(); distance += 0.7f) {
      const CrossSection section = layout.At(distance);
      for (float across = from + kCellDiagonal; across < to - kCellDiagonal; ++across)
        cells_[IndexOf(section.Beside(across))] = true;
    }
  }

  // The length test comes first, as it keeps the index within the grid.
  bool Contains(const Vector3& point) const { return point.Length() < kReach && cells_[IndexOf(point)]; }

 private:
  static constexpr int kReach = 700;
  static constexpr float kCellDiagonal = 1.42f;

  // Rows run along z with 1400 cells each. The origin, for example, is 700 x 1400 + 700 = 980700.
  static int IndexOf(const Vector3& point) { return ToInt(point.z + kReach) * 2 * kReach + ToInt(point.x + kReach); }

  std::vector<bool> cells_ = std::vector<bool>(4 * kReach * kReach);
};

void ExpectTheWayClear(const MshScene& world, const Vector3& finish, const Band& track, const Band& cameras) {
  constexpr float kHorseShadows = 0.03f, kLowestCamera = 2, kWinningPost = 7;
  int obstructions = 0;
  for (const MshObject& object : world.objects) {
    ForEachTriangle(object, [&](const Corners& corners, int) {
      // One corner stands for its triangle.
      const Vector3& point = corners[1];
      // The comparison adds 0 or 1, so the whole world ends in one count instead of a failure for
      // each triangle. Flat shadows up to 3 centimetres are allowed on the track, as are objects
      // up to 2 metres high before the cameras and taller ones close to the finish.
      obstructions += point.y > kHorseShadows && track.Contains(point);
      obstructions += point.y > kLowestCamera && cameras.Contains(point) && (point - finish).Length() > kWinningPost;
    });
  }
  EXPECT_EQ(obstructions, 0);
}

void ExpectSurfaceUnderSpline(const MshScene& world, const Course& course) {
  const std::string picture = course.surface == CourseSurface::Turf ? kGrassPicture : kHarrowedPicture;
  std::vector<Corners> surface;
  for (const MshObject& object : world.objects) {
    ForEachTriangle(object, [&](const Corners& corners, int material) {
      // The ground is expected at exactly zero height; the material's name tells the racing
      // surface from other ground.
      if (corners[0].y == 0 && world.materials[material].name == picture) surface.push_back(corners);
    });
  }
  MshPathSpline spline;
  ASSERT_TRUE(spline.Load(course.name + ".msh", GamePath("msh/hippo/splines")));
  for (float distance = 0; distance < spline.Length(); distance += 410) {
    std::array<Vector3, 2> edges;
    spline.SampleCubic(distance, &edges[0], &edges[1]);
    for (const Vector3& edge : edges) {
      // Both edges of the spline must lie over the surface, so a track that is shifted or too
      // narrow fails at the distance printed.
      EXPECT_TRUE(std::ranges::any_of(surface, [&](const Corners& corners) { return Covers(corners, edge); }))
          << distance;
    }
  }
}

// What a rider sees, all the way round.
void ExpectWithinBudget(const MshScene& world, const CourseLayout& layout, size_t triangleBudget) {
  constexpr size_t kDrawBudget = 200;
  MshCamera camera(kMshDefaultFieldOfView, 4.0f / 3, 2, 3000);
  for (float distance = 0; distance < layout.LapLength(); distance += 50) {
    const CrossSection section = layout.At(distance);
    // The view is the inverse of the eye's placement, 4 metres above the rail.
    ASSERT_TRUE(MatrixInvertAffine(camera.view, Facing(section.rail + kUp * 4, -section.forward)));
    size_t triangles = 0, draws = 0;
    for (const MshObject& object : world.objects) {
      const MshLod& lod = object.lods[0];
      // The sphere through the corners of the box encloses the object, so nothing in view is
      // missed, though some objects just outside may be counted.
      if (!camera.SphereInFrustum((lod.boxMin + lod.boxMax) * 0.5f, (lod.boxMax - lod.boxMin).Length() / 2)) continue;
      ForEachPart(lod, [&](const MshMeshPart& part) {
        // Counts level 0 whatever the distance, and one draw for each part.
        triangles += part.faces.size();
        ++draws;
      });
    }
    EXPECT_LE(triangles, triangleBudget) << distance;
    EXPECT_LE(draws, kDrawBudget) << distance;
  }
}

class CourseWorld : public testing::TestWithParam<size_t> {};

TEST_P(CourseWorld, LiesUnderItsSplineLeavesTheWayClearAndIsLightEnough) {
  const Course course = Courses().at(GetParam());
  const CourseLayout layout(course);
  // The camera band reaches 10 metres beyond the track on both sides and includes the track
  // itself. Both bands depend on the course alone, so they serve both levels of detail.
  const Band track(layout, 0, kTrackWidth), cameras(layout, -10, kTrackWidth + 10);
  for (const auto& [folder, triangleBudget] : {std::pair("", 45000), std::pair("lod_bas/", 28000)}) {
    SCOPED_TRACE(folder + course.name);
    const MshScene world = LoadWithPictures("msh/hippo/worlds/" + (folder + course.name) + ".msh");
    ExpectSurfaceUnderSpline(world, course);
    ExpectTheWayClear(world, layout.At(0).rail, track, cameras);
    ExpectWithinBudget(world, layout, triangleBudget);
  }
}

// The courses are read while the tests are registered, so the file must be readable before the
// first test runs. The tests receive an index rather than the course.
INSTANTIATE_TEST_SUITE_P(Every, CourseWorld, testing::Range<size_t>(0, Courses().size()));

TEST(Scenery, ComesOutTheSameEveryTime) {
  const Course course = Courses().back();
  const MshScene written = LoadWithPictures("msh/hippo/worlds/lod_bas/" + course.name + ".msh");
  // Both scenes are encoded by the same code, so what is compared is their content. EXPECT_TRUE
  // keeps a mismatch from printing the encoded data.
  EXPECT_TRUE(EncodeScene(BuildWorld(course, WorldDetail::Low)) == EncodeScene(written));
}

TEST(Scenery, AgreesWithTheTables) {
  DatabaseManager databases;
  Database& database = *databases.GetConcreteDatabase(databases.CreateDatabase("Career"));
  ASSERT_EQ(database.Load(GamePath("Database/Career.zdb")), FileStatus::Ok);
  // Reads one column of a table, a text for each key in the order of GetKeys().
  const auto column = [&](const std::string& table, const std::string& name) {
    std::vector<std::string> texts;
    for (const int key : database.FindTable(table)->GetKeys())
      texts.push_back(database.GetStringData(table + "." + name, RowRefMode::Key, key));
    return texts;
  };

  std::vector<MshNameEntry> actors;
  for (const std::string& actor : column("STA_actors", "actor_sz_enum")) actors.push_back({actor});
  const MshScene world = LoadWithPictures("msh/hippo/worlds/" + column("Hippodromes", "MshName").at(0));
  // The world must name the same actors as the table, in whatever order.
  EXPECT_TRUE(std::ranges::is_permutation(world.names, actors));
  for (const std::string& flag : column("MSH", "szMSH")) {
    // A flag has to be animated, which shows as a clip length above zero.
    EXPECT_GT(LoadWithPictures(column("directory", "szDirectory").at(0) + "/" + flag).objects.at(0).clipLength, 0);
  }
  for (const std::string& minimap : column("Pistes", "TgaName"))
    EXPECT_TRUE(platform::FileExists(GamePath(minimap))) << minimap;
}

TEST(Scenery, BlocksHaveTheObjectsThatARaceAsksForOnTheRightSide) {
  struct Expected {
    std::string file;
    const char* object;
    float middleX;
  };
  for (const Expected& expected : std::vector<Expected>{{"start_droite", "doors", -11},
                                                        {"start_gauche", "doors_open", 11},
                                                        {"car", "wing_left", -5.4f},
                                                        {"car", "wing_right", 5.4f},
                                                        {"distance", "100", 0},
                                                        {"distance", "500", 0},
                                                        {"haie_01", "hedge", 0},
                                                        {"haie_02", "hedge", 0},
                                                        {"betacam", "crane", -1.1f}}) {
    SCOPED_TRACE(expected.file);
    const MshScene block = LoadWithPictures("msh/hippo/blocks/" + expected.file + ".msh");
    // A missing object gives index -1, for which at() throws, so a wrong name fails the test here.
    const MshLod& lod = block.objects.at(block.FindObjectIndex(expected.object)).lods.at(0);
    // The middle of the box tells the side: the doors of the two starts are expected at -11 and
    // 11.
    EXPECT_NEAR((lod.boxMin.x + lod.boxMax.x) / 2, expected.middleX, 0.2f);
  }
  EXPECT_EQ(LoadWithPictures("msh/sky_z01_vg.MSH").textures.size(), 5);
}

}  // namespace
