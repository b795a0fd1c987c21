/*
 * Checks what is drawn and logged when shaders fail, and how material keywords pick a variant. The
 * suite writes its own shader sources to a temporary folder once, and each test's engine reads
 * from there. A log sink collects error lines while a test runs, so drawing and logging can be
 * judged together.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/RenderFixture.h"

namespace engine::testing {
namespace {

const Color kMagenta{1, 0, 1, 1};

/// Shaders written for the test into a resource folder of its own, beside a copy of the
/// packaged ones (the frame's own passes need them).
class ShaderFiles : public RenderFixture {
 protected:
  // This hides the base function of the same name, so it has to call it; otherwise no device would
  // exist and every test would skip.
  static void SetUpTestSuite() {
    RenderFixture::SetUpTestSuite();
    const std::filesystem::path shaders = Root() / "Shaders";
    std::filesystem::create_directories(shaders);
    std::filesystem::copy(std::filesystem::path(ATELIER_RESOURCES_DIR) / "Shaders", shaders,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    Write(shaders / "Broken.vert", kPlainVertex);
    // The name oops is declared nowhere, so the vertex stage compiles and the fragment stage does
    // not.
    Write(shaders / "Broken.frag", "#version 300 es\nprecision highp float;\nout vec4 c;\nvoid main() { c = oops; }\n");
    Write(shaders / "Keyed.vert", kPlainVertex);
    Write(shaders / "Keyed.frag", R"(#version 300 es
precision highp float;
#include "Tint.glsl"
out vec4 fragColor;
void main() { fragColor = Tint(); }
)");
    // The keyword is tested only inside the included file, so a variant can differ only if the
    // define reaches included text.
    Write(shaders / "Tint.glsl", R"(vec4 Tint() {
#ifdef USE_GREEN
  return vec4(0.0, 1.0, 0.0, 1.0);
#else
  return vec4(0.0, 0.0, 1.0, 1.0);
#endif
}
)");
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(Root());
    RenderFixture::TearDownTestSuite();
  }

  std::filesystem::path resourcesDir() const override { return Root(); }

  void SetUp() override {
    RenderFixture::SetUp();
    // The line is a view, so it is copied into a string that outlives the call.
    previousSink_ = SetLogSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors_.emplace_back(line);
    });
  }
  void TearDown() override {
    // The sink captures this test object, so the previous one is put back before the object goes
    // away.
    SetLogSink(previousSink_);
    RenderFixture::TearDown();
  }

  Rgba DrawWithShader(MeshRenderer& quad, const std::string& shader) {
    quad.sharedMaterial()->SetShaderName(shader);
    return Centre(DrawFrame());
  }

  std::vector<std::string> errors_;

 private:
  static std::filesystem::path Root() { return std::filesystem::path(::testing::TempDir()) / ("render_shader_files_" + std::to_string(getpid())); }
  static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

  LogSink previousSink_;
};

// Each shader is drawn in two frames but may log one error, so a failure has to be remembered and
// not retried with a fresh message every frame. The line must hold the shader's name in quotes and
// the cause.
TEST_F(ShaderFiles, ABrokenOrMissingShaderDrawsMagentaAndIsLoggedOnceWithItsReason) {
  struct Case {
    const char* shader;
    const char* reason;
  };
  const Case cases[] = {{"Broken", "fragment shader did not compile"}, {"Absent", "cannot read"}};
  AddCamera();
  MeshRenderer& quad = AddQuad({1, 0, 0, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shader);
    errors_.clear();
    EXPECT_TRUE(Near(DrawWithShader(quad, c.shader), kMagenta));
    EXPECT_TRUE(Near(Centre(DrawFrame()), kMagenta));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(std::string("\"") + c.shader + "\""), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(c.reason), std::string::npos) << errors_[0];
  }
}

// The same material goes from blue to green and back, so a variant already in use must not stick
// when its keyword changes.
TEST_F(ShaderFiles, KeywordsSelectTheVariantThroughIncludedCode) {
  AddCamera();
  MeshRenderer& quad = AddQuad({1, 0, 0, 1});
  EXPECT_TRUE(Near(DrawWithShader(quad, "Keyed"), {0, 0, 1, 1}));
  quad.sharedMaterial()->EnableKeyword("USE_GREEN");
  EXPECT_TRUE(Near(Centre(DrawFrame()), {0, 1, 0, 1}));
  quad.sharedMaterial()->DisableKeyword("USE_GREEN");
  EXPECT_TRUE(Near(Centre(DrawFrame()), {0, 0, 1, 1}));
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace engine::testing
