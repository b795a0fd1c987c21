#pragma once
// The scene's physics layers that game code casts against: the dress parts' colliders and
// the placed accessories' overlap detectors (set up by the scene and the accessory templates).

#include <cstdint>

namespace game::layers {

inline constexpr int kDressParts = 8;
inline constexpr int kAccessories = 9;
inline constexpr std::uint32_t kDressPartsMask = 1u << kDressParts;
inline constexpr std::uint32_t kAccessoriesMask = 1u << kAccessories;

}  // namespace game::layers
