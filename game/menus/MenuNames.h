#pragma once
// The names of the menu panels under "Canvas" (scene-object names) and the menus that
// cover the screen: while one of them is open the strip is closed, and leaving one does
// not change the menu the back path returns to.

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace game::menus {

inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kLoad = "Load";
inline constexpr std::string_view kSelectModels = "SelectModels";
inline constexpr std::string_view kEditMaterialDress = "EditMaterialDress";
inline constexpr std::string_view kEditAccessories = "EditAccessories";
inline constexpr std::string_view kAddAccessories = "AddAccessories";
inline constexpr std::string_view kEditMaterialAccessories = "EditMaterialAccessories";
inline constexpr std::string_view kChangeAccessories = "ChangeAccessories";
inline constexpr std::string_view kChangeColorOfAccessories = "ChangeColorOfAccessories";
inline constexpr std::string_view kGameSettings = "GameSettings";
inline constexpr std::string_view kAlert = "Alert";
inline constexpr std::string_view kSharePicture = "SharePicture";
inline constexpr std::string_view kTextShare = "TextShare";
inline constexpr std::string_view kPopup = "Popup";
inline constexpr std::string_view kCopyMenu = "CopyMenu";
inline constexpr std::string_view kTutorialPattern = "TutorialPattern";

inline bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

inline bool IsCoveringMenu(std::string_view name) {
  return IsOneOf(name, {kGameSettings, kLoad, kAlert, kSharePicture, kPopup, kTextShare});
}

}  // namespace game::menus
