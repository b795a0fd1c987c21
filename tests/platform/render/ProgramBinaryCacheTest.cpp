// Linked programs kept as driver binaries: a stored program links again from its file with
// the same uniforms and draws the same frame; a file the driver refuses (damaged, cut short,
// of another kind) is removed and the program compiled and stored anew; other sources get
// files of their own; a cache without a folder keeps nothing.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/Shader.h"
#include "platform/storage/FileIo.h"

namespace engine::testing {
namespace {

// Has one uniform, so that the property list of a program loaded from its file has something to
// match.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color; }
)";
constexpr const char* kOtherFragment = R"(#version 300 es
precision highp float;
out vec4 fragColor;
void main() { fragColor = vec4(0.0, 1.0, 0.0, 1.0); }
)";

class ProgramBinaryCacheTest : public RenderFixture {
 protected:
  void SetUp() override {
    // A skip in the base SetUp only returns from that function, so the skipped state is checked
    // before going on.
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    folder_ = std::filesystem::temp_directory_path() / ("atelier-programs-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, since the tests count the
    // files in this folder.
    std::filesystem::remove_all(folder_);
    cache_ = std::make_unique<ProgramBinaryCache>(folder_);
    if (!cache_->enabled()) GTEST_SKIP() << "the driver reports no program binary formats";
  }
  void TearDown() override {
    // Undoes SetUp in reverse order: the cache goes before its folder, and the base fixture is
    // torn down last.
    cache_.reset();
    std::filesystem::remove_all(folder_);
    RenderFixture::TearDown();
  }

  // Compiles through the cache, so it may link from a stored file or compile and store one. On
  // failure it records the error and returns null.
  std::unique_ptr<Shader> Build(const char* fragment = kFragment) {
    std::string error;
    auto shader = Shader::Compile("Test", kPlainVertex, fragment, error, cache_.get());
    EXPECT_TRUE(shader) << error;
    return shader;
  }

  // Directory order is unspecified, so the tests take just the count, or the single file when
  // there is one.
  std::vector<std::filesystem::path> Files() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) files.push_back(entry.path());
    return files;
  }

  std::filesystem::path folder_;
  std::unique_ptr<ProgramBinaryCache> cache_;
};

TEST_F(ProgramBinaryCacheTest, AStoredProgramLinksFromItsFileWithTheSameUniforms) {
  const auto compiled = Build();
  ASSERT_EQ(Files().size(), 1u);
  // Load returns a program name that the caller owns and must delete, or 0 when nothing could be
  // linked.
  const unsigned loaded = cache_->Load(kPlainVertex, kFragment);
  ASSERT_NE(loaded, 0u) << "the stored binary links";
  glDeleteProgram(loaded);

  const auto fromFile = Build();
  ASSERT_EQ(fromFile->properties().size(), compiled->properties().size());
  EXPECT_EQ(fromFile->properties()[0].name, "_Color");
  EXPECT_GE(fromFile->UniformLocation("u_ViewProjection"), 0);
  EXPECT_TRUE(renderer().TakeGlErrors().empty());
}

TEST_F(ProgramBinaryCacheTest, ARefusedFileIsRemovedAndTheProgramCompiledAndStoredAnew) {
  Build();
  const std::filesystem::path file = Files().at(0);
  const std::vector<std::uint8_t> good = *ReadFileBytes(file);
  struct Damage {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> junk = good;
  // The first eight bytes stay as they were, so the damage starts behind them. Values wrap to a
  // byte: i = 8 gives 248, i = 9 gives 279 - 256 = 23.
  for (std::size_t i = 8; i < junk.size(); ++i) junk[i] = std::uint8_t(i * 31);
  std::vector<std::uint8_t> otherFormat = good;
  // XOR with a non-zero value is certain to change the byte, whatever the driver wrote there.
  otherFormat[4] ^= 0x5a;
  const Damage damages[] = {
      {"empty", {}},
      {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2))},
      {"junk after the header", junk},
      {"another binary format", otherFormat},
      {"not a program file", std::vector<std::uint8_t>(good.size(), 0x42)},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // The damage is tried twice. Load alone must return 0 and remove the file, so it has to be
    // written again before Build can meet it.
    ASSERT_TRUE(WriteFileAtomic(file, damage.bytes));
    EXPECT_EQ(cache_->Load(kPlainVertex, kFragment), 0u);
    EXPECT_FALSE(std::filesystem::exists(file)) << "a refused file is removed";
    renderer().TakeGlErrors();  // the driver may flag a binary of an unknown format

    ASSERT_TRUE(WriteFileAtomic(file, damage.bytes));
    const auto shader = Build();
    ASSERT_TRUE(shader);
    // Comparing with the first file relies on the driver producing the same binary for the same
    // sources.
    EXPECT_EQ(*ReadFileBytes(file), good) << "compiled and stored again";
    // Drained so that errors from one kind of damage do not carry over to the next.
    renderer().TakeGlErrors();
  }
}

TEST_F(ProgramBinaryCacheTest, OtherSourcesGetFilesOfTheirOwnAndNoFolderKeepsNothing) {
  Build();
  // The vertex source is the same, so a different fragment source alone must lead to a second
  // file.
  Build(kOtherFragment);
  EXPECT_EQ(Files().size(), 2u);
  const unsigned other = cache_->Load(kPlainVertex, kOtherFragment);
  EXPECT_NE(other, 0u);
  glDeleteProgram(other);

  // An empty path turns the cache off, and Load then returns 0 even for sources stored a moment
  // ago in the other cache.
  const ProgramBinaryCache off{std::filesystem::path()};
  EXPECT_FALSE(off.enabled());
  EXPECT_EQ(off.Load(kPlainVertex, kFragment), 0u);
}

}  // namespace
}  // namespace engine::testing
