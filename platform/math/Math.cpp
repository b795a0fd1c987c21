/*
 * Implements the scalar, vector, rotation and box arithmetic behind the header's conventions,
 * largely on top of glm. Several functions test for tiny lengths or clamp a cosine first, so that
 * degenerate input gives a defined result instead of NaN. Angles are in degrees at the interface
 * and radians inside the trigonometric calls.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Repeat360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  // fmod keeps the sign: -90 stays -90 and becomes 270 here.
  if (r < 0) r += 360.0f;
  // A tiny negative such as -1e-9 rounds to exactly 360 after the addition, which would break the
  // half-open range.
  return r >= 360.0f ? 0.0f : r;
}
// From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat360(target - current);
  return delta > 180.0f ? delta - 360.0f : delta;
}
float MoveTowards(float current, float target, float maxDelta) {
  // Returns the target itself, so repeated steps land exactly: 0 towards 10 by 3 gives 3, 6, 9,
  // 10.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 delta = target - current;
  const float distance = glm::length(delta);
  // The zero test matters for a negative maxDelta, where the first test fails and the division
  // below would be by zero.
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDelta;
}
float Angle(const Vector3& a, const Vector3& b) {
  const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos gives NaN.
  const float cosine = std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * kRad2Deg;
}
bool Equal(const Vector2& a, const Vector2& b) { return glm::dot(a - b, a - b) < kEqualitySquared; }
bool Equal(const Vector3& a, const Vector3& b) { return glm::dot(a - b, a - b) < kEqualitySquared; }
bool Equal(const Vector4& a, const Vector4& b) { return glm::dot(a - b, a - b) < kEqualitySquared; }
bool Equal(const Quaternion& a, const Quaternion& b) {
  return std::fabs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const float length = glm::length(axis);
  if (length < 1e-12f) return kIdentity;
  return glm::angleAxis(degrees * kDeg2Rad, axis / length);
}
Quaternion Euler(float x, float y, float z) {
  return AngleAxis(y, vec3::up) * AngleAxis(x, vec3::right) * AngleAxis(z, vec3::forward);
}
Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 EulerAngles(const Quaternion& quaternion) {
  // R = Ry * Rx * Rz, so R[1][2] (row 1, column 2) = -sin(x).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(quaternion));
  // glm stores matrices by column, hence the swapped indices.
  auto at = [&](int row, int column) { return m[column][row]; };
  const float sinX = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sinX), y, z;
  // Near x = ±90 degrees all four values used here approach zero, so y and z can't be told apart.
  // Euler (90, 50, 20) reads back as (90, 30, 0), which is the same rotation.
  if (std::fabs(sinX) < 0.9999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {  // gimbal lock: fold z into y
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0.0f;
  }
  return {Repeat360(x * kRad2Deg), Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  if (glm::dot(forward, forward) < 1e-12f) return kIdentity;
  const Vector3 z = glm::normalize(forward);
  Vector3 x = glm::cross(up, z);
  // A zero up also lands here. The substitute axis switches to right when forward is nearly
  // vertical, or the cross product would vanish again.
  if (glm::dot(x, x) < 1e-12f) {
    // up is parallel to forward: pick any perpendicular right vector.
    x = glm::cross(std::fabs(z.y) < 0.99f ? vec3::up : vec3::right, z);
  }
  x = glm::normalize(x);
  // Forward is kept exactly; up is tilted to be perpendicular to it.
  const Vector3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping the sign takes the shorter way round.
  const Quaternion target = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(a * (1.0f - t) + target * t);
}
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}
float Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 45, so 90
  // degrees. The cut-off matches Equal, so equal rotations are 0 apart.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}
Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4x4 m = glm::mat4_cast(rotation);
  // Scaling the columns applies the scale before the rotation, along the object's own axes.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1.0f);
  return m;
}
// A w of 1 lets the translation act, 0 in MultiplyVector leaves it out; neither divides by the
// resulting w.
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v) { return Vector3(m * Vector4(v, 0.0f)); }

Ray::Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d) {
  const float length = glm::length(d);
  // A zero direction stays zero.
  if (length > 0) direction = d / length;
}

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
  return Bounds((min + max) * 0.5f, max - min);
}
// A default Bounds is a point at the origin, so growing one always keeps the origin inside.
void Bounds::Encapsulate(const Vector3& point) {
  *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
}
void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}
bool Bounds::Contains(const Vector3& p) const {
  return glm::all(glm::lessThanEqual(min(), p)) && glm::all(glm::lessThanEqual(p, max()));
}
// Narrows the interval of distances at which the ray is inside all three pairs of faces. From z =
// -5 along +z, a box from -1 to 1 gives 4 to 6, so distance 4. Starting tMin at 0 rejects boxes
// behind the ray and gives 0 from inside.
bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
  float tMin = 0.0f, tMax = std::numeric_limits<float>::infinity();
  const Vector3 lo = min(), hi = max();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these faces never crosses them, so its origin must already lie between
    // them.
    if (std::fabs(ray.direction[axis]) < 1e-12f) {
      if (ray.origin[axis] < lo[axis] || ray.origin[axis] > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - ray.origin[axis]) / ray.direction[axis];
    float t1 = (hi[axis] - ray.origin[axis]) / ray.direction[axis];
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return false;
  }
  if (distance) *distance = tMin;
  return true;
}
Bounds Bounds::Transformed(const Matrix4x4& m) const {
  const Vector3 c = MultiplyPoint(m, center);
  Vector3 e{0};
  for (int column = 0; column < 3; ++column) {
    // Absolute values add up the reach of each box axis: extents (2, 1, 1) turned 90 degrees about
    // y become (1, 1, 2).
    e += glm::abs(Vector3(m[column])) * extents[column];
  }
  Bounds result;
  result.center = c;
  result.extents = e;
  return result;
}

// The distance uses the member normal, already unit length because it is declared first: normal
// (0, 2, 0) through (0, 3, 0) gives -3.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(glm::normalize(inNormal)), distance(-glm::dot(normal, inPoint)) {}
// Writes enter on each path, so it must not be null. From (0, 5, 0) straight down to the plane y =
// 0, -5 / -1 gives 5; a plane behind the ray gives a negative enter and false.
bool Plane::Raycast(const Ray& ray, float* enter) const {
  const float denominator = glm::dot(ray.direction, normal);
  const float numerator = -glm::dot(ray.origin, normal) - distance;
  if (std::fabs(denominator) < 1e-12f) {
    *enter = 0.0f;
    return false;
  }
  *enter = numerator / denominator;
  return *enter > 0.0f;
}

}  // namespace engine
