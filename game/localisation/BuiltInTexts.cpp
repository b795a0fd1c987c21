/*
 * Looks up the built-in English text for a position. Low positions index a dense table directly,
 * while the few later ones are searched for in a list of position and text pairs.
 */
#include "game/localisation/BuiltInTexts.h"

#include <array>

namespace game {

namespace {

// The index is the text's position, so inserting or removing an entry would shift every text after
// it. Entry 13 is the one kLoadingPosition names, and the size equals kMessageCount.
constexpr std::array<const char*, 30> kTexts = {
    "LOAD", "RATE APP", "LOG IN", "LOG OUT", "SHARE", "", "", "LOGIN SUCCESSFUL",
    "IMAGE POSTED", "NO SPACE AROUND SELECTED ACCESSORY", "", "OK", "SETTINGS", "Loading",
    "Load Dress Design", "Log in to Facebook?", "", "SAVED DESIGN",
    "COULD NOT SAVE THE DESIGN", "COULD NOT LOAD THE DESIGN", "COULD NOT SHARE THE PICTURE",
    "PICTURE SAVED TO {0}", "NO APP TO OPEN THIS LINK", "NO MORE DECORATIONS FIT ON THIS DESIGN",
    "Start a new design? Changes you have not saved will be lost.", "Delete this design? This cannot be undone.",
    "Sleeves that do not fit this top were taken off.",
    "THIS IS NOT A DESIGN CODE, OR IT IS INCOMPLETE. NOTHING WAS CHANGED",
    "THIS DESIGN CODE COMES FROM A NEWER VERSION OF THE GAME. PLEASE UPDATE TO USE IT",
    "THIS DESIGN CODE NAMES ITEMS THIS GAME DOES NOT HAVE. NOTHING WAS CHANGED"};

// Later pop-ups that code shows by file position (the interface texts have their scene text).
struct LaterText {
  int position;
  const char* text;
};
constexpr std::array<LaterText, 5> kLaterTexts = {{
    {108, "TURNTABLE SAVED TO {0}"},
    {109, "COULD NOT SAVE THE TURNTABLE"},
    {111, "3D MODEL SAVED AS {0}"},
    {112, "COULD NOT SAVE THE 3D MODEL: THERE IS NO ROOM OR THE FOLDER CANNOT BE WRITTEN"},
    {113, "SAVING THE 3D MODEL..."},
}};

}  // namespace

std::string BuiltInText(int position) {
  // The sign is tested before the cast, as a negative position would become a huge index.
  if (position >= 0 && std::size_t(position) < kTexts.size()) return kTexts[std::size_t(position)];
  for (const LaterText& later : kLaterTexts) {
    if (later.position == position) return later.text;
  }
  // Reached by positions in neither table, such as 30 or 110.
  return "";
}

}  // namespace game
