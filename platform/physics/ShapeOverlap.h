#pragma once
// Internal to platform/physics: whether two collision objects' shapes touch or overlap.
// Trigger events need only that answer, so this runs GJK distance queries and stops at
// the first touching triangle, where Bullet's contact algorithms would also work out
// penetration depths (EPA) for every triangle under an accessory sunk into a dress.

#include <btBulletCollisionCommon.h>

namespace engine {

/// Exact for convex shapes against each other and against triangle meshes (a convex
/// shape wholly inside a closed mesh does not touch it); two triangle meshes never touch.
bool ShapesTouch(const btCollisionObject& a, const btCollisionObject& b);

}  // namespace engine
