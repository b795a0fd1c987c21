#pragma once
// The procedural material behind "PatternRGB": inputs "pattern" (the channel mask),
// "patternTiling" (x repeats across, w repeats down, y and z offsets) and "color1",
// "color2", "color3"; RebuildTextures() paints its colour texture on worker threads
// while Poll() answers true. The main thread polls; the poll that sees the workers
// done publishes the new pixels into the generated texture, so textures are
// only ever touched on the main thread. Inputs set during a rebuild apply to the next.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/storage/Image.h"

namespace engine {

class PatternPainter;
class PatternWorkers;
class Texture2D;

class PatternGenerator {
 public:
  static constexpr std::string_view kPatternInput = "pattern";
  static constexpr std::string_view kTilingInput = "patternTiling";
  static constexpr std::array<std::string_view, 3> kColorInputs{"color1", "color2", "color3"};
  /// A garment's texture: with the 1024² masks at the smallest repeat (2) a close-up of
  /// a part on a 1080 × 1920 screen still gets about one texel a pixel.
  static constexpr int kDefaultOutputSize = 2048;
  /// The shader name that marks a material of the material holder as this generator.
  static constexpr std::string_view kShaderName = "Procedural/PatternRGB";

  /// `name` names the generated colour texture too (`name` + "_diffuse").
  explicit PatternGenerator(std::string name, int outputSize = kDefaultOutputSize);
  ~PatternGenerator();
  PatternGenerator(const PatternGenerator&) = delete;
  PatternGenerator& operator=(const PatternGenerator&) = delete;

  const std::string& name() const { return name_; }
  int outputSize() const { return outputSize_; }

  /// Unknown input names are logged and ignored.
  void SetTexture(std::string_view input, std::shared_ptr<const Texture2D> texture);
  void SetVector(std::string_view input, const Vector4& value);
  void SetColor(std::string_view input, const Color& color);
  std::shared_ptr<const Texture2D> GetTexture(std::string_view input) const;
  Vector4 GetVector(std::string_view input) const;
  Color GetColor(std::string_view input) const;

  /// Threads used by the next rebuild (1 or more; one to begin with); waits for a running
  /// rebuild first.
  void SetWorkerCount(int count);
  /// The thread count worth using for `outputSize` rows on the CPUs this process may use.
  static int SuitableWorkerCount(int outputSize = kDefaultOutputSize);
  int workerCount() const;

  /// Starts painting the outputs from the current inputs; ignored while busy.
  void RebuildTextures();
  /// True while a rebuild runs; the first call after it finished publishes the result
  /// into the generated textures and answers false.
  bool Poll();
  /// Blocks until a running rebuild is done and published.
  void WaitForRebuild();

  /// The generated textures; the first is the colour texture.
  const std::vector<std::shared_ptr<Texture2D>>& GetGeneratedTextures() const { return generated_; }
  /// The generated texture called `textureName`, or null.
  std::shared_ptr<Texture2D> GetGeneratedTexture(std::string_view textureName) const;

 private:
  int ColorSlot(std::string_view input) const;
  /// A pool whose two stages widen the mask rows and paint the output rows.
  std::unique_ptr<PatternWorkers> MakeWorkers(int count);
  void Publish();

  std::string name_;
  int outputSize_;
  std::shared_ptr<const Texture2D> pattern_;
  std::shared_ptr<const Texture2D> paintedMask_;  // the running or last rebuild's mask
  Vector4 tiling_{1, 0, 0, 1};
  std::array<Color, 3> colors_{Color(1), Color(1), Color(1)};
  std::unique_ptr<PatternPainter> painter_;
  std::unique_ptr<PatternWorkers> workers_;
  std::vector<std::shared_ptr<Texture2D>> generated_;
  Image painting_;  // made and written by the workers while a rebuild runs
  bool rebuilding_ = false;
};

}  // namespace engine
