/*
 * Models the body as a signed distance field, built from ellipsoids, spheres and round cones
 * joined by smooth unions, and turns it into a skinned mesh. The landmark functions for shoulders,
 * arms and legs feed both the bones in MakeSkeleton and the limb shapes, so moving a landmark
 * moves bone and flesh together; the trunk and head use literal coordinates in each place and must
 * be kept in step by hand. BuildMesh samples the combined field, takes normals from its gradient,
 * then adds UVs, tangents and skin weights in that order.
 */
#include "mesh/Mannequin.h"

#include <cmath>

#include "mesh/SignedDistance.h"
#include "mesh/SurfaceNets.h"
#include "mesh/Tessellation.h"

namespace assetgen {

namespace {

using glm::vec3;

// Pose: the upper arm hangs 14 degrees out from vertical, the forearm bends a little
// forward, the hand continues it; legs straight, weight on both feet.
vec3 Shoulder(float s) { return {s * 0.165f, 1.415f, -0.015f}; }
// The argument s is -1 for left and +1 for right and only flips x, so the two arms mirror each
// other. Normalising makes the factor in Elbow the true bone length; atan(0.242 / 0.970) gives the
// 14 degrees.
vec3 UpperArmDirection(float s) { return glm::normalize(vec3(s * 0.242f, -0.970f, 0.0f)); }
// Each arm landmark starts from the one before it, so a change to the shoulder or to a direction
// carries down to the hand tip. The right elbow comes out near (0.235, 1.134, -0.015).
vec3 Elbow(float s) { return Shoulder(s) + 0.29f * UpperArmDirection(s); }
vec3 ForearmDirection(float s) { return glm::normalize(vec3(s * 0.30f, -0.93f, 0.20f)); }
vec3 Wrist(float s) { return Elbow(s) + 0.25f * ForearmDirection(s); }
vec3 HandDirection(float s) { return glm::normalize(vec3(s * 0.17f, -0.98f, 0.10f)); }
vec3 HandTip(float s) { return Wrist(s) + 0.17f * HandDirection(s); }
vec3 Hip(float s) { return {s * 0.085f, 0.89f, 0.0f}; }
vec3 Knee(float s) { return {s * 0.075f, 0.48f, 0.012f}; }
vec3 Ankle(float s) { return {s * 0.068f, 0.075f, -0.01f}; }
vec3 Toe(float s) { return {s * 0.072f, 0.018f, 0.14f}; }

const vec3 kNeckBase{0.0f, 1.45f, -0.015f};

// Measures p in a frame turned to follow a limb, where the radii are ordered thin, along, wide.
// The direction must have unit length and must not be parallel to x, or thin would be a normalised
// zero vector. For a hanging hand thin is close to +x and wide close to +z.
float OrientedEllipsoid(const vec3& p, const vec3& centre, const vec3& along, const vec3& radii) {
  const vec3 thin = glm::normalize(vec3(1, 0, 0) - along * along.x);
  const vec3 wide = glm::cross(along, thin);
  const vec3 q = p - centre;
  return sdf::Ellipsoid(vec3(glm::dot(q, thin), glm::dot(q, along), glm::dot(q, wide)),
                        vec3(0.0f), radii);
}

// The second value of each joint is an index into this same list, with -1 for the hips, so the
// order of entries matters. Inserting a torso joint before Chest would make the fixed index 2
// below point at the wrong one.
Skeleton MakeSkeleton() {
  std::vector<Joint> joints = {
      {"Hips", -1, {0.0f, 0.93f, 0.0f}, {0.0f, 1.02f, 0.0f}, 0.14f},
      {"Spine", 0, {0.0f, 1.02f, 0.0f}, {0.0f, 1.16f, 0.0f}, 0.11f},
      {"Chest", 1, {0.0f, 1.16f, 0.0f}, {0.0f, 1.40f, -0.01f}, 0.14f},
      {"Neck", 2, {0.0f, 1.44f, -0.012f}, {0.0f, 1.56f, 0.0f}, 0.05f},
      {"Head", 3, {0.0f, 1.56f, 0.0f}, {0.0f, 1.72f, 0.01f}, 0.09f},
  };
  for (const auto& [prefix, s] : {std::pair{"Left", -1.0f}, std::pair{"Right", 1.0f}}) {
    const std::string side = prefix;
    const int chest = 2;
    // Taken before the push, this is the index the shoulder is about to get: 5 on the left and 9
    // on the right. The following joints count on from it, so the four pushes must keep their
    // order.
    const int shoulder = int(joints.size());
    joints.push_back({side + "Shoulder", chest, {s * 0.03f, 1.44f, -0.012f}, Shoulder(s), 0.05f});
    joints.push_back({side + "UpperArm", shoulder, Shoulder(s), Elbow(s), 0.045f});
    joints.push_back({side + "Forearm", shoulder + 1, Elbow(s), Wrist(s), 0.034f});
    joints.push_back({side + "Hand", shoulder + 2, Wrist(s), HandTip(s), 0.03f});
  }
  // The legs hang from joint 0, the hips, and follow both arms, which gives the thighs indices 13
  // and 15.
  for (const auto& [prefix, s] : {std::pair{"Left", -1.0f}, std::pair{"Right", 1.0f}}) {
    const std::string side = prefix;
    const int thigh = int(joints.size());
    joints.push_back({side + "Thigh", 0, Hip(s), Knee(s), 0.08f});
    joints.push_back({side + "Shin", thigh, Knee(s), Ankle(s), 0.05f});
  }
  return Skeleton(std::move(joints));
}

}  // namespace

Mannequin::Mannequin() : skeleton_(MakeSkeleton()) {}

// The enumerators of Side are -1 and 1, so the cast yields the mirror sign directly.
vec3 Mannequin::ShoulderJoint(Side side) const { return Shoulder(float(side)); }
vec3 Mannequin::ElbowJoint(Side side) const { return Elbow(float(side)); }
vec3 Mannequin::WristJoint(Side side) const { return Wrist(float(side)); }

// Common base of TrunkDistance and LowerBodyDistance, so tops and skirts are fitted around the
// same hips. The paired ellipsoids sit at negative z, behind the centre, because the body faces
// +z.
float Mannequin::PelvisDistance(const vec3& p) const {
  float d = sdf::Ellipsoid(p, {0.0f, 0.93f, -0.005f}, {0.165f, 0.13f, 0.11f});
  d = sdf::SmoothUnion(d, sdf::Ellipsoid(p, {0.0f, 1.07f, 0.0f}, {0.112f, 0.12f, 0.082f}), 0.06f);
  for (float s : {-1.0f, 1.0f}) {
    d = sdf::SmoothUnion(d, sdf::Ellipsoid(p, {s * 0.068f, 0.895f, -0.045f}, {0.085f, 0.09f, 0.075f}),
                         0.04f);
  }
  return d;
}

float Mannequin::TrunkDistance(const vec3& p) const {
  float d = PelvisDistance(p);
  d = sdf::SmoothUnion(d, sdf::Ellipsoid(p, {0.0f, 1.26f, -0.012f}, {0.138f, 0.16f, 0.096f}), 0.06f);
  // Upper chest below the collarbones, so the front does not fall straight into the neck.
  d = sdf::SmoothUnion(d, sdf::Ellipsoid(p, {0.0f, 1.375f, -0.005f}, {0.125f, 0.075f, 0.085f}), 0.05f);
  for (float s : {-1.0f, 1.0f}) {
    d = sdf::SmoothUnion(d, sdf::Sphere(p, {s * 0.062f, 1.252f, 0.052f}, 0.056f), 0.035f);
    // The shoulder slope ends at the point where ArmDistance begins, with radius 0.047 against
    // 0.046 there, so trunk and arm meet without a step. Change the two radii together.
    d = sdf::SmoothUnion(d, sdf::RoundCone(p, kNeckBase, Shoulder(s), 0.055f, 0.047f), 0.05f);
  }
  return d;
}

float Mannequin::HeadDistance(const vec3& p) const {
  // The top of this ellipsoid, 1.655 + 0.097 = 1.752, sets the body height and has to stay below
  // the upper bound of the box in BuildMesh.
  float d = sdf::Ellipsoid(p, {0.0f, 1.655f, 0.01f}, {0.073f, 0.097f, 0.088f});
  return sdf::SmoothUnion(d, sdf::Ellipsoid(p, {0.0f, 1.60f, 0.03f}, {0.055f, 0.05f, 0.06f}), 0.03f);
}

// The neck cone runs up to y = 1.58, past the lowest point of the head ellipsoid at 1.558, so the
// two overlap when Distance joins them.
float Mannequin::TorsoDistance(const vec3& p) const {
  const float neck = sdf::RoundCone(p, {0.0f, 1.42f, -0.01f}, {0.0f, 1.58f, 0.0f}, 0.048f, 0.04f);
  return sdf::SmoothUnion(TrunkDistance(p), neck, 0.03f);
}

float Mannequin::LegDistance(const vec3& p, Side side) const {
  const float s = float(side);
  float d = sdf::RoundCone(p, Hip(s), Knee(s), 0.082f, 0.048f);
  d = sdf::SmoothUnion(d, sdf::RoundCone(p, Knee(s), Ankle(s), 0.046f, 0.027f), 0.03f);
  d = sdf::SmoothUnion(d, sdf::Ellipsoid(p, {s * 0.072f, 0.36f, -0.006f}, {0.044f, 0.09f, 0.046f}),
                       0.03f);
  // The toe has its centre at y = 0.018 with radius 0.018, and the heel sphere its centre at 0.03
  // with radius 0.03, so both touch the floor at y = 0. Changing a height or a radius alone lifts
  // or sinks the foot.
  d = sdf::SmoothUnion(d, sdf::RoundCone(p, Ankle(s), Toe(s), 0.028f, 0.018f), 0.02f);
  return sdf::SmoothUnion(d, sdf::Sphere(p, {s * 0.068f, 0.03f, -0.02f}, 0.03f), 0.02f);
}

float Mannequin::LowerBodyDistance(const vec3& p) const {
  float d = PelvisDistance(p);
  for (Side side : {Side::Left, Side::Right}) d = sdf::SmoothUnion(d, LegDistance(p, side), 0.04f);
  return d;
}

// Stops at the wrist; Distance adds the hand separately. The radii at the elbow, 0.033 and 0.032,
// nearly match, so the joint shows no ledge.
float Mannequin::ArmDistance(const vec3& p, Side side) const {
  const float s = float(side);
  const float upper = sdf::RoundCone(p, Shoulder(s), Elbow(s), 0.046f, 0.033f);
  return sdf::SmoothUnion(upper, sdf::RoundCone(p, Elbow(s), Wrist(s), 0.032f, 0.023f), 0.02f);
}

float Mannequin::HandDistance(const vec3& p, Side side) const {
  const float s = float(side);
  const vec3 along = HandDirection(s);
  // Measured from the wrist, the palm covers 0 to 0.12 along the hand and the fingers 0.073 to
  // 0.177. This overlap lets the two blend into one shape.
  const float palm = OrientedEllipsoid(p, Wrist(s) + 0.06f * along, along, {0.017f, 0.06f, 0.04f});
  const float fingers =
      OrientedEllipsoid(p, Wrist(s) + 0.125f * along, along, {0.013f, 0.052f, 0.034f});
  // The thumb lies along the front of the hand; the palms face the thighs.
  const vec3 forward = glm::normalize(glm::cross(along, glm::normalize(vec3(1, 0, 0) - along * along.x)));
  // Adding 0.45 of a perpendicular unit vector tilts the thumb about 24 degrees towards the front.
  const vec3 thumbAlong = glm::normalize(along + 0.45f * forward);
  const float thumb = OrientedEllipsoid(p, Wrist(s) + 0.05f * along + 0.02f * forward, thumbAlong, {0.011f, 0.03f, 0.012f});
  return sdf::SmoothUnion(sdf::SmoothUnion(palm, fingers, 0.02f), thumb, 0.012f);
}

float Mannequin::Distance(const vec3& p) const {
  // TorsoDistance already contains the pelvis, so the legs are blended straight onto it. Each arm
  // is joined to its hand first and then added to the body as one limb.
  float d = sdf::SmoothUnion(TorsoDistance(p), HeadDistance(p), 0.03f);
  for (Side side : {Side::Left, Side::Right}) {
    const float arm = sdf::SmoothUnion(ArmDistance(p, side), HandDistance(p, side), 0.015f);
    d = sdf::SmoothUnion(d, arm, 0.02f);
    d = sdf::SmoothUnion(d, LegDistance(p, side), 0.04f);
  }
  return d;
}

// Central differences over 0.001 units, at the cost of six full Distance calls. The result points
// outward, since the distance grows that way, but its length is not forced to one, so BuildMesh
// normalises it.
vec3 Mannequin::Gradient(const vec3& p) const {
  const float e = 0.0005f;
  return vec3(Distance(p + vec3(e, 0, 0)) - Distance(p - vec3(e, 0, 0)),
              Distance(p + vec3(0, e, 0)) - Distance(p - vec3(0, e, 0)),
              Distance(p + vec3(0, 0, e)) - Distance(p - vec3(0, 0, e))) /
         (2.0f * e);
}

Mesh Mannequin::BuildMesh() const {
  const auto distance = [this](const vec3& p) { return Distance(p); };
  // The box has to enclose the whole field with some margin: the soles at 0 lie above -0.01 and
  // the crown at 1.752 below 1.77. A longer limb or a wider pose needs a larger box.
  Mesh mesh = ExtractSurface(distance, {vec3(-0.45f, -0.01f, -0.2f), vec3(0.45f, 1.77f, 0.24f)},
                             kBodyCellSize);
  // Normals come from the field rather than from the triangles, so shading follows the smooth
  // shape. They must be in place before ComputeTangents, which reads them.
  mesh.normals.clear();
  for (const vec3& p : mesh.positions) mesh.normals.push_back(glm::normalize(Gradient(p)));
  // Cylindrical unwrap: the body shows no pattern, the UVs only keep it a complete mesh.
  for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
    const vec3& p = mesh.positions[i];
    // The front (+z) maps to u = 0.5, the +x side to 0.75, and the seam runs down the back.
    // Writing by index relies on the extracted mesh already holding one UV per vertex.
    mesh.uvs[i] = {0.5f + std::atan2(p.x, p.z) / 6.2831853f, p.y / 1.77f};
  }
  ComputeTangents(mesh);
  SkinToBody(mesh);
  return mesh;
}

// Weights depend on position alone, so a garment vertex follows the joints nearest to where it
// rests, and copies along a UV seam get identical weights. Call it once the positions are final;
// clearing first makes a repeated call harmless.
void Mannequin::SkinToBody(Mesh& mesh) const {
  mesh.joints.clear();
  mesh.weights.clear();
  for (const vec3& p : mesh.positions) {
    const SkinInfluence influence = skeleton_.InfluenceAt(p);
    mesh.joints.push_back(influence.joints);
    mesh.weights.push_back(influence.weights);
  }
}

}  // namespace assetgen
