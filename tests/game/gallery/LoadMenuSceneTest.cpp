// The "Load" menu of the real main scene, logic only: opening it lists the saved designs
// as stacked cards that hold their designs and load the thumbnails in view; a card's
// load button loads its own design and goes back to the design menu, and its delete
// button removes the design and releases its thumbnail.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "game/GameFixture.h"
#include "game/browser/ScrollItem.h"
#include "game/gallery/LazyLoadMenuLoad.h"
#include "game/menus/Input.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/device/NullDevice.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Png.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr const char* kContent = "Canvas/Load/Panel/Holder/ScrollRect/Content";

/// A card of the list, or a child of one, by its path below the list content.
std::string CardPath(std::string_view card) {
  std::string path = kContent;
  path.append("/").append(card);
  return path;
}

class LoadMenuSceneTest : public ::testing::Test {
 protected:
  LoadMenuSceneTest() : engine(testing::RealSceneOptions("loadmenu")) {
    GlobalVariables::ResetToDefaults();
    Input::ResetState();
    services = app::SetUpEngine(engine, device);
  }
  ~LoadMenuSceneTest() override {
    GlobalVariables::ResetToDefaults();
    Input::ResetState();
    std::filesystem::remove_all(*engine.options().dataDir);
  }

  /// The main scene on its main menu, with only five player designs saved, two of them with thumbnails.
  void SetUpScene() {
    ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
    Frames(2);
    GlobalVariables::listSaveItem.clear();  // the fixture's designs only, not the built-in ones
    for (int number = 1; number <= 5; ++number) {
      GlobalVariables::listSaveItem.push_back({number, "guest", {2026, 3, number, 9, 30, 0}});
    }
    engine.data().CreateFolder("SAVED_DESIGNS/thumbnails");
    for (const char* name : {"guest_1.png", "guest_2.png"}) {
      ASSERT_TRUE(engine::SavePngFile(engine::Image(128, 256), engine.data().folder() / "SAVED_DESIGNS/thumbnails" / name));
    }
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60);
  }

  void Click(const std::string& path) {
    engine::GameObject* object = engine.scenes().Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<engine::Button>()->Click();
  }

  /// Frames until the card holds its thumbnail, polling like the routine; false after a bound.
  bool FramesUntilLoaded(LazyLoadMenuLoad& card) {
    for (int i = 0; i < 2000 && !card.texture; ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return card.texture != nullptr;
  }

  engine::GameObject& content() { return *engine.scenes().Find(kContent); }

  MenuMenager& menus() { return *engine.scenes().Find("ScriptsHolder")->GetComponent<MenuMenager>(); }
  std::string CurrentMenu() { return menus().CurrentMenu ? menus().CurrentMenu->gameObject().name() : ""; }

  engine::Engine engine;
  engine::NullDevice device;
  std::unique_ptr<app::EngineServices> services;
};

TEST_F(LoadMenuSceneTest, OpeningTheMenuListsTheDesignsAsStackedCardsLoadingTheOnesInView) {
  SetUpScene();
  Click("Canvas/MainMenu/Buttons/LoadDesign");
  Frames(2);
  ASSERT_NE(menus().CurrentMenu, nullptr);
  EXPECT_EQ(menus().CurrentMenu->gameObject().name(), "Load");

  ASSERT_EQ(content().childCount(), 6u);
  EXPECT_EQ(content().GetChild(0)->name(), "LoadButtonEmpty");
  const float cardHeight = content().GetChild(1)->GetComponent<engine::RectTransform>()->rect().height();
  const engine::UiRect top = content().GetComponent<engine::RectTransform>()->ScreenRect();
  for (std::size_t i = 1; i < content().childCount(); ++i) {
    engine::GameObject& card = *content().GetChild(i);
    SCOPED_TRACE(card.name());
    EXPECT_EQ(card.name(), "Button_" + std::to_string(i));
    const ScrollItem* item = card.GetComponent<ScrollItem>();
    ASSERT_TRUE(item && item->saveItem);
    EXPECT_EQ(item->saveItem->indexName, int(i));
    const engine::UiRect rect = card.GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(top.max.y - rect.max.y, float(i - 1) * cardHeight, 0.01f);
  }
  EXPECT_NEAR(top.height(), 5 * cardHeight, 0.01f);

  auto& first = *content().GetChild(1)->GetComponent<LazyLoadMenuLoad>();
  EXPECT_TRUE(first.loadImage);
  EXPECT_FALSE(content().GetChild(5)->GetComponent<LazyLoadMenuLoad>()->loadImage);
  ASSERT_TRUE(FramesUntilLoaded(first));
  EXPECT_EQ(first.saveItemId, 1);
}

TEST_F(LoadMenuSceneTest, DeletingAVisibleDesignReleasesItsThumbnailAndMovesTheRestUp) {
  SetUpScene();
  Click("Canvas/MainMenu/Buttons/LoadDesign");
  Frames(2);
  auto& second = *engine.scenes().Find(CardPath("Button_2"))->GetComponent<LazyLoadMenuLoad>();
  ASSERT_TRUE(FramesUntilLoaded(second));
  const std::weak_ptr<engine::Texture2D> thumbnail = second.texture;

  // Delete asks first; cancel keeps the design, its files and its card.
  Click(CardPath("Button_2/Holder/Buttons/Delete"));
  Frames(2);
  ASSERT_EQ(CurrentMenu(), "Alert");
  EXPECT_EQ(engine.scenes().Find("Canvas/Alert/Panel/Image/Message")->GetComponent<engine::Text>()->text(),
            "Delete this design? This cannot be undone.");
  Click("Canvas/Alert/Panel/Cancel");
  Frames(2);
  EXPECT_EQ(CurrentMenu(), "Load");
  EXPECT_NE(engine.scenes().Find(CardPath("Button_2")), nullptr);
  EXPECT_EQ(GlobalVariables::listSaveItem.size(), 5u);
  EXPECT_TRUE(engine.data().Exists("SAVED_DESIGNS/thumbnails/guest_2.png"));
  EXPECT_FALSE(thumbnail.expired());

  Click(CardPath("Button_2/Holder/Buttons/Delete"));
  Frames(2);
  Click("Canvas/Alert/Panel/OK");
  Frames(2);
  EXPECT_EQ(CurrentMenu(), "Load");
  EXPECT_EQ(engine.scenes().Find(CardPath("Button_2")), nullptr);
  EXPECT_TRUE(thumbnail.expired());
  EXPECT_EQ(GlobalVariables::listSaveItem.size(), 4u);
  EXPECT_FALSE(engine.data().Exists("SAVED_DESIGNS/thumbnails/guest_2.png"));
  const engine::UiRect top = content().GetComponent<engine::RectTransform>()->ScreenRect();
  const engine::UiRect third = engine.scenes().Find(CardPath("Button_3"))
                                   ->GetComponent<engine::RectTransform>()
                                   ->ScreenRect();
  EXPECT_NEAR(top.max.y - third.max.y, third.height(), 0.01f) << "the third card took the second's place";
}

TEST_F(LoadMenuSceneTest, TheLoadButtonAsksItsOwnCardToLoadThenOpensTheDesignMenu) {
  SetUpScene();
  // A stand-in for the load action records which design it was asked for.
  int loaded = 0;
  engine.registry().Register<ScrollItem>().Action("OnLoadClick", [&loaded](ScrollItem& card) {
    loaded = card.saveItem ? card.saveItem->indexName : -100;
  });
  Click("Canvas/MainMenu/Buttons/LoadDesign");
  Frames(2);
  Click(CardPath("Button_3/Holder/Buttons/Load"));
  Frames(2);
  EXPECT_EQ(loaded, 3);
  ASSERT_NE(menus().CurrentMenu, nullptr);
  EXPECT_EQ(menus().CurrentMenu->gameObject().name(), "SelectModels");
}

}  // namespace
}  // namespace game
