#pragma once
// A headless GL device shared by a test suite, and per test an engine with a renderer,
// a scratch scene and helpers for cameras, quads and captured pixels. Tests skip when no
// GL context can be created at all.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace engine::testing {

/// A vertex stage that places a mesh and nothing more, for shaders written by tests.
inline constexpr const char* kPlainVertex = R"(#version 300 es
uniform mat4 u_ObjectToWorld;
uniform mat4 u_ViewProjection;
in vec3 a_Position;
void main() { gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0)); }
)";

struct Rgba {
  int r, g, b, a;
};

inline Rgba PixelAt(const Image& image, int x, int yFromTop) {
  const std::uint8_t* p = image.At(x, yFromTop);
  return {p[0], p[1], p[2], p[3]};
}

inline bool Near(const Rgba& pixel, const Color& color, int tolerance = 2) {
  auto near = [&](int value, float expected) { return std::abs(value - int(std::lround(expected * 255))) <= tolerance; };
  return near(pixel.r, color.r) && near(pixel.g, color.g) && near(pixel.b, color.b);
}

inline std::ostream& operator<<(std::ostream& out, const Rgba& p) {
  return out << "rgba(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

/// A unit quad in the xy plane facing -z (towards a camera that looks along +z), with
/// texture coordinate (0, 0) at its bottom-left corner.
inline std::shared_ptr<Mesh> MakeQuad() {
  auto quad = std::make_shared<Mesh>("Quad");
  quad->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  quad->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  quad->SetTriangles({0, 1, 2, 0, 2, 3}, 0);  // clockwise as the camera sees them
  quad->RecalculateNormals();
  return quad;
}

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 48;
  static constexpr int kHeight = 80;
  static constexpr Color kBackground{0.1f, 0.2f, 0.7f, 1};

  static void SetUpTestSuite() { device_ = CreateDevice(DeviceKind::Headless, {kWidth, kHeight, "tests"}); }
  static void TearDownTestSuite() { device_.reset(); }

  void SetUp() override {
    if (!device_) GTEST_SKIP() << "no GL context: neither EGL surfaceless nor SDL's offscreen driver is available";
    EngineOptions options;
    options.resourcesDir = resourcesDir();
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    options.fixedFrameDelta = 1.0f / 60;
    engine_ = std::make_unique<Engine>(options);
    renderer_ = std::make_unique<RenderSystem>(*engine_, *device_);
  }
  void TearDown() override {
    renderer_.reset();
    engine_.reset();
  }

  /// Where shaders are read from; a test may use its own folder.
  virtual std::filesystem::path resourcesDir() const { return ATELIER_RESOURCES_DIR; }

  static Device& device() { return *device_; }
  Engine& engine() { return *engine_; }
  RenderSystem& renderer() { return *renderer_; }
  Scene& scene() { return engine_->scenes().persistentScene(); }

  /// A camera at (0, 0, -3) looking along +z, clearing to kBackground.
  Camera& AddCamera(const std::string& name = "Camera") {
    GameObject& object = scene().CreateObject(name);
    object.transform().SetPosition({0, 0, -3});
    auto* camera = object.AddComponent<Camera>();
    camera->SetBackgroundColor(kBackground);
    return *camera;
  }

  /// A quad of `size` at `position` with a material of the default shader in `color`.
  MeshRenderer& AddQuad(const Color& color, const Vector3& position = vec3::zero, float size = 1.0f) {
    GameObject& object = scene().CreateObject("Quad");
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(Vector3(size, size, 1));
    auto* renderer = object.AddComponent<MeshRenderer>();
    renderer->SetSharedMesh(MakeQuad());
    auto material = std::make_shared<Material>();
    material->SetColor(color);
    renderer->SetSharedMaterial(material);
    return *renderer;
  }

  /// Runs a frame and captures all of it.
  Image DrawFrame() {
    engine_->Frame(1.0f / 60);
    return renderer_->ReadPixels({0, 0, kWidth, kHeight});
  }

  static Rgba Centre(const Image& image) { return PixelAt(image, image.width / 2, image.height / 2); }
  static Rgba Corner(const Image& image) { return PixelAt(image, 1, 1); }

 private:
  static inline std::unique_ptr<Device> device_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<RenderSystem> renderer_;
};

}  // namespace engine::testing
