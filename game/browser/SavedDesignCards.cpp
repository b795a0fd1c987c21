/*
 * Matches the card objects under a scroll view's content with the saved designs near the visible
 * part. FitSavedDesignCards measures the template, gets the window from SavedDesignWindowAt,
 * reuses the live cards whose design is still wanted, clones the template for the others and
 * destroys the rest. It stores nothing between calls: the children themselves tell which cards
 * exist.
 */
#include "game/browser/SavedDesignCards.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "game/browser/ScrollItem.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace game {
namespace {

constexpr const char* kTemplate = "LoadButtonEmpty";

// An object without a RectTransform counts as 0 high; for the template that leads to an empty
// window.
float HeightOf(const engine::GameObject& object) {
  const auto* rect = object.GetComponent<engine::RectTransform>();
  return rect ? rect->rect().size().y : 0;
}

// Holds the number but not the player, so two designs can share a name; matching goes by DesignKey
// instead.
std::string CardName(const SaveItem& design) { return "Button_" + std::to_string(design.indexName); }

/// The key a kept card is found by again: its design's player and number.
std::string DesignKey(const SaveItem& design) { return design.userName + "\n" + std::to_string(design.indexName); }

/// The cards that exist and stay (not the template, not about to be destroyed), by design.
std::unordered_multimap<std::string, engine::GameObject*> LiveCards(engine::GameObject& content) {
  // A multimap, because two designs may have the same key; each match takes one entry out, so
  // duplicates get a card each.
  std::unordered_multimap<std::string, engine::GameObject*> cards;
  for (std::size_t i = 0; i < content.childCount(); ++i) {
    engine::GameObject* child = content.GetChild(i);
    const auto* card = child->GetComponent<ScrollItem>();
    if (child->name() == kTemplate || child->destroyRequested() || !card || !card->saveItem) continue;
    cards.emplace(DesignKey(*card->saveItem), child);
  }
  return cards;
}

engine::GameObject& NewCard(engine::GameObject& content, const engine::GameObject& blank, const SaveItem& design) {
  engine::GameObject& button = content.scene().Instantiate(blank, &content, false);
  button.SetActive(true);
  button.SetName(CardName(design));
  button.transform().SetLocalScale({1, 1, 1});
  auto* card = button.GetComponent<ScrollItem>();
  if (!card) card = button.AddComponent<ScrollItem>();
  card->SetSaveItem(design);
  return button;
}

/// The designs without a card take their place as the layout's top and bottom padding.
void PadForMissingCards(engine::GameObject& content, const SavedDesignWindow& window, std::size_t count,
                        float cardHeight) {
  auto* layout = content.GetComponent<engine::VerticalLayoutGroup>();
  if (!layout) return;
  engine::Vector4 padding = layout->padding();
  // z is the top padding and w the bottom. With 100 designs, 14 kept from the top and cards 100
  // high, z is 0 and w is 8600.
  padding.z = float(window.keptFirst) * cardHeight;
  padding.w = float(count - window.keptLast) * cardHeight;
  layout->SetPadding(padding);
}

}  // namespace

// Example: 100 cards of height 100 in a view of 500 at position 1 give offset 9500, low 95 and
// high 100. That shows positions 0 to 5, the last one just touching the bottom edge, and keeps 0
// to 13.
SavedDesignWindow SavedDesignWindowAt(std::size_t count, float cardHeight, float viewHeight, float position) {
  SavedDesignWindow window;
  // Also keeps the divisions by cardHeight below from dividing by zero.
  if (count == 0 || cardHeight <= 0) return window;
  // Cards are counted from the bottom here: card k's top edge lies k card heights up.
  const float offset = position > 0.001f ? (float(count) * cardHeight - viewHeight) * position : 0;
  const auto top = [cardHeight](std::size_t k) { return float(k) * cardHeight; };
  const auto lowest = std::size_t(std::clamp(std::ceil(offset / cardHeight), 1.0f, float(count)));
  const auto highest = std::size_t(std::clamp(std::floor((offset + viewHeight) / cardHeight) + 1, 0.0f, float(count)));
  std::size_t low = lowest, high = highest;
  while (low > 1 && offset <= top(low - 1)) --low;       // rounding: the exact edge tests decide
  while (low <= count && top(low) < offset) ++low;
  while (high < count && top(high + 1) <= offset + viewHeight + cardHeight) ++high;
  while (high >= 1 && top(high) > offset + viewHeight + cardHeight) --high;
  // Turns counts from the bottom into list positions: the highest card comes first, and the added
  // one makes the end exclusive. If no card overlaps, first and last are equal.
  if (low <= high) {
    window.shownFirst = count - high;
    window.shownLast = count - low + 1;
  } else {
    window.shownFirst = window.shownLast = count - std::min(high, count);
  }
  // Compared before subtracting, because an unsigned value would wrap around below zero.
  window.keptFirst = window.shownFirst > kSpareCards ? window.shownFirst - kSpareCards : 0;
  window.keptLast = std::min(count, window.shownLast + kSpareCards);
  return window;
}

SavedDesignWindow FitSavedDesignCards(engine::ScrollRect& view, const std::vector<SaveItem>& designs) {
  engine::RectTransform* contentRect = view.content();
  if (!contentRect) return {};
  engine::GameObject& content = contentRect->gameObject();
  const engine::GameObject* blank = content.Find(kTemplate);
  if (!blank) throw std::runtime_error("the saved-designs list has no '" + std::string(kTemplate) + "'");
  const float cardHeight = HeightOf(*blank);
  const SavedDesignWindow window =
      SavedDesignWindowAt(designs.size(), cardHeight, HeightOf(view.gameObject()), view.verticalNormalizedPosition());

  auto live = LiveCards(content);
  std::vector<engine::GameObject*> kept;
  for (std::size_t i = window.keptFirst; i < window.keptLast; ++i) {
    const auto found = live.find(DesignKey(designs[i]));
    if (found == live.end()) {
      kept.push_back(&NewCard(content, *blank, designs[i]));
    } else {
      kept.push_back(found->second);
      live.erase(found);
    }
  }
  // What is left in the map lies outside the window or is no longer in the list.
  for (const auto& [key, card] : live) content.scene().Destroy(*card);
  // Cards follow directly after the template. Those already in place are not moved, so a scroll
  // that changes nothing leaves the child order alone.
  const std::size_t first = blank->GetSiblingIndex() + 1;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i]->GetSiblingIndex() != first + i) kept[i]->SetSiblingIndex(first + i);
  }
  PadForMissingCards(content, window, designs.size(), cardHeight);
  return window;
}

}  // namespace game
