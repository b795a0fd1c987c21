#pragma once
// Builds a garment as a tube of fabric around a garment axis: columns at fixed angles
// run along the axis, each spanning its own stretch (so hems and necklines can dip),
// with the radius given by the style from the body's envelope. The result is pushed
// clear of the body, given a thin inner layer and closed along its open edges.

#include <functional>

#include "mesh/GarmentAxis.h"
#include "mesh/Mesh.h"
#include "mesh/RadialEnvelope.h"

namespace assetgen {

struct LoftStyle {
  /// Grid of the outer surface; every builder sets it (see Tessellation.h).
  int columns = 0;
  int rows = 0;
  /// Station range (start, end) of the column at angle theta (radians, 0 = front).
  std::function<glm::vec2(float theta)> span;
  /// Fabric radius at (theta, t) given the body envelope radius there.
  std::function<float(float theta, float t, float body)> radius;
  /// A column ends early once, past station cutFrom, its radius drops below this
  /// (a top that stops on the shoulder instead of climbing the neck). Empty: never.
  std::function<float(float theta)> cutRadius;
  float cutFrom = 1e9f;
  float thickness = 0.002f;
  /// 0: columns at even angles; up to 1: denser at the sides (+-90 degrees).
  float sideCrowding = 0.0f;
};

/// Where the fabric's columns lie in UV space, for drawing its maps.
struct LoftLayout {
  float uvPerMetre = 1.0f;
  std::vector<float> columnU;      // u of each column, first to last (seam twice)
  std::vector<glm::vec2> columnV;  // v range of each column: (upper edge, lower edge)
};

struct Garment {
  Mesh mesh;
  LoftLayout layout;
  std::size_t outerTriangleCount = 0;  // the outer surface comes first in the index list
};

/// Clearance the fabric keeps from the body everywhere.
inline constexpr float kBodyClearance = 0.0015f;

Garment LoftGarment(const GarmentAxis& axis, const RadialEnvelope& envelope, const LoftStyle& style,
                    const DistanceField& body);

/// Adds another garment's surfaces, keeping all outer triangles ahead of the rest.
void AppendGarment(Garment& into, const Garment& other);

/// Moves points that lie closer to the body than clearance out along its gradient.
void PushClearOfBody(std::vector<glm::vec3>& points, const DistanceField& body, float clearance);

/// Coarse fabric can sink between corners that clear the body: lifts the corners of
/// every triangle whose centre lies closer to the body than clearance.
void PushFacesClearOfBody(Mesh& mesh, const DistanceField& body, float clearance);

/// Adds the inner layer (offset by thickness) and closes the given boundary loops.
/// Each loop lists outer-vertex indices in order along an open edge.
void AddInnerLayer(Mesh& mesh, float thickness, const std::vector<std::vector<std::uint32_t>>& loops);

}  // namespace assetgen
