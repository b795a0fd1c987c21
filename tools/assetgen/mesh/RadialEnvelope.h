#pragma once
// How far a body region reaches from a garment axis: for stations along the axis and
// angles around it, the radius of the convex hull of the region's cross-section.
// Taking the hull lets fabric bridge hollows (between the legs, along the spine)
// the way real cloth does instead of sinking into them.

#include <vector>

#include "mesh/GarmentAxis.h"
#include "mesh/SurfaceNets.h"

namespace assetgen {

class RadialEnvelope {
 public:
  /// Samples region every stationStep from firstStation to lastStation, with
  /// angleCount angles, looking for the body up to maxRadius from the axis.
  RadialEnvelope(const GarmentAxis& axis, const DistanceField& region, float firstStation,
                 float lastStation, float stationStep, int angleCount, float maxRadius);

  /// Hull radius at angle theta (radians) and station t, interpolated; 0 where the
  /// region has no cross-section.
  float RadiusAt(float theta, float t) const;

 private:
  float Sample(int station, int angle) const { return radii_[std::size_t(station) * angleCount_ + angle]; }

  float firstStation_;
  float stationStep_;
  int stationCount_;
  int angleCount_;
  std::vector<float> radii_;
};

}  // namespace assetgen
