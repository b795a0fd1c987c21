#pragma once
// Math value types and free functions with the engine's conventions:
// - left-handed world: +x right, +y up, +z forward; cameras look along their +z;
// - Euler angles in degrees, applied z, then x, then y (q = qy * qx * qz), read back in [0, 360);
// - quaternions (x, y, z, w); LookRotation puts +z along forward and +y near up;
// - Lerp clamps its factor; Angle is unsigned in degrees; "equal" means squared distance < 1e-10.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;
/// Colours are four floats 0..1 (r, g, b, a).
using Color = glm::vec4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;
inline constexpr float kEqualitySquared = 1e-10f;

namespace vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 forward{0, 0, 1};
}  // namespace vec3

inline const Quaternion kIdentity{1, 0, 0, 0};

float Clamp01(float t);
float Lerp(float a, float b, float t);
/// Shortest signed difference from `current` to `target` in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Moves `current` towards `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
/// Wraps degrees into [0, 360).
float Repeat360(float degrees);

Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Color Lerp(const Color& a, const Color& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
/// Unsigned angle between two vectors in degrees, [0, 180].
float Angle(const Vector3& a, const Vector3& b);
bool Equal(const Vector2& a, const Vector2& b);
bool Equal(const Vector3& a, const Vector3& b);
bool Equal(const Vector4& a, const Vector4& b);
/// Quaternions are equal when they rotate alike (q and -q included).
bool Equal(const Quaternion& a, const Quaternion& b);

/// Rotation from Euler angles in degrees, applied z, then x, then y.
Quaternion Euler(const Vector3& degrees);
Quaternion Euler(float x, float y, float z);
/// Euler angles in degrees, each in [0, 360), of a rotation (inverse of Euler()).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// +z along `forward`, +y as close to `up` as possible. A zero forward gives identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = vec3::up);
/// Normalised linear interpolation (factor clamped).
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Unsigned angle between two rotations in degrees.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion Inverse(const Quaternion& q);

/// Translation * rotation * scale.
Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
Vector3 MultiplyPoint(const Matrix4x4& m, const Vector3& p);
Vector3 MultiplyVector(const Matrix4x4& m, const Vector3& v);

struct Ray {
  Vector3 origin{0};
  Vector3 direction{0, 0, 1};  // unit length

  Ray() = default;
  Ray(const Vector3& o, const Vector3& d);
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Axis-aligned box given by centre and extents (half size).
struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};

  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vector3& min, const Vector3& max);
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  bool Contains(const Vector3& point) const;
  /// Distance along the ray to the box, if the ray meets it.
  bool IntersectRay(const Ray& ray, float* distance = nullptr) const;
  /// The box that encloses this box after a transform.
  Bounds Transformed(const Matrix4x4& m) const;
};

/// A plane n·p + d = 0.
struct Plane {
  Vector3 normal{0, 1, 0};
  float distance = 0;

  Plane() = default;
  Plane(const Vector3& inNormal, const Vector3& inPoint);
  bool Raycast(const Ray& ray, float* enter) const;
};

}  // namespace engine
