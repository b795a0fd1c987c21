#pragma once
// How much the scene drawing may cost: the scene buffer's colour format and multisampling
// by level, and the automatic choice of a level from measured frame costs. "high" is the
// full studio look (half-float colour, 4× multisampling); "medium" keeps the half-float
// colour (highlights roll off as at "high") without multisampling; "low" draws
// single-sampled 8-bit sRGB colour, whose highlights clip. Blending stays linear at every
// level.

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Settings;
class RenderSystem;

enum class RenderQuality { Low, Medium, High };

struct QualityProfile {
  bool halfFloats;  // when the GPU renders them
  int samples;      // 0: single-sampled
};

QualityProfile ProfileOf(RenderQuality quality);
std::string_view QualityName(RenderQuality quality);
std::optional<RenderQuality> ParseQuality(std::string_view name);

/// Picks a level from the costs of frames that draw a 3D scene: after a few warm-up frames
/// (shader builds, uploads) it takes the median of a run of frames and steps one level
/// down while that median is over the budget; it settles on the first level within it,
/// or on "low".
class QualityChooser {
 public:
  static constexpr double kBudgetMilliseconds = 33;
  static constexpr int kWarmUpFrames = 3;
  static constexpr int kMeasuredFrames = 8;

  explicit QualityChooser(RenderQuality start = RenderQuality::High) : quality_(start) {}

  RenderQuality quality() const { return quality_; }
  bool settled() const { return settled_; }
  /// Takes one frame's cost; true when the level changed.
  bool Observe(double frameMilliseconds);

 private:
  RenderQuality quality_;
  bool settled_ = false;
  int warmUpLeft_ = kWarmUpFrames;
  std::vector<double> costs_;
};

/// The settings key of the chosen level: "auto", "low", "medium" or "high".
inline constexpr std::string_view kRenderQualityKey = "renderQuality";
inline constexpr std::string_view kAutomaticQuality = "auto";

/// Applies the stored level to `render`; "auto" (or none stored) lets a renderer that draws
/// to a window choose itself; headless ones draw at "high" so their frames stay alike.
void ApplyQualitySetting(RenderSystem& render, const Settings& settings);
/// Stores `level` ("low", "medium", "high" or "auto"), saves the settings and applies it at
/// once to the renderer drawing `engine`'s frames (if there is one). An unknown level is
/// refused with a warning and nothing changes.
void StoreQualitySetting(Engine& engine, std::string_view level);

}  // namespace engine
