#pragma once
// A saved design as read from its file, every id already resolved to a catalog record:
// reading is finished before the dress changes, so a bad file never leaves half a dress.

#include <memory>
#include <vector>

namespace game {

class Accessories;
class Belt;
class DressBottom;
class DressTop;
class Pattern;
class Sleeve;

/// A catalog part and the surface the design gives it.
template <class T>
struct SavedPart {
  std::shared_ptr<T> record;
  std::shared_ptr<Pattern> surface;
};

struct SavedDesign {
  SavedPart<DressTop> dressTop;
  SavedPart<DressBottom> dressBottom;
  SavedPart<Belt> belt;
  /// Empty records: the design had no sleeve on that side.
  SavedPart<Sleeve> leftSleeve;
  SavedPart<Sleeve> rightSleeve;
  /// Decorations in file order, with position, turn, spin, scale and surface.
  std::vector<std::shared_ptr<Accessories>> accessories;
  /// The model's turn about the vertical axis, degrees.
  float rotation = 0;
};

}  // namespace game
