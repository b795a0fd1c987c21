#pragma once
// Triangles for whoever needs a mesh's shape without its drawing data: positions, the
// triangle list and a version that changes with them. The render mesh provides it; mesh
// colliders read it, so physics needs no render types.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace engine {

class TriangleSource {
 public:
  virtual ~TriangleSource() = default;
  virtual const std::string& name() const = 0;
  virtual const std::vector<Vector3>& vertices() const = 0;
  /// Three indices into vertices() per triangle.
  virtual std::vector<std::uint32_t> triangles() const = 0;
  virtual std::uint64_t version() const = 0;
};

}  // namespace engine
