// The saved-designs list in a small interface built like the scene's: which cards load,
// what a card shows as it enters and leaves the window, and when thumbnails are released.

#include "game/gallery/LazyLoadMenuLoad.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "game/browser/SavedDesignCards.h"
#include "game/browser/ScrollItem.h"
#include "game/model/GlobalVariables.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Png.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace game {
namespace {

using engine::GameObject;
using engine::UiImage;
using engine::testing::LogCapture;
using engine::testing::TempFolder;

constexpr float kCardHeight = 300;
// The images that must be off in a blank card. The thumbnail image is missing here because Blank
// also checks that its sprite is gone.
constexpr const char* kImagePaths[] = {"Holder/Background",   "Holder/Images",       "Holder/Images/Background",
                                       "Holder/Buttons/Date", "Holder/Buttons/Load", "Holder/Buttons/Delete"};

// Sets the alpha byte, the last of each four-byte pixel, so that the picture is opaque.
engine::Image Picture(int width, int height) {
  engine::Image image(width, height);
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

// Both folders lie inside the temporary one, so packaged and player files stay apart and vanish
// with the test.
engine::EngineOptions Options(const TempFolder& folder) {
  engine::EngineOptions options;
  options.resourcesDir = folder / "Resources";
  options.dataDir = folder / "data";
  options.screenWidth = 1080;
  options.screenHeight = 1920;
  options.fixedFrameDelta = 1.0f / 60;
  return options;
}

/// A "Load" list as the scene has it: a scroll view three cards high over a stacked content
/// whose first child is the inactive template, and one card per entry of `listSaveItem`.
class LoadListTest : public ::testing::Test {
 protected:
  LoadListTest() : engine(Options(folder)) {
    GlobalVariables::ResetToDefaults();
    engine::RegisterRenderResources(engine.resources());
    canvas = &Add("Canvas", nullptr);
    canvas->AddComponent<engine::Canvas>();
    view = &Add("ScrollRect", canvas);
    // With both anchors at the centre, the size delta is the size itself: 800 wide and 900 high,
    // which is three cards.
    Rect(*view).SetAnchorMin(engine::Vector2(0.5f));
    Rect(*view).SetAnchorMax(engine::Vector2(0.5f));
    Rect(*view).SetSizeDelta({800, 3 * kCardHeight});
    content = &Add("Content", view);
    // Stretched across the view's width and hung from its top edge. With the pivot at the top,
    // added height extends the content downwards.
    Rect(*content).SetAnchorMin({0, 1});
    Rect(*content).SetAnchorMax({1, 1});
    Rect(*content).SetPivot({0.5f, 1});
    Rect(*content).SetSizeDelta({0, 0});
    content->AddComponent<engine::VerticalLayoutGroup>();
    scroll = view->AddComponent<engine::ScrollRect>();
    // The same component type sits on the scroll view, for the list, and on each card.
    view->AddComponent<LazyLoadMenuLoad>();
    // Must be the first card added, since the list expects its template as the content's first
    // child.
    AddCard("LoadButtonEmpty").SetActive(false);
  }
  // The saved-design list is program-wide and would otherwise reach the next test.
  ~LoadListTest() override { GlobalVariables::ResetToDefaults(); }

  static engine::RectTransform& Rect(GameObject& object) { return *object.GetComponent<engine::RectTransform>(); }

  GameObject& Add(const std::string& name, GameObject* parent, bool image = false) {
    GameObject& object = engine.scenes().persistentScene().CreateObject(name);
    if (parent) object.SetParent(parent, false);
    // Anchors at opposite corners and a zero size delta make the object fill its parent until a
    // caller changes that.
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    if (image) object.AddComponent<UiImage>()->SetEnabled(false);  // blank until shown
    return object;
  }

  /// A card with the images, spinner and date plate the component looks for.
  GameObject& AddCard(const std::string& name) {
    GameObject& card = Add(name, content);
    Rect(card).SetAnchorMin({0, 1});  // as the scene's template: top-anchored, one card tall
    // Add left the right anchor at 1, so the width still follows the content while the height is
    // fixed at 300.
    Rect(card).SetSizeDelta({0, kCardHeight});
    GameObject& holder = Add("Holder", &card);
    Add("Background", &holder, true);
    GameObject& images = Add("Images", &holder, true);
    Add("Background", &images, true);
    Add("Image", &images, true);
    GameObject& spinner = Add("Loading", &images, true);
    // Spinning asks for the clip by this name, and looping keeps it playing for as long as the
    // card waits.
    auto clip = std::make_shared<engine::AnimationClip>("RotateZGUI0-360", 1.0f, engine::WrapMode::Loop);
    spinner.AddComponent<engine::Animation>()->AddClip(clip);
    GameObject& buttons = Add("Buttons", &holder);
    Add("Text", &Add("Date", &buttons, true)).AddComponent<engine::Text>();
    Add("Load", &buttons, true);
    Add("Delete", &buttons, true);
    // Added last, so that the children it looks for already exist.
    card.AddComponent<LazyLoadMenuLoad>();
    return card;
  }

  /// Cards "Button_" + number for saved designs of "guest", in list order.
  void BuildList(const std::vector<int>& numbers) {
    for (int number : numbers) {
      GlobalVariables::listSaveItem.push_back({number, "guest", {2026, 3, 3, 10, 0, 0}});
      cards.push_back(&AddCard("Button_" + std::to_string(number)));
      // Ties the card to its design; the number decides which thumbnail file belongs to it.
      cards.back()->AddComponent<ScrollItem>()->SetSaveItem(GlobalVariables::listSaveItem.back());
    }
  }

  // Goes into the data folder, where a player's own designs are kept, unlike the packaged
  // thumbnails below, which lie under Resources.
  void WritePlayerThumbnail(int number) {
    const auto file = *engine.data().Resolve("SAVED_DESIGNS/thumbnails/guest_" + std::to_string(number) + ".png");
    std::filesystem::create_directories(file.parent_path());
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(engine::SavePngFile(Picture(128, 256), file));
  }

  void WritePackagedThumbnail(int number) {
    const auto file = folder / "Resources/SAVED_DESIGNS/thumbnails" / ("guest_" + std::to_string(number) + ".png");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(engine::SavePngFile(Picture(128, 256), file));
  }

  void Frame() { engine.Frame(1.0f / 60); }

  /// Scrolls and lets the list react (the window is computed as the frame ends).
  void ScrollTo(float position) {
    // Position 1 is the top of the list and 0 the bottom.
    scroll->SetVerticalNormalizedPosition(position);
    Frame();
  }

  /// Frames until the card shows a picture, polling like the routine; false after a bound.
  bool FramesUntilShown(GameObject& card) {
    // Frames advance game time by a fixed amount however fast they run. The sleeps add real time
    // for loading, at least one second over all 2000 rounds.
    for (int i = 0; i < 2000 && !Shown(card); ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return Shown(card);
  }

  static UiImage& ImageAt(GameObject& card, const char* path) { return *card.Find(path)->GetComponent<UiImage>(); }
  static LazyLoadMenuLoad& Lazy(GameObject& card) { return *card.GetComponent<LazyLoadMenuLoad>(); }
  // An enabled image without a sprite does not count, and neither does a sprite on a disabled
  // image.
  static bool Shown(GameObject& card) {
    UiImage& image = ImageAt(card, "Holder/Images/Image");
    return image.enabled() && image.sprite();
  }
  static bool Spinning(GameObject& card) {
    GameObject& spinner = *card.Find("Holder/Images/Loading");
    return spinner.GetComponent<UiImage>()->enabled() &&
           spinner.GetComponent<engine::Animation>()->IsPlaying("RotateZGUI0-360");
  }
  // Stricter than not Shown: the listed images are off and the thumbnail's sprite is released, not
  // merely hidden. The spinner is not looked at.
  static bool Blank(GameObject& card) {
    for (const char* path : kImagePaths) {
      if (ImageAt(card, path).enabled()) return false;
    }
    return !ImageAt(card, "Holder/Images/Image").enabled() && !ImageAt(card, "Holder/Images/Image").sprite();
  }

  // Declared before the engine, which takes its paths from it; members are destroyed in reverse
  // order, so the folder also outlives the engine.
  TempFolder folder;
  engine::Engine engine;
  GameObject* canvas = nullptr;
  GameObject* view = nullptr;
  GameObject* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  // Plain pointers to scene objects; an entry must not be used once its card has been destroyed.
  std::vector<GameObject*> cards;  // in list order, top first
};

TEST_F(LoadListTest, TheWindowHoldsTheCardsThatOverlapTheView) {
  BuildList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  struct Case {
    float position;
    std::vector<bool> loads;  // top card first
  };
  // Ten cards make 3000 units, of which 900 are visible, so the offset runs from 0 to 2100. At 0.5
  // the view covers 1050 to 1950, which overlaps the cards with index 3 (900 to 1200) up to index
  // 6 (1800 to 2100). Cards that only touch an edge count too, hence four at the very top and
  // bottom.
  const Case cases[] = {
      // At the top the fourth card's top edge touches the view's bottom edge.
      {1.0f, {true, true, true, true, false, false, false, false, false, false}},
      {0.5f, {false, false, false, true, true, true, true, false, false, false}},
      {0.0005f, {false, false, false, false, false, false, true, true, true, true}},  // the very bottom
      {0.0f, {false, false, false, false, false, false, true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    ScrollTo(c.position);
    for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(Lazy(*cards[i]).loadImage, c.loads[i]) << "card " << i;
  }
}

// Cards exist only around the view, in list order, while the content keeps the height of
// all of them: a frame or a scroll costs the same for any length of list.
TEST_F(LoadListTest, ALongListKeepsCardsOnlyAroundTheViewAtTheHeightOfTheWholeList) {
  // Only the saved designs are added here; the list has to make the cards itself.
  constexpr int kDesigns = 20000;
  for (int number = 1; number <= kDesigns; ++number) {
    GlobalVariables::listSaveItem.push_back({number, "guest", {2026, 3, 3, 10, 0, 0}});
  }
  struct Case {
    float position;
    int firstShown;  // design numbers of the cards overlapping the view
    int lastShown;
  };
  // At 0.5 the offset is half of 6,000,000 - 900, which is 2,999,550. Design 9999 spans 2,999,400
  // to 2,999,700 and so comes first; the view ends at 3,000,450, inside design 10002. The last
  // case returns to the top to show that cards dropped earlier come back.
  const Case cases[] = {{1.0f, 1, 4}, {0.5f, 9999, 10002}, {0.0f, 19997, 20000}, {1.0f, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    ScrollTo(c.position);
    Frame();
    // Near six million a float moves in steps of 0.5, so the tolerance cannot be much finer.
    EXPECT_NEAR(Rect(*content).rect().height(), kDesigns * kCardHeight, 1.0f);
    std::vector<int> shown;
    int previous = 0;
    std::size_t live = 0;
    // Starts at 1 to pass over the inactive template.
    for (std::size_t i = 1; i < content->childCount(); ++i) {
      GameObject& card = *content->GetChild(i);
      // A card marked for destruction can still be among the children and must not count as live.
      if (card.destroyRequested()) continue;
      ++live;
      const int number = card.GetComponent<ScrollItem>()->saveItem->indexName;
      EXPECT_EQ(card.name(), "Button_" + std::to_string(number));
      // Zero means that no card has been seen yet; after the first, each number must follow the
      // one before without a gap.
      EXPECT_EQ(number, previous == 0 ? number : previous + 1) << "cards in list order";
      previous = number;
      if (Lazy(card).loadImage) shown.push_back(number);
    }
    // Four cards can overlap the view, and kSpareCards more may wait on either side.
    EXPECT_LE(live, 4 + 2 * kSpareCards);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), c.firstShown);
    EXPECT_EQ(shown.back(), c.lastShown);
    EXPECT_EQ(shown.size(), std::size_t(c.lastShown - c.firstShown + 1));
  }
}

TEST_F(LoadListTest, ANewListGetsItsFirstWindowWithoutAnyScroll) {
  BuildList({1, 2, 3, 4, 5});
  Frame();
  EXPECT_NEAR(Rect(*content).rect().height(), 5 * kCardHeight, 1e-3f);
  // The fourth card begins at 900, exactly on the view's bottom edge, and counts; the fifth begins
  // at 1200 and stays blank.
  const std::vector<bool> expected = {true, true, true, true, false};
  for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(Lazy(*cards[i]).loadImage, expected[i]) << "card " << i;
  EXPECT_TRUE(Blank(*cards[4]));
}

TEST_F(LoadListTest, ACardLeavingAndReenteringTheWindowShowsTheSpinnerAndLoadsAgain) {
  BuildList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  WritePlayerThumbnail(1);
  GameObject& top = *cards[0];
  Frame();
  // The window is set as the first frame ends, so the card gets a second one to react.
  Frame();
  EXPECT_TRUE(Spinning(top));
  EXPECT_EQ(top.Find("Holder/Buttons/Date/Text")->GetComponent<engine::Text>()->text(), "03.03.2026");
  ASSERT_TRUE(FramesUntilShown(top));
  EXPECT_FALSE(Spinning(top));
  EXPECT_EQ(Lazy(top).saveItemId, 1);
  // A weak pointer, because a shared one held by the test would itself keep the texture alive and
  // spoil the check for its release.
  std::weak_ptr<engine::Texture2D> first = Lazy(top).texture;
  ASSERT_FALSE(first.expired());
  EXPECT_EQ(first.lock()->width(), 128);

  ScrollTo(0);
  Frame();
  EXPECT_TRUE(Blank(top));
  EXPECT_TRUE(first.expired()) << "a thumbnail decoded from a file is released out of the window";

  ScrollTo(1);
  Frame();
  EXPECT_TRUE(Spinning(top));
  EXPECT_FALSE(Shown(top));
  ASSERT_TRUE(FramesUntilShown(top));
  EXPECT_TRUE(Lazy(top).texture);
}

TEST_F(LoadListTest, AListHiddenWhileLoadingLoadsWhenShownAgain) {
  BuildList({1, 2});
  WritePlayerThumbnail(1);
  Frame();
  Frame();
  ASSERT_TRUE(Spinning(*cards[0]));
  view->SetActive(false);  // the menu closes: the card's routine stops with it
  Frame();
  view->SetActive(true);
  // Nothing scrolls in between, so becoming active again must be enough to restart the load.
  EXPECT_TRUE(FramesUntilShown(*cards[0]));
}

TEST_F(LoadListTest, OnlyTheCardOfDesignMinusOneKeepsItsPackagedPictureOutOfTheWindow) {
  WritePackagedThumbnail(-1);
  WritePackagedThumbnail(-2);
  // Both packaged designs stand at the top, so they enter and leave the window together and only
  // their numbers set them apart.
  BuildList({-1, -2, 1, 2, 3, 4, 5, 6, 7, 8});
  Frame();
  ASSERT_TRUE(FramesUntilShown(*cards[0]));
  ASSERT_TRUE(FramesUntilShown(*cards[1]));
  // Held as a shared pointer, so the address compared at the end cannot have passed to a newly
  // decoded texture.
  const std::shared_ptr<engine::Texture2D> kept = Lazy(*cards[0]).texture;

  ScrollTo(0);
  Frame();
  EXPECT_TRUE(Blank(*cards[0]));
  EXPECT_EQ(Lazy(*cards[0]).texture, kept);
  // Design -2 is packaged as well, yet its texture is dropped; coming from Resources is not enough
  // to be kept.
  EXPECT_FALSE(Lazy(*cards[1]).texture);

  ScrollTo(1);
  ASSERT_TRUE(FramesUntilShown(*cards[0]));
  EXPECT_EQ(&ImageAt(*cards[0], "Holder/Images/Image").sprite()->texture(), kept.get());
}

TEST_F(LoadListTest, ACardWithoutAPictureKeepsItsSpinner) {
  const engine::LogLevel level = engine::GetLogLevel();
  // Set before any loading, because the lines this test waits for are debug lines.
  engine::SetLogLevel(engine::LogLevel::Debug);
  LogCapture log;
  // No thumbnail is written for design 7, so its load has to fail.
  BuildList({7});
  for (int i = 0; i < 200; ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    // This line marks the end of the failed attempt, so the loop need not run all 200 rounds.
    if (log.Count(engine::LogLevel::Debug, "--------------------------- ") > 0) break;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Debug, "--------------------------- "), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Debug, "guest_7.png"), 1);
  for (GameObject* card : cards) {
    SCOPED_TRACE(card->name());
    EXPECT_TRUE(Spinning(*card));
    EXPECT_FALSE(Shown(*card));
    // The buttons do not depend on the picture, so the card is still usable.
    EXPECT_TRUE(ImageAt(*card, "Holder/Buttons/Load").enabled());
  }
  // The checks above are EXPECTs, which do not leave the test when they fail, so the level is put
  // back in that case too.
  engine::SetLogLevel(level);
}

TEST_F(LoadListTest, DestroyingAVisibleCardReleasesItsThumbnailAndRestacksTheList) {
  BuildList({1, 2, 3, 4, 5});
  WritePlayerThumbnail(2);
  Frame();
  ASSERT_TRUE(FramesUntilShown(*cards[1]));
  std::weak_ptr<engine::Texture2D> texture = Lazy(*cards[1]).texture;
  // The entry goes before the card and before the next frame, so the list and its cards agree when
  // the stack is laid out again.
  GlobalVariables::listSaveItem.erase(GlobalVariables::listSaveItem.begin() + 1);  // as a deletion does
  engine.scenes().persistentScene().Destroy(*cards[1]);
  Frame();
  EXPECT_TRUE(texture.expired());
  EXPECT_NEAR(Rect(*content).rect().height(), 4 * kCardHeight, 1e-3f);
  // Four cards remain, 1200 units in all. The former fifth now begins at 900, where touching the
  // view's edge is enough to load.
  EXPECT_TRUE(Lazy(*cards[4]).loadImage) << "the last card moved up into the window";
}

}  // namespace
}  // namespace game
