#pragma once
// The saved-designs list keeps cards only for the designs in and near its visible part, so
// neither a frame nor a scroll costs more for a longer list. The content keeps the height
// of every card (its layout's top and bottom padding stand in for the designs without one),
// so the scroll view moves exactly as if every card existed.

#include <cstddef>
#include <vector>

namespace engine {
class ScrollRect;
}

namespace game {

struct SaveItem;

/// Cards kept beyond the visible ones on each side: short lists have all their cards, and a
/// fling builds a card only every few frames.
inline constexpr std::size_t kSpareCards = 8;

/// List positions (0 = the top card) of the cards in the view and of the cards kept.
struct SavedDesignWindow {
  std::size_t shownFirst = 0, shownLast = 0;  // [first, last): cards overlapping the view
  std::size_t keptFirst = 0, keptLast = 0;    // [first, last): cards that exist
};

/// The window of a list of `count` cards of `cardHeight` in a view of `viewHeight` at the
/// scroll position `position` (1 the top, 0 the bottom). A card overlaps the view when its
/// top edge lies between the view's bottom and one card above the view's top, edges included.
SavedDesignWindow SavedDesignWindowAt(std::size_t count, float cardHeight, float viewHeight, float position);

/// Builds the cards the window of `view` needs ("Button_" + number, clones of the template
/// "LoadButtonEmpty"), drops the others and keeps them in list order. Returns the window.
SavedDesignWindow FitSavedDesignCards(engine::ScrollRect& view, const std::vector<SaveItem>& designs);

}  // namespace game
