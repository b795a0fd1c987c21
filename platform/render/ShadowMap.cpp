/*
 * Owns a depth texture with its framebuffer and fits an orthographic light view around the shadow
 * casters. A frame asks Holds first; if that is false, Begin computes the light matrix and clears
 * the map, and the caller then draws the casters with lightViewProjection(). Receivers sample the
 * result through worldToShadow(), which follows from the same matrix.
 */
#include "platform/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <array>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

std::array<Vector3, 8> Corners(const Bounds& b) {
  const Vector3 lo = b.min(), hi = b.max();
  return {{{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z},
           {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}}};
}

}  // namespace

ShadowMap::ShadowMap() {
  glGenTextures(1, &depthTexture_);
  glBindTexture(GL_TEXTURE_2D, depthTexture_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, kSize, kSize);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With compare mode on, a sample returns the result of testing a reference depth against the
  // map, not the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
  // There is no colour attachment, so colour output is switched off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &depthTexture_);
}

bool ShadowMap::Holds(const std::vector<Caster>& casters, const Vector3& direction) const {
  // An empty list is never held, which also covers a map not drawn yet. The floats are compared
  // exactly, so the slightest movement asks for a redraw.
  return !drawnCasters_.empty() && direction == drawnDirection_ && casters == drawnCasters_;
}

// Needs at least one bounds, as lo and hi start inverted, and a direction that is not zero. The
// casters are recorded here, before they are drawn, so the depth pass must follow or Holds will
// answer for an empty map.
void ShadowMap::Begin(const std::vector<Bounds>& casterBounds, const std::vector<Caster>& casters,
                      const Vector3& direction) {
  drawnCasters_ = casters;
  drawnDirection_ = direction;
  Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Bounds& b : casterBounds) lo = glm::min(lo, b.min()), hi = glm::max(hi, b.max());
  const Vector3 centre = (lo + hi) * 0.5f;
  const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.01f);
  const Vector3 travel = glm::normalize(direction);
  // lookAt needs an up vector that is not parallel to the view, so a nearly vertical light uses z
  // instead of y.
  const Vector3 up = std::abs(travel.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  // Two radii back puts the eye outside the casters' bounding sphere, so their view depths are
  // positive. For a cube from -1 to 1 lit from straight above, the radius is 1.73, the eye height
  // 3.46 and the depths run from 2.46 to 4.46.
  const Matrix4x4 view = glm::lookAtLH(centre - travel * radius * 2.0f, centre, up);
  Vector3 boxLo(std::numeric_limits<float>::max()), boxHi(-std::numeric_limits<float>::max());
  for (const Bounds& b : casterBounds) {
    for (const Vector3& corner : Corners(b)) {
      const Vector3 p = MultiplyPoint(view, corner);
      boxLo = glm::min(boxLo, p), boxHi = glm::max(boxHi, p);
    }
  }
  // Receivers lie beyond the casters (the floor under the model), so the box reaches far behind them.
  const Matrix4x4 projection = glm::orthoLH_NO(boxLo.x, boxHi.x, boxLo.y, boxHi.y, boxLo.z - 0.01f, boxHi.z + radius * 4.0f);
  lightViewProjection_ = projection * view;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kSize, kSize);
  // glClear obeys the depth mask, so writing must be on before the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

Matrix4x4 ShadowMap::worldToShadow() const {
  // Halves and shifts clip coordinates: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1.
  const Matrix4x4 toTexture = glm::translate(Matrix4x4(1), Vector3(0.5f)) * glm::scale(Matrix4x4(1), Vector3(0.5f));
  return toTexture * lightViewProjection_;
}

}  // namespace engine
