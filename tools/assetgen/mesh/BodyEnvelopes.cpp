/*
 * Measures the mannequin into radial envelopes for the trunk, the lower body and the left arm,
 * then lofts garments around them and skins the result to the body.
 */
#include "mesh/BodyEnvelopes.h"

namespace assetgen {

namespace {

GarmentAxis LeftArmLine(const Mannequin& body) {
  const glm::vec3 shoulder = body.ShoulderJoint(Side::Left), elbow = body.ElbowJoint(Side::Left),
                  wrist = body.WristJoint(Side::Left);
  // Extended a little past both ends so that sleeve rims may sit over the shoulder
  // ball and beyond the wrist.
  const glm::vec3 before = shoulder - 0.08f * glm::normalize(elbow - shoulder);
  const glm::vec3 after = wrist + 0.08f * glm::normalize(wrist - elbow);
  return GarmentAxis::Through({before, shoulder, elbow, wrist, after});
}

}  // namespace

// Keeps a reference to the mannequin, which must outlive this object. Members initialise in
// declaration order, so leftArmAxis_ has to stay declared before leftArm_, which is built from it.
BodyEnvelopes::BodyEnvelopes(const Mannequin& body)
    : body_(body),
      leftArmAxis_(LeftArmLine(body)),
      torso_(GarmentAxis::Vertical(), [&body](const glm::vec3& p) { return body.TorsoDistance(p); }, 0.9f,
             1.56f, 0.003f, 128, 0.32f),
      lowerBody_(GarmentAxis::Vertical(), [&body](const glm::vec3& p) { return body.LowerBodyDistance(p); },
                 0.0f, 1.2f, 0.004f, 128, 0.42f),
      leftArm_(leftArmAxis_, [&body](const glm::vec3& p) { return body.ArmDistance(p, Side::Left); }, 0.0f,
               0.75f, 0.003f, 64, 0.1f) {}

// The returned function holds this object's address, so it must not be used after the object is
// gone.
DistanceField BodyEnvelopes::BodyField() const {
  return [this](const glm::vec3& p) { return body_.Distance(p); };
}

Garment BodyEnvelopes::Loft(const GarmentAxis& axis, const RadialEnvelope& envelope, const LoftStyle& style) const {
  // The loft is given the distance to the whole body, not just to the part its envelope covers.
  // Skinning follows because it works on the finished mesh.
  Garment garment = LoftGarment(axis, envelope, style, BodyField());
  body_.SkinToBody(garment.mesh);
  return garment;
}

}  // namespace assetgen
