// Rendering costs of the start design (StartDesign.h). Headless on the offscreen GL device (Mesa
// llvmpipe here): "Submit" is the render phase alone, "Finished" waits for the frame.
// The counter engineMs is the engine's own share of the submission (FrameStats): its
// wall time less the driver's, which on llvmpipe shades every vertex inside the draw call.
// The reference "PlainLitFrame" draws the same renderers in one pass of the plain "Lit"
// shader straight into the frame: no shadow, no multisampling, no backdrop or post passes.
#include <epoxy/gl.h>

#include <benchmark/benchmark.h>

#include "bench/StartDesign.h"
#include "platform/render/Camera.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderLists.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderLibrary.h"

namespace {

using namespace engine;
using bench::ResourcesDir;
using bench::StartDesign;

void ReportStats(benchmark::State& state, const RenderSystem& render) {
  const FrameStats stats = render.frameStats();
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["shaderChanges"] = stats.shaderChanges;
  state.counters["shadowCasters"] = stats.shadowCasters;
  state.counters["triangles"] = double(stats.triangles);
  state.counters["engineMs"] = stats.engineMilliseconds;
  state.counters["submitMs"] = stats.submitMilliseconds;
}

void BM_SubmitStartDesign(benchmark::State& state) {
  StartDesign design(int(state.range(0)), int(state.range(1)));
  if (!design.render->hasGraphics()) return state.SkipWithError("no GL context");
  design.render->Render();
  design.render->ReadPixels({0, 0, 1, 1});  // uploads done, pipeline idle
  for (auto _ : state) {
    design.render->Render();
    state.PauseTiming();
    design.render->ReadPixels({0, 0, 1, 1});  // waits for the frame outside the timing
    state.ResumeTiming();
  }
  ReportStats(state, *design.render);
}
BENCHMARK(BM_SubmitStartDesign)->Args({540, 960})->Args({16, 16})->Unit(benchmark::kMillisecond)->UseRealTime();

void DrawFinishedFrames(benchmark::State& state, StartDesign& design) {
  for (auto _ : state) {
    design.render->Render();
    design.render->ReadPixels({0, 0, 1, 1});
  }
  ReportStats(state, *design.render);
  state.counters["quality"] = double(design.render->quality());
}

// The third argument is the quality level: 0 low, 1 medium, 2 high.
void BM_FinishedFrameStartDesign(benchmark::State& state) {
  StartDesign design(int(state.range(0)), int(state.range(1)));
  if (!design.render->hasGraphics()) return state.SkipWithError("no GL context");
  design.render->SetQuality(RenderQuality(state.range(2)));
  design.render->Render();
  design.render->ReadPixels({0, 0, 1, 1});
  DrawFinishedFrames(state, design);
}
BENCHMARK(BM_FinishedFrameStartDesign)
    ->Args({540, 960, 2})
    ->Args({540, 960, 1})
    ->Args({540, 960, 0})
    ->Args({1080, 1920, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The level the renderer settles on by itself, then its steady frame.
void BM_FinishedFrameAutomaticQuality(benchmark::State& state) {
  StartDesign design(int(state.range(0)), int(state.range(1)));
  if (!design.render->hasGraphics()) return state.SkipWithError("no GL context");
  design.render->ChooseQualityAutomatically();
  while (design.render->choosingQuality()) design.render->Render();
  design.render->ReadPixels({0, 0, 1, 1});
  DrawFinishedFrames(state, design);
}
BENCHMARK(BM_FinishedFrameAutomaticQuality)->Args({540, 960})->Unit(benchmark::kMillisecond)->UseRealTime();

// The plainest drawing of the same frame, for the ratio of the real one to it.
class PlainLitPass {
 public:
  PlainLitPass() : shaders_(ResourcesDir() / "Shaders") {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint32_t pixel = 0xFFFFFFFF;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
  }
  ~PlainLitPass() { glDeleteTextures(1, &white_); }

  void Draw(Engine& engine, unsigned framebuffer) {
    const Screen& screen = engine.screen();
    const Camera& camera = *RenderLists::Of(engine).cameras().front();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, screen.width, screen.height);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClearColor(0.9f, 0.9f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Shader& lit = shaders_.Get("Lit", {});
    lit.Use();
    Shader::SetMatrix4(lit.UniformLocation("u_ViewProjection"), camera.projectionMatrix() * camera.worldToCameraMatrix());
    Shader::SetVector3(lit.UniformLocation("u_KeyDirection"), Vector3(0, 0.6f, 0.8f));
    Shader::SetVector3(lit.UniformLocation("u_KeyColor"), Vector3(1));
    Shader::SetVector4(lit.UniformLocation("_Color"), Vector4(0.8f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, white_);
    Shader::SetInt(lit.UniformLocation("_MainTex"), 0);
    for (const Renderer* renderer : RenderLists::Of(engine).renderers()) {
      const std::shared_ptr<const Mesh> mesh = renderer->drawnMesh();
      if (!mesh || mesh->vertices().empty()) continue;
      const Matrix4x4 objectToWorld = renderer->drawMatrix();
      Shader::SetMatrix4(lit.UniformLocation("u_ObjectToWorld"), objectToWorld);
      Shader::SetMatrix3(lit.UniformLocation("u_NormalToWorld"), glm::mat3(objectToWorld));
      for (const GpuMeshCache::SubMeshRange& range : meshes_.Bind(mesh).subMeshes) {
        glDrawElements(GL_TRIANGLES, GLsizei(range.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(std::uintptr_t(range.firstIndex) * sizeof(std::uint32_t)));
      }
    }
    glBindVertexArray(0);
  }

 private:
  ShaderLibrary shaders_;
  GpuMeshCache meshes_;
  unsigned white_ = 0;
};

void BM_PlainLitFrame(benchmark::State& state) {
  StartDesign design(int(state.range(0)), int(state.range(1)));
  if (!design.render->hasGraphics()) return state.SkipWithError("no GL context");
  PlainLitPass plain;
  plain.Draw(design.engine, design.device->framebuffer());
  design.render->ReadPixels({0, 0, 1, 1});
  for (auto _ : state) {
    plain.Draw(design.engine, design.device->framebuffer());
    design.render->ReadPixels({0, 0, 1, 1});
  }
}
BENCHMARK(BM_PlainLitFrame)->Args({540, 960})->Args({16, 16})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
