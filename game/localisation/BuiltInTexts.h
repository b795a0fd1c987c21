#pragma once
// The English texts the controllers show until a language file replaces them, by file
// position, and the positions the two scenes rely on.

#include <string>

namespace game {

/// The loading scene's text.
constexpr int kLoadingPosition = 13;
/// Pop-up and alert texts: the first six by their own order, the rest by file position.
constexpr int kMessageCount = 30;

/// The built-in text of `position`; empty for positions without one.
std::string BuiltInText(int position);

}  // namespace game
