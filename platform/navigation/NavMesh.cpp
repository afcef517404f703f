/*
 * Turns loose triangles into a walkable surface with Recast, packs it into a single Detour tile
 * and answers path queries on it. build runs its stages in a fixed order, each feeding the next:
 * slope marking, height field, regions, outlines, polygons, surface detail, tile, query. A stage
 * that fails writes its reason to error and returns null, so the caller gets a finished mesh or
 * none. Queries work on a NavPoint, a polygon reference with a position: nearest finds one for a
 * free position, path joins two, and moveAlong carries one across the surface.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// Set on walkable polygons in build and required by the query filter; the two must agree or
// queries find nothing.
constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxPathPolys = 512;
// Size of the node pool the query allocates at init. A search that runs out of nodes can end in a
// partial path.
constexpr int kMaxSearchNodes = 4096;

// Recast objects must go back through their own free functions, so one deleter with an overload
// per type serves each RcPtr and covers the early returns in build.
struct RcFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <typename T>
using RcPtr = std::unique_ptr<T, RcFree>;

// Relies on x, y and z lying next to each other as three floats.
const float* raw(const Vec3& v) {
  return &v.x;
}

}  // namespace

// Corners are not shared between triangles: the second triangle gets indices 3, 4 and 5 even where
// it touches the first.
void NavGeometry::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
  const int base = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
  filter_->setIncludeFlags(kWalkFlag);
}

NavMesh::~NavMesh() {
  // The query points into the mesh, so it goes first.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& s,
                                        std::string& error) {
  const int nv = static_cast<int>(geometry.vertices.size());
  const int nt = static_cast<int>(geometry.triangleCount());
  if (nt == 0) {
    error = "no static colliders to build on";
    return nullptr;
  }
  // A unit normal's y is the cosine of the slope, so a 45 degree limit accepts n.y from about
  // 0.707 up.
  const float walkableCos = std::cos(s.agentMaxSlope * math::kDeg2Rad);
  std::vector<unsigned char> areas(nt, RC_NULL_AREA);
  Vec3 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < nt; ++i) {
    const Vec3& a = geometry.vertices[geometry.indices[3 * i]];
    const Vec3& b = geometry.vertices[geometry.indices[3 * i + 1]];
    const Vec3& c = geometry.vertices[geometry.indices[3 * i + 2]];
    // Winding decides which side is up: (0,0,0), (0,0,1), (1,0,0) gives a normal of +y and is
    // walkable, while the reverse order gives -y and is not. Rejected triangles are still
    // rasterised later, as obstacles.
    const Vec3 n = math::normalizeSafe(glm::cross(b - a, c - a));
    if (n.y >= walkableCos) areas[i] = RC_WALKABLE_AREA;
  }
  for (const Vec3& v : geometry.vertices) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; })) {
    error = "no walkable surface among the static colliders";
    return nullptr;
  }

  rcConfig cfg{};
  const float span = std::max(hi.x - lo.x, hi.z - lo.z);
  // Cells grow on large maps to bound the grid: a span of 500 with at most 1000 cells per side
  // gives 0.5, even if cellSize is 0.2. The sizes below must use cfg.cs, not s.cellSize.
  cfg.cs = std::max(s.cellSize, span / static_cast<float>(s.maxCellsPerSide));
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Rounding goes against the agent, so the grid never promises more room than there is. With
  // cells 0.2 high, a height of 1.9 becomes 10 cells and a climb of 0.5 becomes 2; with cells 0.5
  // wide, a radius of 0.6 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region limits count cells, so they grow with the cell size: 64 cells cover 16 square units
  // when cs is 0.5.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  // Room above the highest floor for the agent's height.
  hi.y += s.agentHeight;
  rcVcopy(cfg.bmin, raw(lo));
  rcVcopy(cfg.bmax, raw(hi));
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    error = "out of memory for the height field";
    return nullptr;
  }
  // The first vertex stands for the whole array, which exists because nt is above zero here.
  if (!rcRasterizeTriangles(&ctx, raw(geometry.vertices[0]), nv, geometry.indices.data(),
                            areas.data(), nt, *solid, cfg.walkableClimb)) {
    error = "rasterising the colliders failed";
    return nullptr;
  }
  // This filter can make low obstacles walkable again, so it runs before the two that take away
  // ledges and spans with too little headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "building the walkable regions failed";
    return nullptr;
  }
  // Later stages read the compact field, so the large height field can go now; chf must stay until
  // the detail mesh is built.
  solid.reset();
  RcPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    error = "tracing the region outlines failed";
    return nullptr;
  }
  RcPtr<rcPolyMesh> poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) {
    error = "building the polygons failed";
    return nullptr;
  }
  RcPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail)) {
    error = "building the surface detail failed";
    return nullptr;
  }
  if (poly->npolys == 0) {
    error = "the walkable surface is too small or too cramped for an agent";
    return nullptr;
  }
  // Recast leaves the flags at zero, and the filter skips polygons without a matching flag.
  for (int i = 0; i < poly->npolys; ++i)
    if (poly->areas[i] == RC_WALKABLE_AREA) poly->flags[i] = kWalkFlag;

  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Detour takes these three in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = "the mesh has too many vertices for one tile";
    return nullptr;
  }
  std::unique_ptr<NavMesh> out(new NavMesh());
  out->mesh_ = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh owns data once init succeeds and frees it with the tile.
  if (!out->mesh_ || dtStatusFailed(out->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "Detour refused the mesh";
    return nullptr;
  }
  out->query_ = dtAllocNavMeshQuery();
  if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_, kMaxSearchNodes))) {
    error = "out of memory for the path search";
    return nullptr;
  }
  out->polygons_ = poly->npolys;
  out->cellSize_ = cfg.cs;
  return out;
}

std::optional<NavPoint> NavMesh::nearest(const Vec3& p, const Vec3& reach) const {
  NavPoint out;
  float at[3];
  // A search that finds no polygon in the box still succeeds, with reference 0. reach is the half
  // size of the box on each axis.
  if (dtStatusFailed(query_->findNearestPoly(raw(p), raw(reach), filter_.get(), &out.poly, at)) ||
      out.poly == 0)
    return std::nullopt;
  out.position = {at[0], at[1], at[2]};
  return out;
}

std::vector<Vec3> NavMesh::path(const NavPoint& from, const NavPoint& to, bool* partial) const {
  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  const dtStatus status = query_->findPath(from.poly, to.poly, raw(from.position), raw(to.position),
                                           filter_.get(), polys, &count, kMaxPathPolys);
  // Written before the failure check, so the caller's flag is set even when the result is empty.
  if (partial) *partial = dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (dtStatusFailed(status) || count == 0) return {};
  // A partial path ends on the polygon nearest the goal: aim at its closest point.
  Vec3 end = to.position;
  if (polys[count - 1] != to.poly) {
    float closest[3];
    query_->closestPointOnPoly(polys[count - 1], raw(to.position), closest, nullptr);
    end = {closest[0], closest[1], closest[2]};
  }
  float corners[kMaxPathPolys * 3];
  int cornerCount = 0;
  // Pulls the polygon corridor tight into corner points, with the start first and the end last.
  if (dtStatusFailed(query_->findStraightPath(raw(from.position), raw(end), polys, count, corners,
                                              nullptr, nullptr, &cornerCount, kMaxPathPolys)))
    return {};
  std::vector<Vec3> out;
  out.reserve(cornerCount);
  for (int i = 0; i < cornerCount; ++i)
    out.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
  return out;
}

NavPoint NavMesh::moveAlong(const NavPoint& from, const Vec3& to) const {
  constexpr int kMaxVisited = 16;
  dtPolyRef visited[kMaxVisited];
  int visitedCount = 0;
  float result[3];
  // The move slides along walls and stops at the edge of the surface. If it fails, the agent stays
  // where it was.
  if (dtStatusFailed(query_->moveAlongSurface(from.poly, raw(from.position), raw(to), filter_.get(),
                                              result, visited, &visitedCount, kMaxVisited)) ||
      visitedCount == 0)
    return from;
  NavPoint out;
  // The last polygon visited is the one the move ended on; it must go with the new position into
  // the next query.
  out.poly = visited[visitedCount - 1];
  out.position = {result[0], result[1], result[2]};
  // The move does not settle the height, so y is taken from the detail surface afterwards.
  out.position.y = surfaceHeight(out.poly, out.position);
  return out;
}

float NavMesh::surfaceHeight(NavPolyRef poly, const Vec3& p) const {
  float h = p.y;
  // Outside the polygon there is no height to read, and the caller's own y is kept.
  if (dtStatusFailed(query_->getPolyHeight(poly, raw(p), &h))) return p.y;
  return h;
}

}  // namespace tv
