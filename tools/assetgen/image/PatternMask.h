#pragma once
// A pattern mask: which colour slot covers each point of the unit torus. The function
// must repeat with period 1 in both directions so the rendered mask tiles.

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

/// Colour slots of a pattern, in catalog order (Color1, Color2, Color3).
enum Slot : int { kSlot1 = 0, kSlot2 = 1, kSlot3 = 2 };

struct PatternMask {
  std::string name;  // resource name under Textures/ChannelMaps/
  int numOfColors = 1;
  std::function<Slot(glm::dvec2 uv)> slotAt;
};

/// Every pattern mask the game ships, by name.
const std::vector<PatternMask>& PatternMasks();

/// The mask of that name; throws AssetError when there is none.
const PatternMask& FindPatternMask(const std::string& name);

// The families that make up PatternMasks().
std::vector<PatternMask> LinePatterns();
std::vector<PatternMask> MotifPatterns();
std::vector<PatternMask> OrganicPatterns();

}  // namespace assetgen
