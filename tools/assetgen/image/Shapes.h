#pragma once
// Signed distance functions and torus helpers shared by the pattern, fabric and sprite
// drawings. Distances are negative inside a shape; coordinates are shape-local.

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace assetgen::shapes {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;

inline double Fract(double x) { return x - std::floor(x); }
inline glm::dvec2 Fract(glm::dvec2 p) { return p - glm::floor(p); }

/// The shortest offset from b to a on the unit torus, each component in [-0.5, 0.5).
inline glm::dvec2 TorusDelta(glm::dvec2 a, glm::dvec2 b) {
  return Fract(a - b + 0.5) - 0.5;
}

inline glm::dvec2 Rotate(glm::dvec2 p, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

inline double Circle(glm::dvec2 p, double radius) { return glm::length(p) - radius; }

inline double Box(glm::dvec2 p, glm::dvec2 halfSize) {
  const glm::dvec2 d = glm::abs(p) - halfSize;
  return glm::length(glm::max(d, 0.0)) + std::min(std::max(d.x, d.y), 0.0);
}

inline double RoundedBox(glm::dvec2 p, glm::dvec2 halfSize, double radius) {
  return Box(p, halfSize - radius) - radius;
}

/// Distance to the segment a-b.
inline double Segment(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b) {
  const glm::dvec2 pa = p - a, ba = b - a;
  const double h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0, 1.0);
  return glm::length(pa - ba * h);
}

/// A heart of about unit height, point down, centred on the origin (y up).
inline double Heart(glm::dvec2 p) {
  p.y += 0.55;
  p.x = std::abs(p.x);
  if (p.y + p.x > 1.0) return std::sqrt(glm::dot(p - glm::dvec2(0.25, 0.75), p - glm::dvec2(0.25, 0.75))) -
                              std::sqrt(2.0) / 4.0;
  const double a = glm::dot(p - glm::dvec2(0.0, 1.0), p - glm::dvec2(0.0, 1.0));
  const double m = 0.5 * std::max(p.x + p.y, 0.0);
  const double b = glm::dot(p - glm::dvec2(m, m), p - glm::dvec2(m, m));
  return std::sqrt(std::min(a, b)) * (p.x - p.y > 0.0 ? 1.0 : -1.0);
}

/// A five-pointed star with outer radius r and inner radius r * inner, one point up.
inline double Star(glm::dvec2 p, double r, double inner) {
  const double sector = kTau / 5.0;
  double angle = std::atan2(p.x, p.y);
  angle = Fract(angle / sector + 0.5) * sector - 0.5 * sector;
  const glm::dvec2 q = glm::length(p) * glm::dvec2(std::abs(std::sin(angle)), std::cos(angle));
  const glm::dvec2 tip(0.0, r);
  const glm::dvec2 valley = r * inner * glm::dvec2(std::sin(sector / 2.0), std::cos(sector / 2.0));
  const double d = Segment(q, tip, valley);
  const glm::dvec2 edge = valley - tip, rel = q - tip;
  return edge.x * rel.y - edge.y * rel.x < 0.0 ? -d : d;
}

/// Area coverage of a shape edge at signed distance d for a pixel of the given width.
inline double Coverage(double d, double pixel) { return std::clamp(0.5 - d / pixel, 0.0, 1.0); }

inline double SmoothStep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

}  // namespace assetgen::shapes
