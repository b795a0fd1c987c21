/*
 * Joins the solid mask and the three pattern families into one list, built on first use and then
 * shared by reference; lookup by name is a linear scan of it.
 */
#include "image/PatternMask.h"

#include "common/Generator.h"

namespace assetgen {
namespace {

std::vector<PatternMask> AllPatternMasks() {
  std::vector<PatternMask> masks{{"Solid", 1, [](glm::dvec2) { return kSlot1; }}};
  for (auto family : {LinePatterns, MotifPatterns, OrganicPatterns}) {
    for (auto& mask : family()) masks.push_back(std::move(mask));
  }
  return masks;
}

}  // namespace

const std::vector<PatternMask>& PatternMasks() {
  // Initialised once even if several generator threads call this together.
  static const std::vector<PatternMask> masks = AllPatternMasks();
  return masks;
}

const PatternMask& FindPatternMask(const std::string& name) {
  for (const auto& mask : PatternMasks()) {
    if (mask.name == name) return mask;
  }
  throw AssetError("no pattern mask named " + name);
}

}  // namespace assetgen
