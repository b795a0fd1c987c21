#pragma once
// Positions in the pop-up and alert message list that more than one controller shows, and
// pop-ups kept among the interface texts (past the list).

namespace game::messages {

inline constexpr int kLoginPrompt = 0;
inline constexpr int kLoginDone = 1;
inline constexpr int kSavedDesign = 5;
inline constexpr int kSaveFailed = 18;
inline constexpr int kLoadFailed = 19;
inline constexpr int kShareFailed = 20;
/// "{0}" is the folder the picture went to.
inline constexpr int kPictureSaved = 21;
inline constexpr int kNoAppForLink = 22;
inline constexpr int kNoMoreDecorations = 23;
/// Asked before a new design or a reset replaces unsaved changes.
inline constexpr int kLoseChangesQuestion = 24;
/// Asked before a saved design is deleted.
inline constexpr int kDeleteQuestion = 25;
/// Told when the chosen top takes no sleeves and the sleeves went.
inline constexpr int kSleevesRemoved = 26;
/// A pasted design code that is not one, or was cut short or changed.
inline constexpr int kNotADesignCode = 27;
inline constexpr int kNewerDesignCode = 28;
/// A design code naming catalog items this game does not have.
inline constexpr int kUnknownDesignItems = 29;
/// The 3D export's, among the interface texts: "{0}" is the written file.
inline constexpr int kModelExported = 111;
inline constexpr int kModelExportFailed = 112;
inline constexpr int kModelExporting = 113;

}  // namespace game::messages
