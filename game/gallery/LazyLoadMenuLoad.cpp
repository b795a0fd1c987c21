/*
 * Loads thumbnails only for the saved-design cards in view. One class plays two roles, told apart
 * in Awake: on the scroll view's object it marks cards, and on a card it loads and shows one
 * picture. ChangedPosition sets each card's `loadImage`, and the card's own Update reacts by
 * starting a load or blanking itself. `imageLoading` stays true after a load has finished, so a
 * card loads once until it is blanked or hidden.
 */
#include "game/gallery/LazyLoadMenuLoad.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "game/browser/SavedDesignCards.h"
#include "game/data/Parser.h"
#include "game/data/SavedDesignFiles.h"
#include "game/gallery/PortraitThumbnail.h"
#include "game/model/GlobalVariables.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/AsyncImageLoad.h"
#include "platform/storage/Resources.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {
namespace {

// BeginLoading starts the routine under this name and Blank stops it by the same one.
constexpr const char* kLoadImageRoutine = "LoadImage";
constexpr const char* kSpinnerClip = "RotateZGUI0-360";
// The card with this name keeps its texture when DeleteTexture is called.
constexpr const char* kKeptCard = "Button_-1";
constexpr const char* kDateText = "Holder/Buttons/Date/Text";

/// The card's images that ShowButton switches; the first one tells the card's state.
constexpr const char* kCardImages[] = {"Holder/Background",   "Holder/Images",       "Holder/Images/Background",
                                       "Holder/Buttons/Date", "Holder/Buttons/Load", "Holder/Buttons/Delete"};

// Passes a null object through as null, so the result of Find() can be handed in unchecked.
engine::UiImage* ImageOf(engine::GameObject* object) {
  return object ? object->GetComponent<engine::UiImage>() : nullptr;
}

void SetImageEnabled(engine::GameObject* object, bool enabled) {
  if (engine::UiImage* image = ImageOf(object)) image->SetEnabled(enabled);
}

/// The "file:///" address of a player design's thumbnail in the data folder.
std::string ThumbnailAddress(const SaveItem& item) {
  const std::filesystem::path file = std::filesystem::path(Parser::GetDataPath(false)) / savedfiles::kThumbnails;
  // generic_string() writes forward slashes on every platform, as a file address needs.
  return fmt::format("file:///{}/{}.png", file.generic_string(), savedfiles::DesignName(item));
}

/// The packaged thumbnail of a built-in design.
std::string PackagedThumbnail(const SaveItem& item) { return fmt::format("{}/{}", savedfiles::kThumbnails, savedfiles::DesignName(item)); }

}  // namespace

void LazyLoadMenuLoad::Awake() {
  if (auto* scroll = gameObject().GetComponent<engine::ScrollRect>()) {
    scrollRect_ = scroll;
    // Both live on the scroll view's object, so the listener never outlives this.
    scroll->AddListener([this](const engine::Vector2&) { ChangedPosition(); });
    // The scroll view leaves the card's fields unset, which is how Update knows to do nothing on
    // it.
    return;
  }
  loadingObj = gameObject().Find("Holder/Images/Loading");
  rotateAnimation = loadingObj ? loadingObj->GetComponent<engine::Animation>() : nullptr;
  imageObj = gameObject().Find("Holder/Images/Image");
}

// The list keeps cards only around its visible part, in list order; those overlapping
// it are marked. A card about to be destroyed (a deleted design) no longer takes a place.
void LazyLoadMenuLoad::ChangedPosition() {
  engine::RectTransform* content = scrollRect_ ? scrollRect_->content() : nullptr;
  if (!content) return;
  const SavedDesignWindow window = FitSavedDesignCards(*scrollRect_, GlobalVariables::listSaveItem);
  // Turns a card's place among the children into its index in the saved list. With `keptFirst` 4
  // and a shown range from 6 up to but not including 9, the third to fifth counted cards are
  // marked.
  std::size_t position = window.keptFirst;
  const engine::GameObject& holder = content->gameObject();
  for (std::size_t i = 0; i < holder.childCount(); ++i) {
    engine::GameObject* child = holder.GetChild(i);
    auto* card = child->GetComponent<LazyLoadMenuLoad>();
    // Skipped children must not advance `position`, or the cards after them would be matched to
    // the wrong list entries.
    if (!card || !child->activeSelf() || child->destroyRequested()) continue;
    card->loadImage = window.shownFirst <= position && position < window.shownLast;
    ++position;
  }
}

void LazyLoadMenuLoad::Update() {
  if (!imageObj || !loadingObj) return;
  // An unmarked card is blanked again on each update, so Blank has to be harmless when repeated.
  if (!loadImage) Blank();
  else if (!imageLoading) BeginLoading();
}

void LazyLoadMenuLoad::BeginLoading() {
  ShowButton(true);
  SetImageEnabled(loadingObj, true);
  if (rotateAnimation) rotateAnimation->Play(kSpinnerClip);
  // Set before the routine starts, so the next Update does not begin a second load.
  imageLoading = true;
  StartCoroutine(LoadImage(DesignNumber()), kLoadImageRoutine);
}

void LazyLoadMenuLoad::Blank() {
  // Stopped first, so that a load under way cannot put its picture back after the card has been
  // cleared.
  StopCoroutine(kLoadImageRoutine);
  imageLoading = false;
  ShowButton(false);
  if (engine::UiImage* image = ImageOf(imageObj)) {
    image->SetEnabled(false);
    // The image lets go of its sprite before DeleteTexture gives up the card's own reference to
    // the texture.
    image->SetSprite(nullptr);
  }
  DeleteTexture();
}

// Reads everything after the first underscore as one whole number: "Button_12" gives 12 and
// "Button_-1" gives -1. A name without an underscore leaves nothing to parse and throws, as do
// extra characters after the digits.
int LazyLoadMenuLoad::DesignNumber() const {
  const std::string& name = gameObject().name();
  const std::size_t separator = name.find('_');
  int number = 0;
  const char* first = name.data() + (separator == std::string::npos ? name.size() : separator + 1);
  const char* last = name.data() + name.size();
  const auto [end, error] = std::from_chars(first, last, number);
  if (error != std::errc() || end != last || first == last) {
    throw std::runtime_error("the card \"" + name + "\" does not end in a design number");
  }
  return number;
}

engine::Routine LazyLoadMenuLoad::LoadImage(int id) {
  const auto& saved = GlobalVariables::listSaveItem;
  const auto entry = std::find_if(saved.begin(), saved.end(), [id](const SaveItem& s) { return s.indexName == id; });
  // The design may have left the list since the card was made; the load then ends without a
  // picture.
  if (entry == saved.end()) co_return;
  saveItemId = id;
  // A copy, because the list may change while the routine is suspended and an iterator into it
  // could go stale.
  const SaveItem item = *entry;
  ShowDate(item.date);
  // Numbers from 1 up are the player's designs, read from the data folder in the background. Lower
  // ones are built in and come from the packaged resources without waiting.
  if (id >= 1) {
    // Thumbnails are written at one size; anything larger in their place is refused unread.
    engine::AsyncImageLoad load(engine().data(), ThumbnailAddress(item),
                                std::size_t{game::kThumbnailWidth} * game::kThumbnailHeight);
    // `load` lives in the routine's own frame, so the reference the lambda holds stays valid
    // through the wait.
    co_await engine::WaitUntil{[&load] { return load.done(); }};
    if (const std::string error = load.error(); !error.empty()) {
      engine::LogDebug("--------------------------- {}", error);
      co_return;
    }
    std::optional<engine::Image> image = load.TakeImage();
    if (!image) co_return;
    texture = std::make_shared<engine::Texture2D>(std::move(*image));
  } else {
    texture = engine().resources().Load<engine::Texture2D>(PackagedThumbnail(item));
  }
  if (texture) ShowThumbnail();
}

void LazyLoadMenuLoad::ShowDate(const SaveDate& date) {
  engine::GameObject* plate = gameObject().Find(kDateText);
  if (auto* text = plate ? plate->GetComponent<engine::Text>() : nullptr) {
    // Pads day and month to two digits: 5 March 2024 shows as "05.03.2024".
    text->SetText(fmt::format("{:02}.{:02}.{:04}", date.day, date.month, date.year));
  }
}

void LazyLoadMenuLoad::ShowThumbnail() {
  auto sprite = engine::Sprite::Create(texture);
  if (rotateAnimation) rotateAnimation->Stop(kSpinnerClip);
  SetImageEnabled(loadingObj, false);
  if (engine::UiImage* image = ImageOf(imageObj)) {
    image->SetEnabled(true);
    image->SetSprite(std::move(sprite));
  }
}

void LazyLoadMenuLoad::ShowButton(bool show) {
  const engine::UiImage* state = ImageOf(gameObject().Find(kCardImages[0]));
  // The first image speaks for all six, which spares the lookups when Blank repeats. If it is
  // missing, the others are switched each time.
  if (state && state->enabled() == show) return;
  for (const char* path : kCardImages) SetImageEnabled(gameObject().Find(path), show);
}

void LazyLoadMenuLoad::DeleteTexture() {
  // Gives up only this card's reference; the texture lives on while something else holds it.
  if (texture && gameObject().name() != kKeptCard) texture.reset();
}

// Hiding the card stops its routine; a load cut short starts over when it is shown again.
void LazyLoadMenuLoad::OnDisable() { imageLoading = false; }

void LazyLoadMenuLoad::OnDestroy() { DeleteTexture(); }

}  // namespace game
