// Navigation meshes and agents: baking, the cache file, nearest-point sampling, paths and
// DetourCrowd agents on their own, then as the scene's NavMeshSurface and NavMeshAgent.
// Sections: fixtures · sampling · baking · cache · paths · agents · scene components
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/io/SceneLoader.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBox.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/Navigation.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/scene/World.h"
#include "support/SavedEnvironment.h"
#include "support/TempFolder.h"

namespace lk {
namespace {

// ---- fixtures -------------------------------------------------------------------------------

// A floor `size` metres square whose top is at y = 0, centred on `center`.
NavGeometry Floor(float size, glm::vec3 center = glm::vec3(0.0f)) {
    NavGeometry geometry;
    // The box is 0.2 m thick and sits 0.1 m below its centre, so its top face lands on center.y: a
    // centre of (100, 5, 0) gives a floor at y = 5.
    geometry.AddBox(glm::translate(glm::mat4(1.0f), center), glm::vec3(0, -0.1f, 0),
                    glm::vec3(size, 0.2f, size));
    return geometry;
}

// A 20 m floor cut across at z = 0 by a wall with a 2 m gap near x = +8.
NavGeometry FloorWithWall() {
    NavGeometry geometry = Floor(20.0f);
    // The wall runs from x = -10, flush with the floor's edge, to x = 6. Only the strip from 6 to
    // 10 stays open, so every route between the two halves has to go through there.
    geometry.AddBox(glm::mat4(1.0f), glm::vec3(-2.0f, 1.5f, 0), glm::vec3(16.0f, 3.0f, 0.4f));
    return geometry;
}

// For geometry that is expected to bake. Tests of refused input call NavMeshData::Bake themselves
// and look at the empty optional.
NavMeshData Baked(const NavGeometry& geometry, const NavBuildSettings& settings = {}) {
    std::optional<NavMeshData> data = NavMeshData::Bake(geometry, settings);
    EXPECT_TRUE(data.has_value());
    return std::move(*data);
}

// Advances in fixed steps, the last of which may run slightly past `seconds`: 1 s at the default
// 0.02 is about 50 updates.
void Simulate(Navigation& nav, float seconds, float dt = 0.02f) {
    for (float t = 0; t < seconds; t += dt) nav.Update(dt);
}

// Collects warnings and errors for the life of the fixture.
class LogLines {
public:
    LogLines()
        : capture_([this](LogLevel level, std::string_view line) {
              // Info lines are dropped, so a test can count the lines that are left or expect a
              // message without ordinary progress output getting in the way.
              if (level != LogLevel::Info) lines_.emplace_back(line);
          }) {}
    const std::vector<std::string>& lines() const { return lines_; }
    // Matches any part of a line, so a test depends on one telling phrase and not on the whole
    // wording.
    bool Contains(const std::string& part) const {
        for (const auto& line : lines_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

private:
    // Must stay declared before capture_. Members are built in this order and destroyed in
    // reverse, so the vector exists for as long as the callback can append to it.
    std::vector<std::string> lines_;
    Log::Capture capture_;
};

// ---- sampling -------------------------------------------------------------------------------

TEST(NavMeshSampling, SnapsPointsWithinTheDistanceAndNoFarther) {
    Navigation nav;
    ASSERT_TRUE(nav.AddMesh(Baked(Floor(10.0f))));
    // The baked surface may lie a little off the true floor height, hence the 0.2 m tolerance. The
    // cases below are offset from the measured points, not from y = 0, so that error does not blur
    // their distances.
    const NavMeshHit surface = nav.SamplePosition(glm::vec3(0, 0, 0), 1.0f);
    ASSERT_TRUE(surface.hit);
    EXPECT_NEAR(surface.position.y, 0.0f, 0.2f);
    // The mesh stops one agent radius short of the floor's edge; find where.
    const NavMeshHit edge = nav.SamplePosition(glm::vec3(20, surface.position.y, 0), 30.0f);
    ASSERT_TRUE(edge.hit);
    // A 10 m floor ends at x = 5, and half a metre of agent radius leaves 4.5. The tolerance
    // allows for the rounding of the bake's grid.
    EXPECT_NEAR(edge.position.x, 4.5f, 0.25f);

    struct Case {
        const char* name;
        glm::vec3 point;
        bool snapped;
    };
    // Each direction gets one point inside the 1 m limit and one outside it, which shows that the
    // limit holds both vertically and horizontally.
    const Case cases[] = {
        {"0.8 m above", surface.position + glm::vec3(0, 0.8f, 0), true},
        {"1.5 m above", surface.position + glm::vec3(0, 1.5f, 0), false},
        {"0.8 m past the edge", edge.position + glm::vec3(0.8f, 0, 0), true},
        {"1.5 m past the edge", edge.position + glm::vec3(1.5f, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavMeshHit hit = nav.SamplePosition(c.point, 1.0f);
        EXPECT_EQ(hit.hit, c.snapped);
        if (c.snapped) {
            EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-4f);
            EXPECT_NEAR(hit.distance, 0.8f, 0.05f);
        } else {
            // A miss leaves the position at zero, so the query point is not handed back as if it
            // were on the mesh.
            EXPECT_EQ(hit.position, glm::vec3(0.0f));
        }
    }
}

TEST(NavMeshSampling, FindsNothingWithoutAMeshOrWithABadDistance) {
    Navigation nav;
    // With no mesh loaded even a 100 m reach has nothing to find.
    EXPECT_FALSE(nav.SamplePosition(glm::vec3(0), 100.0f).hit);
    // From here on a mesh lies right at the query point, so the misses below can only come from
    // the distance or the NaN coordinate.
    nav.AddMesh(Baked(Floor(10.0f)));
    EXPECT_FALSE(nav.SamplePosition(glm::vec3(0), 0.0f).hit);
    EXPECT_FALSE(nav.SamplePosition(glm::vec3(0), -1.0f).hit);
    EXPECT_FALSE(nav.SamplePosition(glm::vec3(NAN, 0, 0), 1.0f).hit);
}

TEST(NavMeshSampling, SeesEveryMeshInUseAndForgetsARemovedOne) {
    Navigation nav;
    const NavMeshId first = nav.AddMesh(Baked(Floor(10.0f)));
    // The second floor is 100 m away and 5 m up. With a 1 m reach a query at one floor can never
    // be answered by the other.
    const NavMeshId second = nav.AddMesh(Baked(Floor(10.0f, glm::vec3(100, 5, 0))));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(nav.meshCount(), 2);
    EXPECT_TRUE(nav.SamplePosition(glm::vec3(0, 0, 0), 1.0f).hit);
    EXPECT_TRUE(nav.SamplePosition(glm::vec3(100, 5, 0), 1.0f).hit);

    nav.RemoveMesh(second);
    EXPECT_FALSE(nav.HasMesh(second));
    EXPECT_FALSE(nav.SamplePosition(glm::vec3(100, 5, 0), 1.0f).hit);
    EXPECT_TRUE(nav.SamplePosition(glm::vec3(0, 0, 0), 1.0f).hit);
    nav.RemoveMesh(second);  // stale: no effect
    // Still one mesh: removing by the stale id did not take the first mesh instead.
    EXPECT_EQ(nav.meshCount(), 1);
}

// ---- baking ---------------------------------------------------------------------------------

TEST(NavMeshBake, RefusesGeometryWithNothingToWalkOn) {
    // Has to exist before the first bake, because the line count at the end covers all four
    // refusals.
    LogLines log;
    EXPECT_FALSE(NavMeshData::Bake(NavGeometry{}, {}).has_value());

    NavGeometry steep;  // a 60° ramp, past the 45° limit
    steep.AddBox(glm::rotate(glm::mat4(1.0f), glm::radians(60.0f), glm::vec3(1, 0, 0)),
                 glm::vec3(0), glm::vec3(10, 0.2f, 10));
    EXPECT_FALSE(NavMeshData::Bake(steep, {}).has_value());

    NavGeometry marked;  // flat, but marked as an obstacle only
    marked.AddBox(glm::mat4(1.0f), glm::vec3(0), glm::vec3(10, 0.2f, 10), false);
    EXPECT_FALSE(NavMeshData::Bake(marked, {}).has_value());

    NavBuildSettings nonsense;
    // The floor itself is good, so this refusal comes from the settings alone.
    nonsense.agentRadius = -1.0f;
    EXPECT_FALSE(NavMeshData::Bake(Floor(10.0f), nonsense).has_value());
    // Four refused bakes, four lines: each refusal is reported once, and none passes silently.
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST(NavMeshBake, KeepsTheAgentRadiusFromWallsAndDropsTinyIslands) {
    NavGeometry geometry = FloorWithWall();
    NavGeometry crate;  // a 1 m crate top: too small to stand on
    // The top spans 1 m, and taking a 0.5 m agent radius off every side leaves nothing of it.
    crate.AddBox(glm::mat4(1.0f), glm::vec3(-6, 0.5f, 6), glm::vec3(1.0f));
    geometry.Append(crate);
    Navigation nav;
    nav.AddMesh(Baked(geometry));
    // The point is only 0.1 m from the wall's face at z = 0.2, inside the band the agent's centre
    // may not enter, so the sample has to move outward.
    const NavMeshHit nearWall = nav.SamplePosition(glm::vec3(-2, 0, 0.3f), 2.0f);
    ASSERT_TRUE(nearWall.hit);
    // Half the wall's thickness plus the agent radius is 0.7 m. The 0.1 m taken off is tolerance
    // for the grid, so z must be at least 0.6.
    EXPECT_GE(nearWall.position.z, 0.2f + 0.5f - 0.1f);
    // The crate's top is at y = 1 and the reach is 0.4 m, too short to touch the floor below. A
    // hit could only mean that the crate top was kept as an island.
    const NavMeshHit onCrate = nav.SamplePosition(glm::vec3(-6, 1.0f, 6), 0.4f);
    EXPECT_FALSE(onCrate.hit);
}

// ---- cache ----------------------------------------------------------------------------------

TEST(NavMeshCache, IsReusedWhileTheInputIsUnchangedAndRebuiltWhenItChanges) {
    test::TempFolder dir{"lk-nav"};
    const auto path = dir / "Map.navmesh";
    const NavGeometry geometry = FloorWithWall();
    const NavBuildSettings settings;

    // The folder is new, so there is no file to load: this call bakes and writes the cache.
    std::optional<NavMeshData> first = NavMeshData::LoadOrBake(geometry, settings, path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->origin(), NavMeshData::Origin::Baked);
    EXPECT_TRUE(std::filesystem::exists(path));

    std::optional<NavMeshData> again = NavMeshData::LoadOrBake(geometry, settings, path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->origin(), NavMeshData::Origin::Cache);
    // The loaded tile must equal the baked one byte for byte, not just describe a similar mesh.
    EXPECT_EQ(again->tile(), first->tile());
    EXPECT_EQ(again->inputHash(), first->inputHash());

    NavGeometry moved = Floor(20.0f);  // the wall moved 1 m
    moved.AddBox(glm::mat4(1.0f), glm::vec3(-2.0f, 1.5f, 1.0f), glm::vec3(16.0f, 3.0f, 0.4f));
    NavBuildSettings wider;
    wider.agentRadius = 0.7f;
    struct Change {
        const char* name;
        // References only: the geometries and settings above must outlive the loop that uses them.
        const NavGeometry& geometry;
        const NavBuildSettings& settings;
    };
    for (const Change& change :
         {Change{"geometry", moved, settings}, Change{"agent", geometry, wider}}) {
        SCOPED_TRACE(change.name);
        // The hash has to cover the geometry and the settings alike, since each case changes just
        // one of them.
        EXPECT_NE(NavMeshData::InputHash(change.geometry, change.settings), first->inputHash());
        // The file on disk belongs to the previous input: the original map in the first pass, the
        // moved wall in the second. Each pass therefore starts from a readable file with the wrong
        // hash.
        std::optional<NavMeshData> rebuilt =
            NavMeshData::LoadOrBake(change.geometry, change.settings, path);
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(rebuilt->origin(), NavMeshData::Origin::Baked);
        // Loading once more shows that the rebuild also replaced the file. Without that, a changed
        // map would be baked again on every start.
        std::optional<NavMeshData> reloaded =
            NavMeshData::LoadOrBake(change.geometry, change.settings, path);
        EXPECT_EQ(reloaded->origin(), NavMeshData::Origin::Cache);
    }
}

TEST(NavMeshCache, DamagedFileIsIgnoredWithALogLineAndBakedAgain) {
    const NavGeometry geometry = Floor(10.0f);
    struct Damage {
        const char* name;
        void (*apply)(std::string& bytes);
    };
    // The header takes 32 bytes, with the tile size at byte 16 and the checksum at byte 24.
    // Writing 0x7f to byte 23 therefore sets the top byte of a little-endian 64-bit size, far more
    // than the file holds. The middle byte that gets flipped lies in the tile, where only the
    // checksum can notice it.
    const Damage damages[] = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"truncated header", [](std::string& b) { b.resize(10); }},
        {"truncated tile", [](std::string& b) { b.resize(b.size() - 7); }},
        {"flipped tile byte", [](std::string& b) { b[b.size() / 2] ^= 0x5a; }},
        {"huge tile size", [](std::string& b) { b[16 + 7] = 0x7f; }},
        {"trailing bytes", [](std::string& b) { b += "junk"; }},
        {"other file", [](std::string& b) { b.assign("{\"objects\": []}"); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // A new folder and a good file for every case, so the damages do not add up.
        test::TempFolder dir{"lk-nav"};
        const auto path = dir / "Map.navmesh";
        ASSERT_TRUE(NavMeshData::LoadOrBake(geometry, {}, path));
        std::string bytes;
        {
            // The inner block closes the reader before the same path is opened for writing.
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        damage.apply(bytes);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // LoadOrBake opens the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

        // Created after the first bake, so the lines it holds come from reading the damaged file.
        LogLines log;
        std::optional<NavMeshData> data = NavMeshData::LoadOrBake(geometry, {}, path);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->origin(), NavMeshData::Origin::Baked);
        // The message after << is built only on failure, and the check for an empty list keeps it
        // from indexing a line that is not there.
        EXPECT_TRUE(log.Contains("damaged")) << (log.lines().empty() ? "" : log.lines()[0]);
        EXPECT_EQ(NavMeshData::LoadOrBake(geometry, {}, path)->origin(),
                  NavMeshData::Origin::Cache);  // the rebake replaced the damaged file
    }
}

// A crafted file passes the checksum (anyone can recompute it) and lies in the tile's counts or
// indices, which Detour would follow out of the data. Each is refused before Detour sees it.
TEST(NavMeshCache, CraftedTileWithAValidChecksumIsRefused) {
    const NavGeometry geometry = FloorWithWall();
    constexpr size_t kTile = 32;  // the cache header before the Detour tile
    struct Field {
        const char* name;
        size_t offset;  // in the tile
        int32_t value;
    };
    // Offsets of dtMeshHeader's fields, and of the first polygon's first corner and neighbour
    // (the header is 100 bytes, the vertices follow, then the polygons).
    int32_t vertCount;
    // Offsets measured on a separate bake are applied to the cached file below. That works because
    // the same input gives the same tile. The temporary bake lives until the end of the statement,
    // long enough for the copy.
    std::memcpy(&vertCount, NavMeshData::Bake(geometry, {})->tile().data() + 28, 4);
    int32_t polyCount, maxLinkCount;
    std::memcpy(&polyCount, NavMeshData::Bake(geometry, {})->tile().data() + 24, 4);
    std::memcpy(&maxLinkCount, NavMeshData::Bake(geometry, {})->tile().data() + 32, 4);
    // A vertex is three floats, 12 bytes: with 10 vertices the polygons would start at 100 + 120 =
    // 220. The next offset continues the same way, with 32 bytes for a polygon and 12 for a link,
    // so both depend on the layout of Detour's structs.
    const size_t firstPoly = 100 + 12 * size_t(vertCount);
    // The first detail mesh: vertBase, triBase (4 bytes each), vertCount, triCount.
    const size_t firstDetail = firstPoly + 32 * size_t(polyCount) + 12 * size_t(maxLinkCount);
    // A polygon starts with a 4-byte link index, then its corners, then its neighbours, both
    // 16-bit. Neighbours are stored as index plus one, so a value of 1 in the first polygon points
    // back at itself. 0x7f800000 is the bit pattern of a float infinity.
    const Field crafted[] = {
        {"link count raised", 32, 60},
        {"link count zero", 32, 0},
        {"polygon count raised", 24, 400},
        {"vertex count negative", 28, -1},
        {"detail triangle count raised", 44, 9999},
        {"tree node count raised", 48, 1 << 20},
        {"off-mesh count without polygons", 52, 3},
        {"polygon corner out of range", firstPoly + 4, 0x7fff},
        {"polygon neighbour out of range", firstPoly + 4 + 2 * DT_VERTS_PER_POLYGON, 0x7fff},
        {"agent radius not finite", 64, 0x7f800000},
        // Found by fuzzing: a neighbour that does not share the edge back sent the crowd's
        // ray casts round in circles for ever.
        {"polygon its own neighbour", firstPoly + 4 + 2 * DT_VERTS_PER_POLYGON, 1},
        // Also found by fuzzing: a detail mesh of no triangles made the nearest-point search
        // read through a null pointer.
        {"detail mesh without triangles", firstDetail + 9, 0},
    };
    for (const Field& field : crafted) {
        SCOPED_TRACE(field.name);
        test::TempFolder dir{"lk-nav"};
        const auto path = dir / "Map.navmesh";
        // Starts from a file that loads, so the one patched field is the only thing wrong with it.
        ASSERT_TRUE(NavMeshData::LoadOrBake(geometry, {}, path));
        std::string bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        // Header fields are 4 bytes wide, while everything from the first polygon on is patched
        // with 2. For the detail triangle count, a single byte, the second zero falls on the
        // padding behind it. Copying the low bytes first assumes a little-endian machine.
        const bool halfWord = field.offset >= firstPoly;  // polygon corners are 16-bit
        std::memcpy(&bytes[kTile + field.offset], &field.value, halfWord ? 2 : 4);
        // Must follow the patch: the sum covers the tile from byte 32 to the end of the file. With
        // the old sum the load would stop at the checksum, and the checks on counts and indices
        // would never run.
        uint64_t checksum = 14695981039346656037ull;  // FNV-1a, as the file's writer computes it
        for (size_t i = kTile; i < bytes.size(); ++i)
            checksum = (checksum ^ uint8_t(bytes[i])) * 1099511628211ull;
        // The sum's place in the cache header, just before the tile.
        std::memcpy(&bytes[24], &checksum, sizeof(checksum));
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

        LogLines log;
        std::optional<NavMeshData> data = NavMeshData::LoadOrBake(geometry, {}, path);
        ASSERT_TRUE(data);
        // Baked and not Cache: the patched tile was turned down and a new one made from the
        // geometry.
        EXPECT_EQ(data->origin(), NavMeshData::Origin::Baked);
        EXPECT_TRUE(log.Contains("damaged")) << (log.lines().empty() ? "" : log.lines()[0]);
    }
}

TEST(NavMeshCache, UnwritableCacheStillGivesAMesh) {
    test::TempFolder dir{"lk-nav"};
    const auto blocker = dir / "file";
    // An ordinary file stands where the cache path needs a folder, so creating anything beneath it
    // fails whatever rights the user running the test has.
    std::ofstream(blocker) << "x";
    LogLines log;
    std::optional<NavMeshData> data = NavMeshData::LoadOrBake(Floor(10.0f), {}, blocker / "Map");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->origin(), NavMeshData::Origin::Baked);
    // The failed write is reported but does not cost the caller the mesh, which is already in
    // memory.
    EXPECT_TRUE(log.Contains("could not be written"));
}

// An installed game cannot write its resources: caches go to the user's cache folder.
TEST(NavMeshCache, LivesInTheUsersCacheFolderByDefault) {
    test::SavedEnvironment saved({"XDG_CACHE_HOME"});
    test::SavedEnvironment::Set("XDG_CACHE_HOME", "/home/p/.cache");
    NavigationSystem system;
    EXPECT_EQ(system.CachePath("Maps/Map1.navmesh"),
              std::filesystem::path("/home/p/.cache/lampkeeper/Maps/Map1.navmesh"));
    // A path that climbs out of the cache folder gives an empty path, not a location outside it.
    EXPECT_EQ(system.CachePath("../Map1.navmesh"), std::filesystem::path());
    // A directory set by hand replaces the whole default, including the application's own
    // subfolder.
    system.SetCacheDirectory("/baked");
    EXPECT_EQ(system.CachePath("Map1.navmesh"), std::filesystem::path("/baked/Map1.navmesh"));
}

// ---- paths ----------------------------------------------------------------------------------

TEST(NavMeshPath, GoesRoundAWallThroughItsGap) {
    Navigation nav;
    nav.AddMesh(Baked(FloorWithWall()));
    std::vector<glm::vec3> corners;
    ASSERT_EQ(nav.CalculatePath(glm::vec3(-6, 0, -4), glm::vec3(-6, 0, 4), &corners),
              NavPathStatus::Complete);
    // Start and goal face each other across the wall, so the path needs at least one corner
    // between its two ends.
    ASSERT_GE(corners.size(), 3u);
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    // The point (7, 0) stands in for the gap. It is about 13.6 m from the start and as far from
    // the goal, so the path must be longer than roughly 26 m, where the straight line is only 8.
    EXPECT_GT(length, 2 * glm::distance(glm::vec2(-6, -4), glm::vec2(7, 0)) - 1.0f);
    // Both ends are at x = -6, so a smaller x would mean a detour along the closed side of the
    // wall.
    for (const glm::vec3& corner : corners) EXPECT_GT(corner.x, -6.5f);
}

TEST(NavMeshPath, EndsAtTheClosestReachablePointOfAnotherIsland) {
    NavGeometry geometry = Floor(6.0f);
    // The floors reach from -3 to 3 and from 5 to 11. Nothing joins them, so they bake into
    // separate islands.
    geometry.Append(Floor(6.0f, glm::vec3(8, 0, 0)));  // a 2 m gap between the floors
    Navigation nav;
    nav.AddMesh(Baked(geometry));
    std::vector<glm::vec3> corners;
    EXPECT_EQ(nav.CalculatePath(glm::vec3(0, 0, 0), glm::vec3(8, 0, 0), &corners),
              NavPathStatus::Partial);
    ASSERT_FALSE(corners.empty());
    // The first floor ends at x = 3 and the agent radius takes half a metre, so 2.5 is as near to
    // the goal as the path can get.
    EXPECT_NEAR(corners.back().x, 2.5f, 0.3f);
    // This goal is far from both islands, so the result is Invalid, not Partial. The vector still
    // holds the previous path, and the call has to empty it.
    EXPECT_EQ(nav.CalculatePath(glm::vec3(0, 0, 0), glm::vec3(50, 0, 0), &corners),
              NavPathStatus::Invalid);
    EXPECT_TRUE(corners.empty());
}

// ---- agents ---------------------------------------------------------------------------------

class NavAgentTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a mesh.
    void SetUp() override { ASSERT_TRUE(nav.AddMesh(Baked(FloorWithWall()))); }

    NavAgentId Add(glm::vec3 at, float stoppingDistance = 0.0f) {
        NavAgentParams params;
        params.stoppingDistance = stoppingDistance;
        const NavAgentId id = nav.AddAgent(at, params);
        // ASSERT cannot be used in a function that returns a value, so a failed add is recorded
        // and the test goes on.
        EXPECT_TRUE(id);
        return id;
    }

    Navigation nav;
};

TEST_F(NavAgentTest, ReachesItsDestinationAndStopsAtTheStoppingDistance) {
    const glm::vec3 start(-6, 0, -4);
    const NavAgentId agent = Add(start);
    nav.SetDestination(agent, glm::vec3(-6, 0, 4));
    // The crowd works out paths while it updates, so one step comes before the distance is read.
    nav.Update(0.02f);
    EXPECT_GT(nav.remainingDistance(agent), 20.0f);  // round the wall, not through it
    nav.RemoveAgent(agent);

    // Game code waits for remainingDistance <= stoppingDistance: it must come true for long and
    // short walks, at every stopping distance and frame rate, and the agent must stand there.
    for (const glm::vec3 goal : {glm::vec3(-6, 0, 4), glm::vec3(-4, 0, -4), glm::vec3(-5, 0, -3)}) {
        // The goals are a long walk round the wall, one of 2 m and one of about 1.4 m. Stopping
        // distances of 1.7 and 3 m exceed some of these, which covers agents that have already
        // arrived when they are given the order.
        for (float dt : {0.02f, 1.0f / 60, 1.0f / 30}) {
            for (float stoppingDistance : {0.0f, 0.3f, 0.5f, 1.0f, 1.7f, 3.0f}) {
                SCOPED_TRACE("goal x " + std::to_string(goal.x) + ", dt " + std::to_string(dt) +
                             ", stopping distance " + std::to_string(stoppingDistance));
                const NavAgentId walker = Add(start, stoppingDistance);
                ASSERT_TRUE(nav.SetDestination(walker, goal));
                nav.Update(dt);
                const float pathLength = nav.remainingDistance(walker);
                float seconds = 0;
                // The 20 s cap turns an agent that never arrives into a failed expectation, not an
                // endless loop.
                while (nav.remainingDistance(walker) > stoppingDistance && seconds < 20) {
                    nav.Update(dt);
                    seconds += dt;
                }
                // A 2 m path with a stopping distance of 0.5 leaves 1.5 m to walk; with 3 it
                // leaves none, not minus one. The 2 s allowance below covers speeding up and
                // braking.
                const float walk = std::max(0.0f, pathLength - stoppingDistance);
                EXPECT_NEAR(seconds, walk / NavAgentParams{}.speed, 2.0f);
                // Two more seconds show that the arrival lasts: the agent may not drift back out
                // of range or creep on.
                Simulate(nav, 2.0f, dt);
                EXPECT_LE(nav.remainingDistance(walker), stoppingDistance);
                EXPECT_LT(glm::length(nav.velocity(walker)), 0.05f);
                // It braked in time: it stands at the stopping distance, not past it.
                const float left = glm::distance(nav.position(walker), goal);
                // If the path was shorter than the stopping distance, the agent should not have
                // moved: a 1.4 m path with a stopping distance of 3 leaves 1.4 m.
                EXPECT_NEAR(left, std::min(stoppingDistance, pathLength), 0.12f);
                nav.RemoveAgent(walker);
            }
        }
    }
}

TEST_F(NavAgentTest, StopsAndResumesKeepingItsPath) {
    const NavAgentId agent = Add(glm::vec3(-6, 0, -4));
    nav.SetDestination(agent, glm::vec3(-6, 0, 4));
    Simulate(nav, 2.0f);
    // The agent has to be well under way, or the stop below would prove nothing.
    EXPECT_GT(glm::length(nav.velocity(agent)), 3.0f);

    nav.SetStopped(agent, true);
    EXPECT_TRUE(nav.isStopped(agent));
    Simulate(nav, 1.0f);  // brakes at 8 m/s²
    const glm::vec3 held = nav.position(agent);
    const float remaining = nav.remainingDistance(agent);
    Simulate(nav, 1.0f);
    // Both samples are taken after the braking second, so any movement between them is drift and
    // not the run-out.
    EXPECT_LT(glm::distance(nav.position(agent), held), 1e-3f);
    EXPECT_NEAR(nav.remainingDistance(agent), remaining, 1e-3f);
    EXPECT_TRUE(nav.hasDestination(agent));

    // No new destination is given: the path kept through the stop has to carry the agent round the
    // wall to the end.
    nav.SetStopped(agent, false);
    Simulate(nav, 12.0f);
    EXPECT_LT(nav.remainingDistance(agent), 0.1f);
}

TEST_F(NavAgentTest, ZeroVelocityHaltsAtOnce) {
    const NavAgentId agent = Add(glm::vec3(-6, 0, -4));
    nav.SetDestination(agent, glm::vec3(-6, 0, 4));
    Simulate(nav, 2.0f);
    nav.SetStopped(agent, true);
    // Stopping alone lets the agent brake over some distance; clearing the velocity removes that
    // run-out. The stop is needed as well, because the destination is still set and the agent
    // would speed up again.
    nav.SetVelocity(agent, glm::vec3(0));
    // Taken at once, with no time allowed for braking.
    const glm::vec3 held = nav.position(agent);
    Simulate(nav, 0.5f);
    EXPECT_LT(glm::distance(nav.position(agent), held), 1e-3f);
}

TEST_F(NavAgentTest, ResetPathForgetsTheDestinationAndBrakes) {
    const NavAgentId agent = Add(glm::vec3(-6, 0, -4));
    nav.SetDestination(agent, glm::vec3(-6, 0, 4));
    Simulate(nav, 1.0f);
    nav.ResetPath(agent);
    EXPECT_FALSE(nav.hasDestination(agent));
    // Without a destination the distance is exactly zero, so code that waits for arrival does not
    // wait for ever.
    EXPECT_EQ(nav.remainingDistance(agent), 0.0f);
    Simulate(nav, 1.0f);
    EXPECT_LT(glm::length(nav.velocity(agent)), 0.05f);
}

TEST_F(NavAgentTest, RefusesADestinationFarFromTheMesh) {
    const NavAgentId agent = Add(glm::vec3(-6, 0, -4));
    EXPECT_FALSE(nav.SetDestination(agent, glm::vec3(50, 0, 0)));
    EXPECT_FALSE(nav.SetDestination(agent, glm::vec3(NAN, 0, 0)));
    // A refused destination leaves nothing behind, neither the far point nor the NaN one.
    EXPECT_FALSE(nav.hasDestination(agent));
    EXPECT_EQ(nav.remainingDistance(agent), 0.0f);
}

TEST_F(NavAgentTest, FollowsAMovingDestination) {
    const NavAgentId agent = Add(glm::vec3(-6, 0, -4), 1.0f);
    glm::vec3 goal(6, 0, -4);
    for (int step = 0; step < 400; ++step) {
        goal.x = 6.0f - step * 0.02f;  // walking away at 1 m/s
        // A new order on every step: the agent must keep walking even though its path is asked for
        // again 50 times a second.
        nav.SetDestination(agent, goal);
        nav.Update(0.02f);
    }
    // The stopping distance of 1 m plus 0.3 m for lagging behind a goal that keeps moving.
    EXPECT_LE(glm::distance(nav.position(agent), goal), 1.3f);
}

TEST_F(NavAgentTest, AgentAddedBeforeItsMeshIsPlacedWhenTheMeshArrives) {
    Navigation empty;
    // Uses its own empty Navigation, since the fixture's already has a mesh. The agent starts 0.3
    // m above the later floor, so being placed on it shows as a change of height.
    const NavAgentId agent = empty.AddAgent(glm::vec3(1, 0.3f, 1), {});
    ASSERT_TRUE(agent);
    empty.Update(0.02f);
    EXPECT_FALSE(empty.isOnMesh(agent));
    // The id is valid, but an agent that is not on a mesh cannot take a destination.
    EXPECT_FALSE(empty.SetDestination(agent, glm::vec3(3, 0, 3)));

    empty.AddMesh(Baked(Floor(10.0f)));
    empty.Update(0.02f);
    EXPECT_TRUE(empty.isOnMesh(agent));
    EXPECT_NEAR(empty.position(agent).y, 0.0f, 0.2f);
    EXPECT_TRUE(empty.SetDestination(agent, glm::vec3(3, 0, 3)));
    Simulate(empty, 3.0f);
    EXPECT_LT(empty.remainingDistance(agent), 0.1f);
}

TEST_F(NavAgentTest, WarpMovesAtOnceAndDropsThePath) {
    const NavAgentId agent = Add(glm::vec3(-6, 0, -4));
    nav.SetDestination(agent, glm::vec3(-6, 0, 4));
    EXPECT_TRUE(nav.Warp(agent, glm::vec3(5, 0, 5)));
    EXPECT_NEAR(glm::distance(nav.position(agent), glm::vec3(5, 0, 5)), 0.0f, 0.2f);
    EXPECT_FALSE(nav.hasDestination(agent));
    // A failed warp does not leave the agent where it was: afterwards it is off the mesh.
    EXPECT_FALSE(nav.Warp(agent, glm::vec3(50, 0, 50)));
    EXPECT_FALSE(nav.isOnMesh(agent));
}

TEST_F(NavAgentTest, RemovedAgentIdIsStaleEvenWhenItsSlotIsReused) {
    const NavAgentId first = Add(glm::vec3(-6, 0, -4));
    nav.RemoveAgent(first);
    const NavAgentId second = Add(glm::vec3(6, 0, 4));
    // The slot is the same, so the index alone cannot tell the two agents apart. The id has to
    // differ in something else for the old one to be refused.
    EXPECT_EQ(first.index, second.index);
    EXPECT_FALSE(nav.HasAgent(first));
    EXPECT_FALSE(nav.SetDestination(first, glm::vec3(0)));
    // Calls with the stale id must not reach the new agent in the slot; the checks below would
    // show it stopped or removed.
    nav.SetStopped(first, true);
    nav.RemoveAgent(first);
    EXPECT_TRUE(nav.HasAgent(second));
    EXPECT_FALSE(nav.isStopped(second));
    EXPECT_EQ(nav.agentCount(), 1);
}

TEST_F(NavAgentTest, AgentsCrossingEachOtherDoNotOverlap) {
    const NavAgentId a = Add(glm::vec3(-6, 0, -4));
    // Both walk the line z = -4 towards each other's start, so they meet head-on unless the crowd
    // steers them aside.
    const NavAgentId b = Add(glm::vec3(6, 0, -4));
    nav.SetDestination(a, glm::vec3(6, 0, -4));
    nav.SetDestination(b, glm::vec3(-6, 0, -4));
    float closest = 100;
    for (int step = 0; step < 300; ++step) {
        nav.Update(0.02f);
        // Tracks the smallest distance between centres over all 300 steps, since the end positions
        // say nothing about the moment of passing.
        closest = std::min(closest, glm::distance(nav.position(a), nav.position(b)));
    }
    EXPECT_GT(closest, 0.8f);
    // Avoiding each other must not cost either of them its arrival within the 6 s.
    EXPECT_LT(nav.remainingDistance(a), 0.2f);
    EXPECT_LT(nav.remainingDistance(b), 0.2f);
}

// ---- scene components -----------------------------------------------------------------------

// A map as scene data: a 20 m floor and a wall across it with a gap, baked by the surface on
// the map's root; an agent stands at (-6, 0, -4) on the near side.
std::string MapScene(float wallZ = 0.0f) {
    // Gives the same floor and wall as FloorWithWall, but the wall's extent comes from the
    // object's scale and the floor's from the component's size. Moving wallZ changes the baked
    // geometry and nothing else.
    return R"({"objects": [
  {"name": "Map", "components": [{"type": "NavMeshSurface", "cacheFile": "Maps/Map.navmesh"}],
   "children": [
    {"name": "Floor", "position": [0, -0.1, 0],
     "components": [{"type": "NavMeshBox", "size": [20, 0.2, 20]}]},
    {"name": "Wall", "position": [-2, 1.5, )" +
           std::to_string(wallZ) + R"(], "scale": [16, 3, 0.4],
     "components": [{"type": "NavMeshBox", "walkable": false}]}]},
  {"name": "Walker", "position": [-6, 0, -4],
   "components": [{"type": "NavMeshAgent", "stoppingDistance": 1, "speed": 4}]}
]})";
}

class NavSceneTest : public ::testing::Test {
protected:
    // The system goes in before any object is loaded, because the components look for it when they
    // join the world.
    NavSceneTest() { world.AddSystem<NavigationSystem>().SetCacheDirectory(cache / ""); }

    void Load(const std::string& text) {
        LoadResult result = SceneLoader().LoadText(text, "map.json");
        // A fatal failure leaves only this function, not the test that called it.
        ASSERT_TRUE(result.ok()) << result.faults.front().ToString();
        for (auto& root : result.roots) world.AddRoot(std::move(root));
    }
    // These two helpers need a loaded scene with objects of those names; they do not check for a
    // missing one.
    NavMeshAgent& Walker() { return *world.Find("Walker")->GetComponent<NavMeshAgent>(); }
    NavMeshSurface& Surface() { return *world.Find("Map")->GetComponent<NavMeshSurface>(); }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) world.Step(0.02f);
    }

    // Declared before the world so that the folder is still there while the world and its surface
    // are torn down.
    test::TempFolder cache{"lk-nav-cache"};
    World world;
};

TEST_F(NavSceneTest, SamplePositionSnapsWithinTheDistanceOfTheWorldsMeshes) {
    Load(MapScene());
    NavMeshHit surface;
    // No step has run yet: the surface has its mesh as soon as the scene's roots are in the world.
    ASSERT_TRUE(NavMesh::SamplePosition(glm::vec3(5, 0, 5), surface, 1.0f));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(surface.position + glm::vec3(0, 0.8f, 0), hit, 1.0f));
    EXPECT_NEAR(glm::distance(hit.position, surface.position), 0.0f, 1e-3f);
    EXPECT_FALSE(NavMesh::SamplePosition(surface.position + glm::vec3(0, 1.5f, 0), hit, 1.0f));
    // The same variable held a hit a moment ago, so a miss has to overwrite it.
    EXPECT_FALSE(hit.hit);

    World bare;  // current now, with no navigation at all
    EXPECT_FALSE(NavMesh::SamplePosition(surface.position, hit, 1.0f));
}

TEST_F(NavSceneTest, AgentWalksItsObjectToTheStoppingDistanceFacingTheWay) {
    Load(MapScene());
    NavMeshAgent& agent = Walker();
    const glm::vec3 goal(-6, 0, 4);  // behind the wall
    ASSERT_TRUE(agent.SetDestination(goal));
    Run(1.0f);
    const glm::vec3 heading = agent.velocity();
    EXPECT_GT(glm::length(heading), 3.0f);
    // A dot product above 0.9 means the object faces within about 26° of the way it walks.
    EXPECT_GT(glm::dot(agent.transform().forward(), glm::normalize(heading)), 0.9f);
    EXPECT_GT(agent.transform().position().x, -5.0f);  // off toward the gap

    // Counts from 1 because a second has already been simulated.
    float seconds = 1.0f;
    while (agent.remainingDistance() > agent.stoppingDistance && seconds < 20) {
        Run(0.02f);
        seconds += 0.02f;
    }
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
    Run(1.0f);
    EXPECT_NEAR(glm::distance(agent.transform().position(), goal), 1.0f, 0.15f);
    // Arriving does not drop the path; the agent stands at 1 m from the goal with its destination
    // still set.
    EXPECT_TRUE(agent.hasPath());
}

TEST_F(NavSceneTest, TheCacheIsReusedForAnUnchangedMapAndRebuiltForAChangedOne) {
    // Hides the fixture's Load function inside this test, so each pass loads its scene by hand.
    struct Load {
        const char* what;
        float wallZ;
        NavMeshData::Origin expected;
    };
    const Load loads[] = {{"first load", 0.0f, NavMeshData::Origin::Baked},
                          {"same map", 0.0f, NavMeshData::Origin::Cache},
                          {"wall moved", 1.0f, NavMeshData::Origin::Baked},
                          {"moved map again", 1.0f, NavMeshData::Origin::Cache}};
    for (const Load& load : loads) {
        SCOPED_TRACE(load.what);
        // A new world for every pass, sharing only the cache folder, so whatever is reused must
        // have come from the file.
        World map;
        map.AddSystem<NavigationSystem>().SetCacheDirectory(cache / "");
        LoadResult result = SceneLoader().LoadText(MapScene(load.wallZ), "map.json");
        ASSERT_TRUE(result.ok());
        for (auto& root : result.roots) map.AddRoot(std::move(root));
        map.Step(0.02f);
        const auto origin = map.Find("Map")->GetComponent<NavMeshSurface>()->origin();
        // The origin is empty while a surface has no mesh, so this is checked before it is read.
        ASSERT_TRUE(origin.has_value());
        EXPECT_EQ(*origin, load.expected);
    }
    EXPECT_TRUE(std::filesystem::exists(cache / "Maps/Map.navmesh"));
}

TEST_F(NavSceneTest, DisabledAgentIsNoAgentAndStandsWhereItIsWhenEnabledAgain) {
    Load(MapScene());
    NavMeshAgent& agent = Walker();
    agent.SetDestination(glm::vec3(6, 0, -4));
    Run(0.5f);
    agent.SetEnabled(false);
    const glm::vec3 left = agent.transform().position();
    // Same order as before, but a disabled agent has no place in the crowd, so it is refused.
    EXPECT_FALSE(agent.SetDestination(glm::vec3(6, 0, -4)));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    Run(0.5f);
    // Compared exactly: while disabled the object may not be moved at all, not even by a rounding
    // error.
    EXPECT_EQ(agent.transform().position(), left);

    // Moved while disabled, so enabling has to take the object's present position and not the one
    // the agent had before.
    agent.transform().SetPosition(glm::vec3(4, 0, 6));
    agent.SetEnabled(true);
    EXPECT_FALSE(agent.hasPath());
    ASSERT_TRUE(agent.SetDestination(glm::vec3(6, 0, 6)));
    Run(2.0f);
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
    // The walk runs along z = 6. An agent restored to its old place would still be near z = -4.
    EXPECT_GT(agent.transform().position().z, 5.0f);  // walked from its new place
}

TEST_F(NavSceneTest, ObjectMovedByOtherCodeWalksOnFromItsNewPlace) {
    Load(MapScene());
    NavMeshAgent& agent = Walker();
    agent.SetDestination(glm::vec3(6, 0, 6));
    Run(0.5f);
    agent.transform().SetPosition(glm::vec3(6, 0, -6));  // a scripted jump
    // At 4 m/s a tenth of a second covers at most 0.4 m, so the object must still be near the
    // jump's target and not pulled back to its old path.
    Run(0.1f);
    EXPECT_LT(glm::distance(agent.transform().position(), glm::vec3(6, 0, -6)), 0.6f);
    // Unlike a warp, a move by other code keeps the destination; only the route to it starts from
    // somewhere else.
    EXPECT_TRUE(agent.hasPath());
    Run(5.0f);
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance);
}

TEST_F(NavSceneTest, DisablingTheSurfaceTakesItsMeshAway) {
    Load(MapScene());
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(glm::vec3(5, 0, 5), hit, 1.0f));
    Surface().SetEnabled(false);
    // Takes effect at once, without a world step in between.
    EXPECT_FALSE(NavMesh::SamplePosition(glm::vec3(5, 0, 5), hit, 1.0f));
    EXPECT_FALSE(Walker().SetDestination(glm::vec3(5, 0, 5)));
    Surface().SetEnabled(true);
    EXPECT_TRUE(NavMesh::SamplePosition(glm::vec3(5, 0, 5), hit, 1.0f));
    // Enabling builds the mesh anew, and since the map is unchanged it comes from the file the
    // first load wrote.
    EXPECT_EQ(Surface().origin(), NavMeshData::Origin::Cache);
}

// There are no NavMeshBox components here, so all the geometry has to come from the colliders. The
// floor has four vertices, which makes index 99 invalid; that triangle must not spoil the two good
// ones.
TEST_F(NavSceneTest, StaticSolidCollidersAreBakedWhenTheSurfaceUsesThem) {
    // A floor of two triangles (and one with a bad index), a wall box, and three boxes that must
    // not block: a trigger, a body and one on a layer the surface leaves out.
    Load(R"({"objects": [
  {"name": "Map", "components": [{"type": "NavMeshSurface", "useColliders": true,
                                  "colliderLayers": ["Default"]}],
   "children": [
    {"name": "Floor", "components": [{"type": "MeshCollider",
       "vertices": [[-10, 0, -10], [-10, 0, 10], [10, 0, 10], [10, 0, -10]],
       "triangles": [0, 1, 2, 0, 2, 3, 0, 1, 99]}]},
    {"name": "Wall", "position": [-2, 1.5, 0],
     "components": [{"type": "BoxCollider", "size": [16, 3, 0.4]}]},
    {"name": "Trigger", "position": [6, 1.5, -6],
     "components": [{"type": "BoxCollider", "size": [4, 3, 4], "isTrigger": true}]},
    {"name": "Crate", "position": [6, 1, 6],
     "components": [{"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "Rigidbody"}]},
    {"name": "Hidden", "layer": "Ignore Raycast", "position": [-6, 1.5, 6],
     "components": [{"type": "BoxCollider", "size": [4, 3, 4]}]}]}
]})");
    std::vector<glm::vec3> corners;
    ASSERT_EQ(NavMesh::CalculatePath(glm::vec3(-6, 0, -4), glm::vec3(-6, 0, 4), corners),
              NavPathStatus::Complete);
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    // The straight way is 8 m, so a path this long shows that the wall's collider was baked as an
    // obstacle.
    EXPECT_GT(length, 20.0f);  // round the wall
    NavMeshHit hit;
    // The centres of the three boxes that must be left out. Each is at least 1 m from its box's
    // sides, so if the box had been baked, a 0.3 m reach would find no floor.
    for (glm::vec3 open : {glm::vec3(6, 0, -6), glm::vec3(6, 0, 6), glm::vec3(-6, 0, 6)}) {
        EXPECT_TRUE(NavMesh::SamplePosition(open, hit, 0.3f)) << open.x << ", " << open.z;
    }
}

TEST(NavSceneWithoutSystem, ComponentsWarnAndDoNothing) {
    LogLines log;
    World world;
    GameObject& map = world.CreateObject("Map");
    map.AddComponent<NavMeshSurface>();
    map.AddComponent<NavMeshBox>().size = glm::vec3(10, 0.2f, 10);
    NavMeshAgent& agent = world.CreateObject("Walker").AddComponent<NavMeshAgent>();
    // The warning comes while components are being added, before the first step.
    EXPECT_TRUE(log.Contains("no NavigationSystem"));
    EXPECT_FALSE(agent.SetDestination(glm::vec3(1, 0, 1)));
    world.Step(0.02f);
    // The step must run without a navigation system and leave the object exactly where it was
    // created.
    EXPECT_EQ(agent.transform().position(), glm::vec3(0));
}

}  // namespace
}  // namespace lk
