/*
 * Turns a point cloud into the face planes of its convex hull and clips segments against those
 * planes. The hull computation happens once in HullPlanes, and the planes it returns can then
 * serve many calls of SegmentEntersHull. Segments must be in the same space as the points were.
 */
#include "platform/physics/ConvexRay.h"

#include <LinearMath/btConvexHullComputer.h>

#include <cmath>

namespace engine {

std::vector<HullPlane> HullPlanes(const std::vector<Vector3>& points) {
  std::vector<HullPlane> planes;
  if (points.size() < 4) return planes;
  btConvexHullComputer hull;
  hull.compute(&points[0].x, int(sizeof(Vector3)), int(points.size()), 0, 0);
  planes.reserve(std::size_t(hull.faces.size()));
  for (int f = 0; f < hull.faces.size(); ++f) {
    // Faces run counter-clockwise seen from outside: the first two edges give the normal.
    const btConvexHullComputer::Edge* edge = &hull.edges[hull.faces[f]];
    const btVector3& a = hull.vertices[edge->getSourceVertex()];
    const btConvexHullComputer::Edge* next = edge->getNextEdgeOfFace();
    const btVector3& b = hull.vertices[next->getSourceVertex()];
    const btVector3& c = hull.vertices[next->getTargetVertex()];
    const btVector3 n = (b - a).cross(c - b);
    if (n.length2() <= 0) continue;
    const btVector3 unit = n.normalized();
    planes.push_back({{unit.x(), unit.y(), unit.z()}, -unit.dot(a)});
  }
  // Fewer than four planes cannot enclose a volume, so such input ends as an empty list.
  if (planes.size() < 4) planes.clear();
  return planes;
}

bool SegmentEntersHull(const std::vector<HullPlane>& planes, const Vector3& from, const Vector3& to, float& fraction,
                       Vector3& normal) {
  if (planes.empty()) return false;
  const Vector3 direction = to - from;
  // From x = -3 to x = 1 against a box from -1 to 1, the left face gives t = 2 / 4 = 0.5 and the
  // right one t = 4 / 4 = 1, so the segment enters at 0.5.
  float enter = 0;
  float exit = 1;
  bool enters = false;
  Vector3 entered{0};
  for (const HullPlane& plane : planes) {
    const float distance = glm::dot(plane.normal, from) + plane.offset;  // > 0: outside this face
    const float approach = glm::dot(plane.normal, direction);
    // Parallel to the face: t would divide by zero, and the distance alone decides.
    if (approach == 0) {
      if (distance > 0) return false;
      continue;
    }
    const float t = -distance / approach;
    if (approach < 0) {
      if (t >= enter) {
        enter = t;
        entered = plane.normal;
        enters = true;
      }
    } else {
      exit = std::min(exit, t);
    }
    if (enter > exit) return false;
  }
  // A segment starting inside never crosses a face inwards: like Bullet, it does not hit.
  if (!enters || enter <= 0) return false;
  fraction = enter;
  normal = entered;
  return true;
}

}  // namespace engine
