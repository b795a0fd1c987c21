/*
 * Maps quality levels to names and buffer settings, lowers the level when measured frames cost too
 * much, and carries the stored setting to the renderer. A stored level name fixes the level;
 * otherwise a renderer drawing to a window starts a QualityChooser, which is fed one frame cost at
 * a time.
 */
#include "platform/render/RenderQuality.h"

#include <algorithm>
#include <array>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/Settings.h"

namespace engine {
namespace {

// In the order of the RenderQuality values, which serve as indices here.
constexpr std::array<std::string_view, 3> kNames = {"low", "medium", "high"};

// Needs at least one value. For an even count it takes the upper of the two middle ones: index 4
// of 8.
double Median(std::vector<double> values) {
  const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace

QualityProfile ProfileOf(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::Low: return {false, 0};
    case RenderQuality::Medium: return {true, 0};
    case RenderQuality::High: return {true, 4};
  }
  // Reached just for a value outside the enum, which is treated as High.
  return {true, 4};
}

std::string_view QualityName(RenderQuality quality) { return kNames[std::size_t(quality)]; }

std::optional<RenderQuality> ParseQuality(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return RenderQuality(i);
  }
  return std::nullopt;
}

bool QualityChooser::Observe(double frameMilliseconds) {
  if (settled_) return false;
  if (warmUpLeft_ > 0) {
    --warmUpLeft_;
    return false;
  }
  costs_.push_back(frameMilliseconds);
  if (int(costs_.size()) < kMeasuredFrames) return false;
  // Costs of three frames at 20 ms and five at 40 give 40, which is over the budget; a single slow
  // frame would not move the result that far.
  const double median = Median(std::move(costs_));
  costs_.clear();
  if (median <= kBudgetMilliseconds || quality_ == RenderQuality::Low) {
    settled_ = true;
    return false;
  }
  quality_ = RenderQuality(int(quality_) - 1);
  // The new level warms up again, so a step from High to Low takes two rounds of 3 + 8 frames.
  warmUpLeft_ = kWarmUpFrames;
  return true;
}

void ApplyQualitySetting(RenderSystem& render, const Settings& settings) {
  const std::string stored = settings.GetString(kRenderQualityKey, kAutomaticQuality);
  if (const auto quality = ParseQuality(stored)) return render.SetQuality(*quality);
  if (stored != kAutomaticQuality) LogWarning("setting \"{}\": unknown level \"{}\", choosing one", kRenderQualityKey, stored);
  if (render.drawsToWindow()) render.ChooseQualityAutomatically();
  else render.SetQuality(RenderQuality::High);
}

void StoreQualitySetting(Engine& engine, std::string_view level) {
  // Checked before anything is written, so a bad name cannot replace the stored level.
  if (level != kAutomaticQuality && !ParseQuality(level)) {
    LogWarning("setting \"{}\": unknown level \"{}\" refused", kRenderQualityKey, level);
    return;
  }
  engine.settings().SetString(kRenderQualityKey, level);
  engine.settings().Save();
  if (RenderSystem* render = RenderSystem::Of(engine)) ApplyQualitySetting(*render, engine.settings());
}

}  // namespace engine
