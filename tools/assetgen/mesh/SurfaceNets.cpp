/*
 * Samples the field once on a grid, gives each cell with corners of both signs a vertex, and joins
 * those vertices around crossed grid edges. The order matters: joining looks vertices up by cell,
 * settling moves them without touching the indices, and tiny triangles go last. Negative counts as
 * inside and zero as outside in both the cell pass and the edge pass, which keeps the two in step.
 */
#include "mesh/SurfaceNets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

namespace assetgen {

namespace {

struct Grid {
  glm::ivec3 size;  // sample count per axis
  glm::vec3 origin;
  float step;
  std::vector<float> values;

  std::size_t Index(int x, int y, int z) const {
    return (std::size_t(z) * size.y + y) * size.x + x;
  }
  float At(int x, int y, int z) const { return values[Index(x, y, z)]; }
  glm::vec3 Point(int x, int y, int z) const { return origin + glm::vec3(x, y, z) * step; }
};

Grid SampleGrid(const DistanceField& distance, const Box& box, float step) {
  Grid grid;
  grid.origin = box.min;
  grid.step = step;
  // Rounded up to reach box.max, with one more sample than cells: 0.1 m at a step of 0.03 gives 4
  // cells and 5 samples.
  grid.size = glm::ivec3(glm::ceil((box.max - box.min) / step)) + 1;
  grid.values.resize(std::size_t(grid.size.x) * grid.size.y * grid.size.z);
  // Slabs of z on a few threads; every sample is independent, so the result does not
  // depend on the thread count.
  const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    // distance is called from several threads at once and must allow that. Workers write separate
    // slices, so no lock is needed; t is copied because the loop goes on changing it.
    workers.emplace_back([&, t] {
      for (int z = t; z < grid.size.z; z += threads) {
        for (int y = 0; y < grid.size.y; ++y) {
          for (int x = 0; x < grid.size.x; ++x) grid.values[grid.Index(x, y, z)] = distance(grid.Point(x, y, z));
        }
      }
    });
  }
  for (auto& worker : workers) worker.join();
  return grid;
}

// Corner numbers hold x, y and z in bits 0, 1 and 2, so the two ends of an edge differ in exactly
// one bit.
const std::array<std::array<int, 2>, 12> kCubeEdges = {{{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                                        {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};

glm::ivec3 CornerOffset(int corner) { return {corner & 1, (corner >> 1) & 1, (corner >> 2) & 1}; }

// The vertex of one cell: the mean of the points where its edges cross zero.
bool CellVertex(const Grid& grid, int x, int y, int z, glm::vec3& vertex) {
  std::array<float, 8> corner;
  int inside = 0;
  for (int c = 0; c < 8; ++c) {
    const glm::ivec3 o = CornerOffset(c);
    corner[c] = grid.At(x + o.x, y + o.y, z + o.z);
    inside += corner[c] < 0.0f ? 1 : 0;
  }
  if (inside == 0 || inside == 8) return false;
  glm::vec3 sum(0.0f);
  int crossings = 0;
  for (const auto& [a, b] : kCubeEdges) {
    if ((corner[a] < 0.0f) == (corner[b] < 0.0f)) continue;
    // The signs differ here, so the divisor is not zero: values -0.2 and 0.6 put the crossing at t
    // = 0.25.
    const float t = corner[a] / (corner[a] - corner[b]);
    sum += glm::mix(glm::vec3(CornerOffset(a)), glm::vec3(CornerOffset(b)), t);
    ++crossings;
  }
  vertex = grid.Point(x, y, z) + sum / float(crossings) * grid.step;
  return true;
}

// Newton steps along the field's gradient onto the zero surface.
glm::vec3 SettleOnSurface(const DistanceField& distance, glm::vec3 p, float step) {
  const float e = step * 0.1f;
  for (int i = 0; i < 4; ++i) {
    const float d = distance(p);
    const glm::vec3 g((distance(p + glm::vec3(e, 0, 0)) - distance(p - glm::vec3(e, 0, 0))) / (2 * e),
                      (distance(p + glm::vec3(0, e, 0)) - distance(p - glm::vec3(0, e, 0))) / (2 * e),
                      (distance(p + glm::vec3(0, 0, e)) - distance(p - glm::vec3(0, 0, e))) / (2 * e));
    const float g2 = glm::dot(g, g);
    if (g2 < 1e-8f) break;
    // Dividing by g2 allows for fields whose gradient is not of unit length. The move is then
    // capped at one cell, so that a weak gradient cannot fling the vertex far away.
    const glm::vec3 move = g * (d / g2);
    p -= glm::length(move) > step ? move * (step / glm::length(move)) : move;
  }
  return p;
}

}  // namespace

Mesh ExtractSurface(const DistanceField& distance, const Box& box, float cellSize) {
  const Grid grid = SampleGrid(distance, box, cellSize);
  const glm::ivec3 cells = grid.size - 1;
  std::vector<std::int32_t> vertexOfCell(std::size_t(cells.x) * cells.y * cells.z, -1);
  const auto cellIndex = [&](int x, int y, int z) { return (std::size_t(z) * cells.y + y) * cells.x + x; };

  Mesh mesh;
  for (int z = 0; z < cells.z; ++z) {
    for (int y = 0; y < cells.y; ++y) {
      for (int x = 0; x < cells.x; ++x) {
        glm::vec3 vertex;
        if (!CellVertex(grid, x, y, z, vertex)) continue;
        vertexOfCell[cellIndex(x, y, z)] = std::int32_t(mesh.AddVertex(vertex, glm::vec2(0.0f)));
      }
    }
  }
  // One quad per crossed grid edge, joining the four cells around it, wound so that
  // its front faces from inside to outside.
  for (int axis = 0; axis < 3; ++axis) {
    const int b = (axis + 1) % 3, c = (axis + 2) % 3;
    // Starting at 1 leaves room for the neighbour cells at -1. Edges on the outer border are not
    // joined, so the mesh closes only if the box clears the surface by more than a cell.
    for (int z = 1; z < cells.z; ++z) {
      for (int y = 1; y < cells.y; ++y) {
        for (int x = 1; x < cells.x; ++x) {
          glm::ivec3 p(x, y, z);
          if (axis == 0) p.x -= 1;
          if (axis == 1) p.y -= 1;
          if (axis == 2) p.z -= 1;
          glm::ivec3 q = p;
          q[axis] += 1;
          const bool insideP = grid.At(p.x, p.y, p.z) < 0.0f;
          if (insideP == (grid.At(q.x, q.y, q.z) < 0.0f)) continue;
          std::array<std::int32_t, 4> quad;
          // The four cells in a loop, counter-clockwise seen from the positive axis; b and c
          // follow the axis cyclically, so this holds for all three.
          const std::array<glm::ivec2, 4> around = {{{0, 0}, {-1, 0}, {-1, -1}, {0, -1}}};
          bool complete = true;
          for (int k = 0; k < 4; ++k) {
            glm::ivec3 cell = p;
            cell[b] += around[k].x;
            cell[c] += around[k].y;
            quad[k] = vertexOfCell[cellIndex(cell.x, cell.y, cell.z)];
            complete = complete && quad[k] >= 0;
          }
          if (!complete) continue;
          // With the inside at q the front must face the other way; swapping two opposite corners
          // reverses the loop.
          if (!insideP) std::swap(quad[1], quad[3]);
          mesh.AddQuad(std::uint32_t(quad[0]), std::uint32_t(quad[1]), std::uint32_t(quad[2]),
                       std::uint32_t(quad[3]));
        }
      }
    }
  }
  for (auto& position : mesh.positions) position = SettleOnSurface(distance, position, cellSize);
  // Runs after settling, which can squeeze triangles together. The limit is a thousandth of a cell
  // face's area.
  RemoveTinyTriangles(mesh, cellSize * cellSize * 1e-3f);
  return mesh;
}

}  // namespace assetgen
