#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorSpace.h"
#include "platform/render/ImageRows.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialBinding.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"

namespace engine {
namespace {

RectInt PixelViewport(const Camera& camera) {
  const Rect r = camera.pixelRect();
  const int left = int(std::lround(r.x));
  const int bottom = int(std::lround(r.y));
  return {left, bottom, int(std::lround(r.x + r.width)) - left, int(std::lround(r.y + r.height)) - bottom};
}

void Clear(const Camera& camera, const RectInt& viewport) {
  if (camera.clearFlags() == CameraClearFlags::Nothing) return;
  GLbitfield buffers = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  if (camera.clearFlags() == CameraClearFlags::SolidColor) {
    // The framebuffer holds sRGB-encoded values, so the authored colour goes in as it is.
    const Color& c = camera.backgroundColor();
    glClearColor(c.r, c.g, c.b, c.a);
    buffers |= GL_COLOR_BUFFER_BIT;
  }
  glEnable(GL_SCISSOR_TEST);  // a camera clears its own viewport only
  glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
  glClear(buffers);
  glDisable(GL_SCISSOR_TEST);
}

Vector3 LinearRgb(const Color& srgb) { return Vector3(SrgbToLinear(srgb)); }

}  // namespace

GlRenderer::GlRenderer(std::filesystem::path shaderDir) : shaders_(std::move(shaderDir)) {}

void GlRenderer::BeginFrame(const FrameTarget& target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glDisable(GL_BLEND);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  GpuMeshCache::SetMissingAttributeDefaults();
}

void GlRenderer::DrawFrame(const FrameTarget& target, const std::vector<Camera*>& cameras,
                           const std::vector<Renderer*>& renderers, const Lighting& lighting) {
  BeginFrame(target);
  if (cameras.empty()) {
    glViewport(0, 0, target.width, target.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  for (const Camera* camera : cameras) DrawCamera(*camera, renderers, lighting);
  glBindVertexArray(0);
  meshes_.ReleaseUnused();
  textures_.ReleaseUnused();
}

void GlRenderer::DrawCamera(const Camera& camera, const std::vector<Renderer*>& renderers, const Lighting& lighting) {
  const RectInt viewport = PixelViewport(camera);
  if (viewport.width <= 0 || viewport.height <= 0) return;
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  Clear(camera, viewport);
  const CameraUniforms uniforms{camera.projectionMatrix() * camera.worldToCameraMatrix(),
                                camera.transform().position(),
                                glm::normalize(-lighting.direction),
                                LinearRgb(lighting.lightColor) * lighting.intensity,
                                LinearRgb(lighting.skyColor),
                                LinearRgb(lighting.groundColor)};
  for (const Renderer* renderer : renderers) {
    if (camera.SeesLayer(renderer->gameObject().layer())) DrawRenderer(*renderer, uniforms);
  }
}

void GlRenderer::DrawRenderer(const Renderer& renderer, const CameraUniforms& uniforms) {
  const std::shared_ptr<const Mesh> mesh = renderer.drawnMesh();
  if (!mesh || mesh->vertices().empty()) return;
  const GpuMeshCache::GpuMesh& gpu = meshes_.Bind(mesh);
  const Matrix4x4 objectToWorld = renderer.drawMatrix();
  // Front faces are clockwise as the viewer sees them; a mirroring transform reverses that.
  glFrontFace(glm::determinant(glm::mat3(objectToWorld)) < 0 ? GL_CCW : GL_CW);
  const auto& materials = renderer.sharedMaterials();
  const std::size_t slots = std::min(materials.size(), gpu.subMeshes.size());
  for (std::size_t i = 0; i < slots; ++i) {
    const GpuMeshCache::SubMeshRange& range = gpu.subMeshes[i];
    if (!materials[i] || range.indexCount == 0) continue;
    const Shader& shader = shaders_.Get(materials[i]->shaderName(), materials[i]->keywords());
    shader.Use();
    SetEngineUniforms(shader, uniforms, objectToWorld);
    BindMaterial(*materials[i], shader, textures_);
    glDrawElements(GL_TRIANGLES, GLsizei(range.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(std::uintptr_t(range.firstIndex) * sizeof(std::uint32_t)));
  }
}

void GlRenderer::SetEngineUniforms(const Shader& shader, const CameraUniforms& uniforms,
                                   const Matrix4x4& objectToWorld) {
  // Uniforms a shader does not use have location -1, which GL ignores.
  Shader::SetMatrix4(shader.UniformLocation("u_ObjectToWorld"), objectToWorld);
  Shader::SetMatrix3(shader.UniformLocation("u_NormalToWorld"), glm::inverseTranspose(glm::mat3(objectToWorld)));
  Shader::SetMatrix4(shader.UniformLocation("u_ViewProjection"), uniforms.viewProjection);
  Shader::SetVector3(shader.UniformLocation("u_CameraPosition"), uniforms.cameraPosition);
  Shader::SetVector3(shader.UniformLocation("u_LightDirection"), uniforms.towardsLight);
  Shader::SetVector3(shader.UniformLocation("u_LightColor"), uniforms.lightColor);
  Shader::SetVector3(shader.UniformLocation("u_SkyColor"), uniforms.skyColor);
  Shader::SetVector3(shader.UniformLocation("u_GroundColor"), uniforms.groundColor);
}

Image GlRenderer::ReadPixels(unsigned framebuffer, const RectInt& rect) const {
  std::vector<std::uint8_t> bottomUp(std::size_t(rect.width) * std::size_t(rect.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  Image image(rect.width, rect.height);
  CopyRowsFlipped(bottomUp.data(), image.pixels.data(), rect.width, rect.height);
  return image;
}

}  // namespace engine
