#pragma once
// The mannequin with the envelopes that garments are fitted around, computed once
// and shared by every part builder.

#include "mesh/GarmentLoft.h"
#include "mesh/Mannequin.h"
#include "mesh/RadialEnvelope.h"

namespace assetgen {

class BodyEnvelopes {
 public:
  explicit BodyEnvelopes(const Mannequin& body);

  const Mannequin& Body() const { return body_; }
  DistanceField BodyField() const;
  /// Trunk around the vertical axis (tops, belts).
  const RadialEnvelope& Torso() const { return torso_; }
  /// Pelvis and legs around the vertical axis (skirts).
  const RadialEnvelope& LowerBody() const { return lowerBody_; }
  /// The left arm around LeftArmAxis(); right sleeves are mirrored from the left.
  const RadialEnvelope& LeftArm() const { return leftArm_; }
  const GarmentAxis& LeftArmAxis() const { return leftArmAxis_; }

  /// Builds a loft around the vertical or the left-arm axis against the whole body.
  Garment Loft(const GarmentAxis& axis, const RadialEnvelope& envelope, const LoftStyle& style) const;

 private:
  const Mannequin& body_;
  GarmentAxis leftArmAxis_;
  RadialEnvelope torso_;
  RadialEnvelope lowerBody_;
  RadialEnvelope leftArm_;
};

}  // namespace assetgen
