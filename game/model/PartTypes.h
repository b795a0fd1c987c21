#pragma once
// The names of what is being edited: dress part types, accessory types, the surface
// slots of the catalog strip and the whole-model key of the view tables. They name
// catalogs, scene objects and table keys throughout the game.

#include <string_view>

namespace game::parttype {

inline constexpr std::string_view kDressTops = "DressTops";
inline constexpr std::string_view kDressBottoms = "DressBottoms";
inline constexpr std::string_view kDressBelts = "DressBelts";
inline constexpr std::string_view kDressLeftSleeves = "DressLeftSleeves";
inline constexpr std::string_view kDressRightSleeves = "DressRightSleeves";
inline constexpr std::string_view kRibbons = "Ribbons";
inline constexpr std::string_view kRhinestones = "Rhinestones";
inline constexpr std::string_view kRedColor = "RedColor";
inline constexpr std::string_view kGreenColor = "GreenColor";
inline constexpr std::string_view kBlueColor = "BlueColor";
inline constexpr std::string_view kPattern = "Pattern";
inline constexpr std::string_view kDetail = "Detail";
inline constexpr std::string_view kStartPosition = "StartPosition";

}  // namespace game::parttype
