/*
 * Draws a frame by running each camera through the same steps into a shared scene buffer, then
 * tone mapping the result. The member draws_ carries a camera's work: CollectDraws fills and sorts
 * it, DrawShadowMap picks the casters from it and may insert the floor, and DrawList issues it.
 * That order matters, since each step reads what the one before left there. Both passes draw
 * through Submit, which also keeps the time spent inside draw calls, so the engine's own share can
 * be told apart. GL state persists between passes, so several steps set or restore masks, blending
 * and culling for the next.
 */
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <tuple>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorSpace.h"
#include "platform/render/ImageRows.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialBinding.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Material samplers take the low units; the shadow map keeps this one for itself.
constexpr int kShadowMapUnit = 15;

// Rounds the edges, not the size, so neighbouring cameras meet without gap or overlap. Two halves
// of a 101-pixel screen meet at 50.5, which rounds to 51 for both: they get 51 and 50 pixels,
// where rounded widths would add up to 102.
RectInt PixelViewport(const Camera& camera) {
  const Rect r = camera.pixelRect();
  const int left = int(std::lround(r.x));
  const int bottom = int(std::lround(r.y));
  return {left, bottom, int(std::lround(r.x + r.width)) - left, int(std::lround(r.y + r.height)) - bottom};
}

Vector3 LinearRgb(const Color& srgb) { return Vector3(SrgbToLinear(srgb)); }
// Intensity scales the linear colour; applied before the conversion, it would not scale the light
// in proportion.
Vector3 Radiance(const DirectionalLight& light) { return LinearRgb(light.color) * light.intensity; }
Vector3 TowardsLight(const DirectionalLight& light) { return glm::normalize(-light.direction); }

void SetFaceCulling(const Shader& shader, const Matrix4x4& objectToWorld) {
  if (shader.renderState().cullBackFaces) glEnable(GL_CULL_FACE);
  else glDisable(GL_CULL_FACE);
  // Front faces are clockwise as the viewer sees them; a mirroring transform reverses that.
  glFrontFace(glm::determinant(glm::mat3(objectToWorld)) < 0 ? GL_CCW : GL_CW);
}

void SetBlending(const ShaderRenderState& state) {
  if (state.alphaBlend) {
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque picture stays opaque: 0.5 over 1 gives 0.5
    // + 1 × 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
}

}  // namespace

// shaders_ is given the address of binaries_, and post_ is given shaders_. Members are constructed
// in the order the class declares them, so that order must stay binaries_, shaders_, post_.
GlRenderer::GlRenderer(std::filesystem::path shaderDir, std::filesystem::path programBinaryDir)
    : binaries_(std::move(programBinaryDir)), shaders_(std::move(shaderDir), &binaries_), post_(shaders_) {}

void GlRenderer::DrawFrame(const FrameTarget& target, const std::vector<Camera*>& cameras,
                           const std::vector<Renderer*>& renderers, const Lighting& lighting) {
  stats_ = {};
  const Clock::time_point start = Clock::now();
  scene_.Ensure(target.width, target.height);
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer());
  // glClear obeys the colour and depth masks, so both are opened before the clear below.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  GpuMeshCache::SetMissingAttributeDefaults();
  glViewport(0, 0, target.width, target.height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  for (const Camera* camera : cameras) DrawCamera(*camera, renderers, lighting, target);
  post_.ToneMap(scene_.Resolve(), target.framebuffer, target.width, target.height, lighting.exposure);
  stats_.drawCalls += 1;
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  meshes_.ReleaseUnused();
  textures_.ReleaseUnused();
  stats_.submitMilliseconds = MillisecondsSince(start);
}

void GlRenderer::DrawCamera(const Camera& camera, const std::vector<Renderer*>& renderers, const Lighting& lighting,
                            const FrameTarget& target) {
  const RectInt viewport = PixelViewport(camera);
  // A camera whose rect rounds to no pixels is skipped whole, its shadow pass and blur included.
  if (viewport.width <= 0 || viewport.height <= 0) return;
  Clock::time_point start = Clock::now();
  CollectDraws(camera, renderers);
  stats_.engineMilliseconds += MillisecondsSince(start);
  CameraUniforms uniforms{camera.projectionMatrix() * camera.worldToCameraMatrix(), camera.transform().position()};
  // Without shadows or casters, the uniforms keep their default strength of 0.
  if (lighting.shadowStrength > 0 && DrawShadowMap(lighting)) {
    uniforms.worldToShadow = shadowMap_.worldToShadow();
    uniforms.shadowStrength = lighting.shadowStrength;
  }
  // Bound again because the shadow pass draws into the shadow map, not the scene.
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer());
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  ClearViewport(camera, viewport);
  start = Clock::now();
  // Restarted because the shadow pass adds to the same counter. If the list takes 5 ms and 3 of
  // them pass inside draw calls, 2 ms count as the engine's.
  insideDraws_ = 0;
  DrawList(uniforms, lighting);
  stats_.engineMilliseconds += MillisecondsSince(start) - insideDraws_;
  ApplyBlur(camera, viewport, target);
}

// Clears as the camera's flags say: Nothing returns at once, Depth leaves the colours standing,
// and Gradient clears depth and stencil here, then paints its colours as a draw.
void GlRenderer::ClearViewport(const Camera& camera, const RectInt& viewport) {
  if (camera.clearFlags() == CameraClearFlags::Nothing) return;
  GLbitfield buffers = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
  if (camera.clearFlags() == CameraClearFlags::SolidColor) {
    const Color c = SrgbToLinear(camera.backgroundColor());  // the scene buffer holds linear values
    glClearColor(c.r, c.g, c.b, c.a);
    buffers |= GL_COLOR_BUFFER_BIT;
  }
  // The scissor is needed because glClear ignores the viewport set by glViewport.
  glEnable(GL_SCISSOR_TEST);  // a camera clears its own viewport only
  glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
  glDepthMask(GL_TRUE);
  glClear(buffers);
  glDisable(GL_SCISSOR_TEST);
  if (camera.clearFlags() == CameraClearFlags::Gradient) {
    post_.DrawBackdrop(LinearRgb(camera.backgroundColor()), LinearRgb(camera.backdropBottomColor()), camera.aspect());
    stats_.drawCalls += 1;
  }
}

void GlRenderer::CollectDraws(const Camera& camera, const std::vector<Renderer*>& renderers) {
  draws_.clear();
  const Vector3 eye = camera.transform().position();
  for (const Renderer* renderer : renderers) {
    if (!camera.SeesLayer(renderer->gameObject().layer())) continue;
    std::shared_ptr<const Mesh> mesh = renderer->drawnMesh();
    if (!mesh || mesh->vertices().empty()) continue;
    const Matrix4x4 objectToWorld = renderer->drawMatrix();
    // Measured to the centre of the mesh's bounds in world space, so a large blended mesh is
    // ordered by that one point.
    const float distance = glm::distance(eye, MultiplyPoint(objectToWorld, mesh->bounds().center));
    const auto& materials = renderer->sharedMaterials();
    // Materials and sub-meshes pair up by index; with three materials and two sub-meshes, the
    // third material draws nothing.
    const std::size_t slots = std::min(materials.size(), mesh->subMeshCount());
    for (std::size_t i = 0; i < slots; ++i) {
      if (!materials[i] || mesh->GetTriangles(i).empty()) continue;
      const Shader& shader = shaders_.Get(materials[i]->shaderName(), materials[i]->keywords());
      // The mesh is shared, but material and shader are plain pointers: the renderers must keep
      // their materials while the list is in use, and later Get calls must not move a shader
      // already handed out.
      draws_.push_back({mesh, i, materials[i].get(), &shader, objectToWorld, distance});
    }
  }
  // Opaque first, grouped by shader, material and mesh; then blended ones from far to near.
  std::stable_sort(draws_.begin(), draws_.end(), [](const Draw& a, const Draw& b) {
    const bool aBlend = a.shader->renderState().alphaBlend, bBlend = b.shader->renderState().alphaBlend;
    // If just one of the two is blended, a goes first exactly when b is the blended one. Blended
    // distances 2, 9 and 5 come out as 9, 5, 2, and equal ones keep the renderers' order.
    if (aBlend != bBlend) return bBlend;
    if (aBlend) return a.distance > b.distance;
    return std::make_tuple(a.shader->program(), a.material, a.mesh->id()) <
           std::make_tuple(b.shader->program(), b.material, b.mesh->id());
  });
}

bool GlRenderer::DrawShadowMap(const Lighting& lighting) {
  casterBounds_.clear();
  casters_.clear();
  for (const Draw& draw : draws_) {
    if (!CastsShadow(draw)) continue;
    casterBounds_.push_back(draw.mesh->bounds().Transformed(draw.objectToWorld));
    casters_.push_back({draw.mesh->id(), draw.mesh->version(), draw.subMesh, draw.objectToWorld});
  }
  if (casters_.empty()) return false;
  // Must come before the early return below: draws_ is rebuilt for each camera, so the floor is
  // needed even when the shadow map is reused. It must also follow the loop above, since inserting
  // into draws_ would invalidate that loop's iterators.
  if (lighting.studioFloor) AddFloor(casterBounds_, lighting);
  if (shadowMap_.Holds(casters_, lighting.key.direction)) return true;
  shadowMap_.Begin(casterBounds_, casters_, lighting.key.direction);
  const Clock::time_point start = Clock::now();
  insideDraws_ = 0;
  const Shader& depth = shaders_.Get("ShadowDepth", {});
  depth.Use();
  Shader::SetMatrix4(depth.UniformLocation("u_ViewProjection"), shadowMap_.lightViewProjection());
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // thin fabric casts from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Raises the stored depths by 1.5 times the surface's slope plus 3 of the smallest depth steps,
  // which helps keep lit surfaces from shadowing themselves.
  glPolygonOffset(1.5f, 3.0f);
  for (const Draw& draw : draws_) {
    if (!CastsShadow(draw)) continue;
    Shader::SetMatrix4(depth.UniformLocation("u_ObjectToWorld"), draw.objectToWorld);
    Submit(draw);
    stats_.shadowCasters += 1;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  stats_.engineMilliseconds += MillisecondsSince(start) - insideDraws_;
  return true;
}

bool GlRenderer::CastsShadow(const Draw& draw) {
  const ShaderRenderState& state = draw.shader->renderState();
  return state.castsShadows && !state.alphaBlend;
}

void GlRenderer::AddFloor(const std::vector<Bounds>& casters, const Lighting& lighting) {
  floor_.material().SetColor(Material::kColor, lighting.floorShade);
  const Shader& shader = shaders_.Get(floor_.material().shaderName(), floor_.material().keywords());
  // Blended, so it goes before the other blended draws: it lies under all of them.
  const auto firstBlended = std::find_if(draws_.begin(), draws_.end(),
                                         [](const Draw& d) { return d.shader->renderState().alphaBlend; });
  // The list is already sorted, so the distance of 0 is not compared; sorted with the others, it
  // would put the floor after the blended draws instead of before them. Without blended draws, the
  // floor goes at the end.
  draws_.insert(firstBlended, Draw{floor_.mesh(), 0, &floor_.material(), &shader, StudioFloor::Placement(casters), 0});
}

void GlRenderer::DrawList(const CameraUniforms& uniforms, const Lighting& lighting) {
  glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.depthTexture());
  const Shader* current = nullptr;
  for (const Draw& draw : draws_) {
    // Camera uniforms and blending are set once per run of draws with the same shader. Blended
    // draws are ordered by distance, so a shader can come back: A, A, B, A counts as three
    // changes.
    if (draw.shader != current) {
      current = draw.shader;
      current->Use();
      SetCameraUniforms(*current, uniforms, lighting);
      SetBlending(current->renderState());
      stats_.shaderChanges += 1;
    }
    Shader::SetMatrix4(current->UniformLocation("u_ObjectToWorld"), draw.objectToWorld);
    // The inverse transpose keeps normals perpendicular under uneven scale: where x is stretched
    // by 2, a normal's x is halved.
    Shader::SetMatrix3(current->UniformLocation("u_NormalToWorld"), glm::inverseTranspose(glm::mat3(draw.objectToWorld)));
    SetFaceCulling(*current, draw.objectToWorld);
    BindMaterial(*draw.material, *current, textures_);
    Submit(draw);
    stats_.triangles += static_cast<long long>(draw.mesh->GetTriangles(draw.subMesh).size() / 3);
  }
  // The last shader may have left blending on, depth writes off or culling off, which would carry
  // over into the passes that follow.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// glUniform calls write to the program in use, so the shader's Use() must come first, as in
// DrawList.
void GlRenderer::SetCameraUniforms(const Shader& shader, const CameraUniforms& uniforms, const Lighting& lighting) const {
  // Uniforms a shader does not use have location -1, which GL ignores.
  Shader::SetMatrix4(shader.UniformLocation("u_ViewProjection"), uniforms.viewProjection);
  Shader::SetVector3(shader.UniformLocation("u_CameraPosition"), uniforms.cameraPosition);
  Shader::SetMatrix4(shader.UniformLocation("u_ShadowMatrix"), uniforms.worldToShadow);
  Shader::SetFloat(shader.UniformLocation("u_ShadowStrength"), uniforms.shadowStrength);
  Shader::SetInt(shader.UniformLocation("u_ShadowMap"), kShadowMapUnit);
  // Shadow map coordinates run 0..1, so a softness of 2 makes a sampling step of two texels.
  const float texel = lighting.shadowSoftness / float(ShadowMap::kSize);
  glUniform2f(shader.UniformLocation("u_ShadowTexel"), texel, texel);
  Shader::SetVector3(shader.UniformLocation("u_KeyDirection"), TowardsLight(lighting.key));
  Shader::SetVector3(shader.UniformLocation("u_KeyColor"), Radiance(lighting.key));
  Shader::SetVector3(shader.UniformLocation("u_FillDirection"), TowardsLight(lighting.fill));
  Shader::SetVector3(shader.UniformLocation("u_FillColor"), Radiance(lighting.fill));
  Shader::SetVector3(shader.UniformLocation("u_RimDirection"), TowardsLight(lighting.rim));
  Shader::SetVector3(shader.UniformLocation("u_RimColor"), Radiance(lighting.rim));
  Shader::SetVector3(shader.UniformLocation("u_SkyColor"), LinearRgb(lighting.skyColor) * lighting.ambientIntensity);
  Shader::SetVector3(shader.UniformLocation("u_GroundColor"), LinearRgb(lighting.groundColor) * lighting.ambientIntensity);
  Shader::SetFloat(shader.UniformLocation("u_ReflectionIntensity"), lighting.reflectionIntensity);
}

void GlRenderer::Submit(const Draw& draw) {
  const GpuMeshCache::GpuMesh& gpu = meshes_.Bind(draw.mesh);
  if (draw.subMesh >= gpu.subMeshes.size()) return;
  const GpuMeshCache::SubMeshRange& range = gpu.subMeshes[draw.subMesh];
  // The clock starts after Bind, so binding the mesh counts towards the engine's share.
  const Clock::time_point start = Clock::now();
  // With an index buffer bound, the last argument is a byte offset: firstIndex 36 becomes 36 × 4 =
  // 144.
  glDrawElements(GL_TRIANGLES, GLsizei(range.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(std::uintptr_t(range.firstIndex) * sizeof(std::uint32_t)));
  insideDraws_ += MillisecondsSince(start);
  stats_.drawCalls += 1;
}

// Runs as the camera's last step, so cameras drawn later stay sharp over the blurred picture. The
// picture is resolved from the scene buffer, so what earlier cameras left in the viewport is
// blurred too.
void GlRenderer::ApplyBlur(const Camera& camera, const RectInt& viewport, const FrameTarget& target) {
  const BlurEffect* blur = camera.gameObject().GetComponent<BlurEffect>();
  if (!blur || !blur->isActiveAndEnabled()) return;
  const unsigned picture = scene_.Resolve();
  post_.Blur(*blur, picture, target.width, target.height, viewport, scene_.framebuffer(), scene_.colorFormat());
  stats_.drawCalls += 2 + blur->iterations;
}

void GlRenderer::Finish() { glFinish(); }

std::vector<unsigned> GlRenderer::TakeErrors() {
  std::vector<unsigned> errors;
  // Each glGetError call returns one error and clears it; the limit of 64 ends the loop even if a
  // driver keeps reporting errors.
  for (GLenum error = glGetError(); error != GL_NO_ERROR && errors.size() < 64; error = glGetError()) {
    errors.push_back(error);
  }
  return errors;
}

Image GlRenderer::ReadPixels(unsigned framebuffer, const RectInt& rect) const {
  // Four bytes per pixel, so a 10×5 rect takes 200. GL hands over the bottom row first, hence the
  // flip below.
  std::vector<std::uint8_t> bottomUp(std::size_t(rect.width) * std::size_t(rect.height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  Image image(rect.width, rect.height);
  CopyRowsFlipped(bottomUp.data(), image.pixels.data(), rect.width, rect.height);
  return image;
}

// Attaches the texture to a temporary framebuffer, since GL ES reads pixels only from
// framebuffers. A null texture, one without a GPU copy or a format that cannot be attached gives
// an empty image.
Image GlRenderer::ReadTexture(const std::shared_ptr<const Texture2D>& texture) {
  const unsigned name = texture ? textures_.Get(texture, 0) : 0;
  if (!name) return Image();
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
  Image image;
  if (glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    image = ReadPixels(framebuffer, {0, 0, texture->width(), texture->height()});
  }
  // ReadPixels leaves its framebuffer bound for reading, so the caller's binding is put back
  // before the temporary one is deleted.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
  glDeleteFramebuffers(1, &framebuffer);
  return image;
}

}  // namespace engine
