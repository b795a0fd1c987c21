/*
 * Draws the interface with OpenGL: each frame it collects the canvases, has each one build its
 * mesh, uploads that mesh and issues one draw call per batch. All canvases share one vertex buffer
 * and one index buffer, so each must be drawn before the next is uploaded. Draw binds the vertex
 * array and shader that DrawCanvas and Upload rely on.
 */
#include "platform/ui/UiRenderPass.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "platform/core/Engine.h"
#include "platform/render/GpuTextureCache.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiCanvases.h"

namespace engine {

UiRenderPass::UiRenderPass(Engine& engine, ShaderLibrary& shaders)
    : engine_(engine),
      shaders_(shaders),
      textures_(std::make_unique<GpuTextureCache>()) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  // The vertex array records the attribute layout and the index buffer binding, so Draw needs to
  // bind only this object to get both back. The GL_ARRAY_BUFFER binding is not recorded, which is
  // why Upload binds that buffer again.
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto stride = GLsizei(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE normalises the four packed bytes, so the shader receives 0..1 values: a byte of 255
  // arrives as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
  glBindVertexArray(0);
}

// These calls need the GL context to be current still, so the pass must go before the context
// does.
UiRenderPass::~UiRenderPass() {
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void UiRenderPass::Draw(unsigned framebuffer, int width, int height) {
  CollectCanvases(engine_, canvases_);
  if (canvases_.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  // Canvases overlap purely by drawing order, so depth must not reject later quads.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one so that the target keeps its coverage: alpha 0.5 over
  // an opaque pixel gives 0.5 + 0.5 = 1. With GL_SRC_ALPHA it would drop to 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const Shader& shader = shaders_.Get("UI", {});
  shader.Use();
  glUniform2f(shader.UniformLocation("u_ScreenSize"), float(width), float(height));
  Shader::SetInt(shader.UniformLocation("u_Texture"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_);
  for (Canvas* canvas : canvases_) {
    canvas->BuildMesh();
    DrawCanvas(*canvas);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  textures_->ReleaseUnused();
}

// Needs the pass's vertex array bound, since the index buffer calls act on whichever buffer that
// array holds. A buffer grows to twice the need: 1000 bytes allocate 2000, and later meshes up to
// that size reuse the storage.
void UiRenderPass::Upload(const Canvas& canvas) {
  const UiMesh& mesh = canvas.mesh();
  const std::size_t vertexBytes = mesh.vertices().size() * sizeof(UiVertex);
  const std::size_t indexBytes = mesh.indices().size() * sizeof(std::uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  if (vertexBytes > vertexCapacity_) {
    vertexCapacity_ = vertexBytes * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertexBytes), mesh.vertices().data());
  if (indexBytes > indexCapacity_) {
    indexCapacity_ = indexBytes * 2;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCapacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indexBytes), mesh.indices().data());
}

void UiRenderPass::DrawCanvas(const Canvas& canvas) {
  const UiMesh& mesh = canvas.mesh();
  if (mesh.indices().empty()) return;
  Upload(canvas);
  for (const UiBatch& batch : mesh.batches()) {
    glBindTexture(GL_TEXTURE_2D, textures_->Get(batch.texture, textures_->white()));
    // With an index buffer bound, the last argument is a byte offset, not an address: firstIndex 6
    // becomes 24.
    glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(std::size_t(batch.firstIndex) * sizeof(std::uint32_t)));
  }
}

void InstallUiRenderPass(RenderSystem& renderer, Engine& engine) {
  // This must come first, because the constructor already makes GL calls and the shader library is
  // dereferenced for it.
  if (!renderer.hasGraphics()) return;
  auto pass = std::make_shared<UiRenderPass>(engine, *renderer.shaders());
  // The callback shares ownership of the pass, which keeps it alive for as long as the renderer
  // holds the callback.
  renderer.AddOverlayPass([pass](unsigned framebuffer, int width, int height) { pass->Draw(framebuffer, width, height); });
}

}  // namespace engine
