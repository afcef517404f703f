/*
 * Builds meshes on the CPU and checks their geometry against values worked out by hand, so no
 * window is needed. Shape cases start from a shape's defaults, are tweaked, go through
 * MeshFactory::build and are then walked triangle by triangle for winding, normals, closedness,
 * bounds and volume. Further tests tie the drawn park pieces to the physics triangles and check
 * where shading is smooth or hard. The rest goes through a World: malformed components must raise
 * a ContentError that names the culprit, and a valid one must read and write back with its
 * defaults filled in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "platform/engine/ContentError.h"
#include "platform/physics/ShapeMeshes.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace tv {
namespace {

constexpr float kPi = 3.14159265358979f;

// Tweaks run left to right on top of the named shape's defaults, so a later one overrides an
// earlier one and whatever no tweak touches keeps its default.
MeshDesc shape(const std::string& name, auto&&... tweaks) {
  MeshDesc d = MeshDesc::defaults(name);
  (tweaks(d), ...);
  return d;
}

struct ShapeCase {
  const char* label;
  MeshDesc desc;
  bool closed;
  Vec3 lo, hi;
  float volume;  // < 0: not checked (open shapes)
  // A fraction of the volume, not an absolute amount: the box allows 8 * 1e-4 = 0.0008. Round
  // shapes need more, because flat facets cut inside the true curve.
  float volumeTolerance;
  bool manifold = true;  // each edge between exactly two faces
};

// GoogleTest finds this overload through the argument's namespace and prints the label when a case
// fails, instead of the bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.label;
}

// Welded corner positions, so faces that keep their own vertices still meet at edges.
using Key = std::tuple<long, long, long>;
// Rounds to steps of 0.0001, so 0.50001 and 0.5 both give 5000 and count as one corner. The
// integer keys also order exactly in a map, and -0.0 and 0.0 fall together.
Key weld(const Vec3& p) {
  return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

class MeshShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapeTest, ClosedOutwardWoundWithAgreeingNormalsAndExpectedSize) {
  const ShapeCase& c = GetParam();
  const MeshData m = MeshFactory::build(c.desc);
  // These checks are fatal because the loop below relies on them: it reads indices in threes, and
  // it uses a position's index on the normals as well. An empty mesh would otherwise skip every
  // check in the loop.
  ASSERT_GT(m.triangleCount(), 0u);
  ASSERT_EQ(m.indices.size() % 3, 0u);
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());

  std::map<std::pair<Key, Key>, int> directed;
  double volume = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    ASSERT_LT(std::max({m.indices[t], m.indices[t + 1], m.indices[t + 2]}), m.positions.size());
    const Vec3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]],
               &cc = m.positions[m.indices[t + 2]];
    // The cross product follows the winding, and its length is twice the triangle's area, so a
    // zero length means that corners coincide or lie on one line. Checking this first also keeps
    // the normalize below from dividing by zero.
    const Vec3 face = glm::cross(b - a, cc - a);
    ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
    for (int k = 0; k < 3; ++k) {
      const Vec3& n = m.normals[m.indices[t + k]];
      EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
      // A smooth normal may lean away from its flat face, so the limit is loose: a dot product of
      // 0.2 is an angle of about 78 degrees. A normal on the wrong side gives a negative value.
      EXPECT_GT(glm::dot(n, glm::normalize(face)), 0.2f)
          << "vertex normal against the winding at triangle " << t / 3;
    }
    // Signed volume of the tetrahedron between the origin and this triangle. Over a closed surface
    // the parts outside the shape cancel, wherever the origin lies, and outward winding makes the
    // sum positive. A mesh wound inside out would give the negative volume and miss the expected
    // one.
    volume += glm::dot(a, glm::cross(b, cc)) / 6.0;
    const Key ka = weld(a), kb = weld(b), kc = weld(cc);
    ++directed[{ka, kb}];
    ++directed[{kb, kc}];
    ++directed[{kc, ka}];
  }
  bool closed = true;
  for (const auto& [edge, count] : directed) {
    // Two neighbours with the same winding run along their common edge in opposite directions, so
    // each direction occurs once. Where four faces meet, a direction rightly occurs twice, which
    // is why non-manifold shapes are left out here.
    if (c.closed && c.manifold) {
      EXPECT_EQ(count, 1) << "an edge runs the same way in two triangles: flipped winding";
    }
    // An edge without its reverse borders a hole. This looks only at presence, not at equal
    // counts, so it also works for the non-manifold half pipe.
    if (!directed.count({edge.second, edge.first})) closed = false;
  }
  // Compared both ways: a plane that came out closed fails just as a box with a hole does.
  EXPECT_EQ(closed, c.closed);
  const Vec3 lo = m.boundsMin(), hi = m.boundsMax();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lo[i], c.lo[i], 1e-3f) << "min axis " << i;
    EXPECT_NEAR(hi[i], c.hi[i], 1e-3f) << "max axis " << i;
  }
  if (c.volume >= 0) {
    EXPECT_NEAR(volume, c.volume, c.volume * c.volumeTolerance);
  }
}

// The quarter pipe's 32 chords each span pi / 64, and a triangle with two sides of 2 has the area
// 2 * sin(pi / 64), so the disc part is 64 * sin(pi / 64), about 3.1403. That leaves 4 * 0.8597,
// about 3.439. The half pipe encloses twice as much, since its two-sided floor adds nothing, and
// its z reach is 3 / 2 + 2 = 3.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapeTest,
    ::testing::Values(ShapeCase{"box",
                                shape("box",
                                      [](MeshDesc& d) {
                                        d.size = {2, 1, 4};
                                      }),
                                true,
                                {-1, -0.5f, -2},
                                {1, 0.5f, 2},
                                8,
                                1e-4f},
                      ShapeCase{"ramp",
                                shape("ramp",
                                      [](MeshDesc& d) {
                                        // The wedge fills half of its bounding box, so the
                                        // expected volume is 2 * 1 * 3 / 2 = 3.
                                        d.size = {2, 1, 3};
                                      }),
                                true,
                                {-1, -0.5f, -1.5f},
                                {1, 0.5f, 1.5f},
                                3,
                                1e-4f},
                      // width * (r^2 - quarter disc), the disc inscribed by 32 chords
                      ShapeCase{"quarterPipe",
                                shape("quarterPipe", [](MeshDesc& d) { d.segments = 32; }),
                                true,
                                {-2, -1, -1},
                                {2, 1, 1},
                                4 * (4 - 64 * std::sin(kPi / 64)),
                                1e-3f},
                      // two quarter pipes joined by a two-sided floor: watertight, but four faces
                      // meet where the floor joins each wall
                      ShapeCase{"halfPipe",
                                shape("halfPipe", [](MeshDesc& d) { d.flat = 3, d.segments = 32; }),
                                true,
                                {-2, -1, -3.5f},
                                {2, 1, 3.5f},
                                2 * 4 * (4 - 64 * std::sin(kPi / 64)),
                                1e-3f,
                                false},
                      // 2 pi (r^3 / 6 + flatRadius r^2 (1 - pi / 4)) for r = 2, flat radius 1
                      ShapeCase{"bowl",
                                shape("bowl", [](MeshDesc& d) { d.segments = 32; }),
                                true,
                                {-3, -1, -3},
                                {3, 1, 3},
                                2 * kPi*(8.0f / 6 + 4 * (1 - kPi / 4)),
                                0.01f},
                      ShapeCase{"cylinder",
                                shape("cylinder", [](MeshDesc& d) { d.segments = 64; }),
                                true,
                                {-0.5f, -1, -0.5f},
                                {0.5f, 1, 0.5f},
                                kPi * 0.25f * 2,
                                0.01f},
                      ShapeCase{"capsule",
                                shape("capsule", [](MeshDesc& d) { d.segments = 64; }),
                                true,
                                {-0.5f, -1, -0.5f},
                                {0.5f, 1, 0.5f},
                                kPi * 0.25f * 1 + 4.0f / 3 * kPi * 0.125f,
                                0.01f},
                      ShapeCase{"sphere",
                                shape("sphere", [](MeshDesc& d) { d.radius = 1, d.segments = 64; }),
                                true,
                                {-1, -1, -1},
                                {1, 1, 1},
                                4.0f / 3 * kPi,
                                0.01f},
                      ShapeCase{"plane",
                                shape("plane",
                                      [](MeshDesc& d) {
                                        // A sheet with no thickness: its border edges have no
                                        // reverse, so it must read as open, and the volume of -1
                                        // switches that check off.
                                        d.size = {4, 0, 6};
                                      }),
                                false,
                                {-2, 0, -3},
                                {2, 0, 3},
                                -1,
                                0},
                      // a tetrahedron given inline, its normals worked out
                      ShapeCase{"inline",
                                shape("inline",
                                      [](MeshDesc& d) {
                                        d.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
                                        // The first three triangles touch the origin and add
                                        // nothing to the volume sum. The last one, 1 2 3, adds the
                                        // whole 1/6.
                                        d.indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
                                      }),
                                true,
                                {0, 0, 0},
                                {1, 1, 1},
                                1.0f / 6,
                                1e-4f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(MeshFactoryTest, ParkPiecesAreTheColliderTrianglesExactly) {
  for (const char* name : {"ramp", "quarterPipe", "halfPipe", "bowl"}) {
    const MeshDesc d = MeshDesc::defaults(name);
    // Each parameter has to be copied over by hand. One left out would keep the default of Params,
    // and the two meshes could then differ for that reason alone.
    ShapeMeshes::Params p;
    p.size = d.size;
    p.radius = d.radius;
    p.width = d.width;
    p.flat = d.flat;
    p.segments = d.segments;
    const TriangleMesh collider = *ShapeMeshes::byName(name, p);
    const MeshData drawn = MeshFactory::build(d);
    ASSERT_EQ(drawn.indices.size(), collider.indices.size()) << name;
    // Compares through the indices, corner by corner, because the drawn mesh may repeat a vertex
    // to give it several normals while the collider has no need to. Equality is exact, so both
    // sides must produce the same floats in the same triangle order.
    for (size_t i = 0; i < drawn.indices.size(); ++i)
      ASSERT_EQ(drawn.positions[drawn.indices[i]], collider.vertices[collider.indices[i]])
          << name << " corner " << i;
  }
}

TEST(MeshFactoryTest, CurvedFacesShadeSmoothAndCreasesStayHard) {
  const MeshData m = MeshFactory::build(MeshDesc::defaults("quarterPipe"));
  std::map<Key, std::vector<Vec3>> curveNormalsAt;
  int bottom = 0;
  for (size_t i = 0; i < m.positions.size(); ++i) {
    const Vec3& n = m.normals[i];
    // The lowest row of the curve also lies at this height, but its normals point up. The sign of
    // n.y picks out the underside alone.
    if (m.positions[i].y < -0.999f && n.y < 0) {
      EXPECT_EQ(n, Vec3(0, -1, 0)) << "the bottom keeps its own normal at the crease";
      ++bottom;
    }
    // Keeps only normals that slant both up and towards -z, as the curve's do. The flat faces have
    // normals along an axis and fail one of the limits, as do the nearly level or upright ends of
    // the curve.
    if (n.y > 0.1f && n.y < 0.99f && n.z < -0.1f) curveNormalsAt[weld(m.positions[i])].push_back(n);
  }
  EXPECT_GT(bottom, 0);
  int shared = 0;
  for (const auto& [at, normals] : curveNormalsAt) {
    // Flat shading would show up here: with eight segments to a quarter turn, neighbouring faces
    // differ by 11.25 degrees, which puts their unit normals about 0.2 apart.
    for (const Vec3& n : normals) EXPECT_NEAR(glm::distance(n, normals.front()), 0.0f, 1e-4f);
    // A corner with a single normal proves nothing, since it is compared with itself. Only corners
    // stored more than once count, so the comparison above cannot pass for want of pairs.
    if (normals.size() > 1) ++shared;
  }
  EXPECT_GT(shared, 4) << "neighbouring curve faces share their corner normals";
}

// The component is a complete JSON object, and the other string is a piece of text that the error
// message must contain.
struct BadMesh {
  const char* component;
  const char* mentions;
};

class BadMeshContentTest : public ::testing::TestWithParam<BadMesh> {};

TEST_P(BadMeshContentTest, IsAContentErrorNamingTheField) {
  World world(
      WorldOptions{.contentDir = std::string(TV_TEST_DIR) + "/platform/render/fixtures/content"});
  // Parsed outside the try block, so a typing mistake in a case fails the test instead of passing
  // for a content error.
  const json doc = json::parse(std::string(R"({"name": "Thing", "components": [)") +
                               GetParam().component + "]}");
  try {
    world.spawn(doc, "thing.json");
    // FAIL returns from the test, so a component that loads without complaint cannot slip through.
    // An exception of another type is not caught here and fails the test too.
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
  }
}

// Paths in the expected text point at the entry, not its value: with three vertices the highest
// valid index is 2, so [0, 1, 3] is wrong at /mesh/indices/2. The capsule fails because its height
// of 1 is less than 2 * 1, and [0, 0] because two indices make no triangle.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMeshContentTest,
    ::testing::Values(
        BadMesh{R"({"type": "MeshRenderer", "mesh": {"shape": "banana"}})", "banana"},
        BadMesh{R"({"type": "MeshRenderer", "mesh": "inline"})", "shape name"},
        BadMesh{R"({"type": "MeshRenderer", "mesh": {"shape": "box", "size": [1, -1, 1]}})",
                "/mesh/size"},
        BadMesh{R"({"type": "MeshRenderer", "mesh": {"shape": "capsule", "radius": 1,
                   "height": 1}})",
                "twice its radius"},
        BadMesh{R"({"type": "MeshRenderer", "mesh": {"shape": "sphere", "segments": 2}})",
                "/mesh/segments"},
        BadMesh{R"({"type": "MeshRenderer", "mesh": {"shape": "box", "colour": 1}})",
                "/mesh/colour"},
        BadMesh{R"({"type": "MeshRenderer", "mesh": {"vertices": [[0,0,0],[1,0,0],[0,1,0]],
                   "indices": [0, 1, 3]}})",
                "/mesh/indices/2"},
        BadMesh{R"({"type": "MeshRenderer", "mesh": {"vertices": [[0,0,0]], "normals": [],
                   "indices": [0, 0]}})",
                "three per triangle"},
        BadMesh{R"({"type": "MeshRenderer", "material": {"texture": "../../secret.png"}})",
                "/material/texture"},
        BadMesh{R"({"type": "MeshRenderer", "material": {"texture": "missing.png"}})",
                "missing.png"},
        BadMesh{R"({"type": "MeshRenderer", "material": {"shine": 1}})", "/material/shine"}));

TEST(MeshDescTest, ContentShorthandsAndDumpRoundTrip) {
  World world(
      WorldOptions{.contentDir = std::string(TV_TEST_DIR) + "/platform/render/fixtures/content"});
  GameObject& o = world.spawn(json::parse(R"({"name": "Pipe", "components": [
      {"type": "MeshRenderer", "mesh": {"shape": "halfPipe", "radius": 3},
       "material": {"color": "#ff8000", "texture": "green.png", "tiling": [2, 2]}}]})"));
  const auto* r = o.getComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->mesh.shape, "halfPipe");
  EXPECT_EQ(r->mesh.radius, 3);
  EXPECT_EQ(r->mesh.width, MeshDesc::defaults("halfPipe").width) << "unnamed ones default";
  // 0x80 is 128, so the channel is 128 / 255, about 0.502: the hex value is scaled to 0..1 without
  // a gamma conversion.
  EXPECT_NEAR(r->material.color.g, 128 / 255.0f, 1e-3f);
  EXPECT_EQ(r->material.texture, "green.png");
  // Writing spells out the defaults that the content left unsaid, here width, flat and segments,
  // so the output depends on the shape and not on what the author typed.
  const json written = Codec<MeshDesc>::write(r->mesh);
  EXPECT_EQ(written, json::parse(R"({"shape": "halfPipe", "radius": 3.0, "width": 4.0,
                                     "flat": 2.0, "segments": 8})"));
  EXPECT_FALSE(written.contains("size")) << "parameters the shape ignores are left out";
}

}  // namespace
}  // namespace tv
