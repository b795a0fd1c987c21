#pragma once
// The saved-designs list's lazy thumbnails. On the list's scroll view it marks the cards
// that overlap the visible part (`ChangedPosition`, on every change the scroll view
// reports); on a card it shows the card and fetches its thumbnail while marked, and blanks
// the card and releases the thumbnail once not. Player thumbnails are PNG files decoded off
// the main thread; built-in ones are packaged images.

#include <memory>

#include "game/browser/links/CardThumbnailLink.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace engine {
class Animation;
class GameObject;
class ScrollRect;
class Texture2D;
}  // namespace engine

namespace game {

struct SaveDate;

class LazyLoadMenuLoad : public engine::Component, public CardThumbnailLink {
  ENGINE_COMPONENT(LazyLoadMenuLoad)

 public:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Scroll-view role: marks the cards in the load window (`loadImage`).
  void ChangedPosition();
  /// Fetches and shows the thumbnail of design `id`; runs under the name "LoadImage".
  engine::Routine LoadImage(int id);
  /// Shows (true) or blanks (false) the card's images.
  void ShowButton(bool show);
  /// Releases the thumbnail, except on the card "Button_-1".
  void DeleteTexture() override;

  bool loadImage = false;
  bool imageLoading = false;
  engine::ObjectRef<engine::Animation> rotateAnimation;
  std::shared_ptr<engine::Texture2D> texture;
  engine::ObjectRef<engine::GameObject> loadingObj;
  engine::ObjectRef<engine::GameObject> imageObj;
  int saveItemId = 0;

  LazyLoadMenuLoad() = default;
  /// A cloned card starts blank and finds its own images when it wakes.
  LazyLoadMenuLoad(const LazyLoadMenuLoad& other) : Component(other) {}

 private:
  /// Card step while in the window and not yet loading: spinner on, load started.
  void BeginLoading();
  /// Card step while out of the window: load stopped, card blank, thumbnail released.
  void Blank();
  /// The save date on the card's date plate, as "dd.MM.yyyy".
  void ShowDate(const SaveDate& date);
  /// The fetched `texture` replaces the spinner.
  void ShowThumbnail();
  /// The number after the "_" of the card's name ("Button_-1" gives -1).
  int DesignNumber() const;

  engine::ObjectRef<engine::ScrollRect> scrollRect_;
};

}  // namespace game
