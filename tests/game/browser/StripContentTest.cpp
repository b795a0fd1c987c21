// What the strip shows: numbering against the list length, the cases in which a refresh
// does nothing, the tile slider of the tiling variant, and what card clicks change.

#include <chrono>
#include <functional>
#include <thread>

#include "game/browser/ScrollItem.h"
#include "game/browser/ScrollMenager.h"
#include "game/dress/MaterialMenager.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/model/Belt.h"
#include "game/model/Dress.h"
#include "game/model/DressTop.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/Pattern.h"
#include "game/model/Sleeve.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/StateDump.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/Resources.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiImage.h"
#include "tests/game/browser/StripSceneFixture.h"

namespace game::testing {
namespace {

// Opens catalogs in the real main scene, gives cards their numbers and clicks them, then checks
// the cards, the design in GlobalVariables and the panel's animator. Assigning MyCurrentCardNum
// refills a card at once, and OnScrollItemClick then applies the shown entry to the design.
// Pictures arrive only in later frames, so the tests that need them run frames until they are
// there. OpenStrip clears the part highlight before it refreshes, while a direct RefreshScroll
// call is held back by a running one, and some tests depend on that difference.
class StripContentTest : public StripSceneFixture {
 protected:
  // A fatal failure inside LoadMainScene counts against SetUp, so GoogleTest then skips the test
  // body.
  void SetUp() override { LoadMainScene(); }

  // Reads the Background object's own active flag, so a hidden card is one whose Background is
  // switched off, not one that is out of the camera's view.
  bool Shown(std::size_t index) { return card(index).gameObject().Find("Background")->activeSelf(); }
  engine::Animator& holderAnimator() { return *strip().gameObject().GetComponent<engine::Animator>(); }
  // Looks the part up anew on each call, so the result follows typeOfDressPart. That variable must
  // name a part the dress has, because the result is dereferenced at once.
  DressParts& Edited() { return *GlobalVariables::dress->GetPartOfDress(GlobalVariables::typeOfDressPart); }
  MenuMenager& menus() { return *engine_.scenes().Find("ScriptsHolder")->GetComponent<MenuMenager>(); }
  /// Frames until `done` holds, for at most about two seconds of wall time (background loads).
  void FramesUntil(const std::function<bool()>& done) {
    // The condition is tested before each frame, so nothing runs if it already holds. 200 rounds
    // of 10 ms make the two seconds; the sleep gives loader threads real time, which simulated
    // frames alone do not. A timeout is silent, so callers check the condition again afterwards.
    for (int i = 0; i < 200 && !done(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
};

TEST_F(StripContentTest, NumbersBeyondAFiveEntryListHideTheirCardsAndSetTheStops) {
  // The checks below rely on this length: with seven cards numbered 0 to 6, numbers 5 and 6 have
  // no belt.
  ASSERT_EQ(GlobalVariables::listOfDressBelts.size(), 5u);
  OpenStrip("DressBelts");
  for (std::size_t i = 0; i < 7; ++i) {
    const bool inRange = i < 5;
    EXPECT_EQ(card(i).myCurrentCardNum, int(i));
    EXPECT_EQ(Shown(i), inRange) << i;
    EXPECT_EQ(card(i).shownId(), inRange ? GlobalVariables::listOfDressBelts[i]->id : -1) << i;
  }
  // Cards 5 and 6 already stand past the last belt, which sets the end stop. No number is below 0
  // yet, so the start stop is still clear.
  EXPECT_TRUE(strip().endStop);
  EXPECT_FALSE(strip().startStop);
  // Number -1 lies before the first entry: the assignment itself hides the card and sets the start
  // stop, with no frame in between.
  card(0).MyCurrentCardNum = -1;
  EXPECT_FALSE(Shown(0));
  EXPECT_TRUE(strip().startStop);
  card(0).MyCurrentCardNum = 0;
  EXPECT_TRUE(Shown(0));
  EXPECT_EQ(card(0).belt, GlobalVariables::listOfDressBelts[0]);
}

TEST_F(StripContentTest, TheCardOfTheWornPartShowsTheSelectedFrame) {
  OpenStrip("DressBelts");
  const auto& worn = GlobalVariables::dress->belt;
  ASSERT_TRUE(worn);
  for (std::size_t i = 0; i < 5; ++i) {
    // Comparing two booleans checks both directions: the worn belt's card must hold the selection,
    // and no other card among the five may.
    const bool wornHere = card(i).belt == worn;
    EXPECT_EQ(strip().currentSelectedScrollItem == card(i).gameObject().Find("Background"), wornHere) << i;
  }
}

TEST_F(StripContentTest, RefreshingTheShownTypeDoesNothingAndAHighlightOnlyRecordsTheType) {
  OpenStrip("DressBelts");
  // Copied into a string of its own, so the later comparison is with the state from before the
  // refresh.
  const std::string state(holderAnimator().currentState());
  strip().RefreshScroll("DressBelts");
  Frames(2);
  EXPECT_EQ(holderAnimator().currentState(), state);
  EXPECT_EQ(GlobalVariables::partToRefresh, "DressBelts");

  auto* materials = engine_.scenes().Find("ScriptsHolder")->GetComponent<MaterialMenager>();
  // Set by hand to act as a running highlight. The refresh below then records its type in
  // partToRefreshLast only, while partToRefresh and typeOfDressPart stay on the belts.
  materials->animateMaterial = true;
  strip().RefreshScroll("DressTops");
  EXPECT_EQ(GlobalVariables::partToRefreshLast, "DressTops");
  EXPECT_EQ(GlobalVariables::partToRefresh, "DressBelts");
  EXPECT_EQ(GlobalVariables::typeOfDressPart, "DressBelts");
  materials->animateMaterial = false;
}

TEST_F(StripContentTest, ThePatternSlotOpensTheTileSliderOnlyForPatternsOfSeveralColours) {
  OpenStrip("DressBottoms");
  engine::SceneManager& scenes = engine_.scenes();
  engine_.settings().SetString("TutorialWatched", "true");
  menus().ShowMenu(scenes.Find("Canvas/EditMaterialDress")->GetComponent<Menu>());
  Frames(30);
  auto& panel = *scenes.Find("Canvas/EditMaterialDress")->GetComponent<engine::Animator>();
  auto& slider = *scenes.Find("Canvas/EditMaterialDress/Holder/Slider")->GetComponent<engine::Slider>();
  // The tile slider belongs to the tiling variant, so the cases below mean nothing without this
  // flag.
  ASSERT_TRUE(strip().HAS_TILLING);
  struct Case {
    int numOfColors;
    bool opens;
  };
  // One colour keeps the panel in place; two is the smallest number that opens the slider.
  for (const Case c : {Case{1, false}, Case{2, true}, Case{3, true}}) {
    Edited().refToDressMat->numOfColors = c.numOfColors;
    // A known tile number, so that the slider value checked below must have come from the edited
    // material.
    Edited().refToDressMat->currentTile = 4;
    // A running part highlight would hold the refresh back.
    engine_.scenes().Find("ScriptsHolder")->GetComponent<MaterialMenager>()->animateMaterial = false;
    // Enters Pattern from another slot on each pass, since a refresh of the type already shown
    // does nothing.
    strip().RefreshScroll("Detail");
    strip().RefreshScroll("Pattern");
    EXPECT_EQ(panel.GetBool("MoveLeft"), c.opens) << c.numOfColors;
    if (c.opens) {
      EXPECT_EQ(slider.value(), 4) << c.numOfColors;
    }
    // A colour slot must clear MoveLeft again, so each case starts with the slider closed.
    strip().RefreshScroll("GreenColor");
    EXPECT_FALSE(panel.GetBool("MoveLeft")) << "a colour slot closes it";
  }
}

TEST_F(StripContentTest, ATopWithoutSleevesHidesBothSleevesAndGreysTheirButtons) {
  OpenStrip("DressTops");
  const auto& tops = GlobalVariables::listOfDressTops;
  // Looks for a top with no sleeves on either side; the assertion after it stops the test if the
  // catalog has none.
  const auto bare = std::find_if(tops.begin(), tops.end(), [](const auto& t) {
    return t->listLeftSleeves.empty() && t->listRightSleeves.empty();
  });
  ASSERT_NE(bare, tops.end());
  // The distance from the start of the list is the entry's index, which is also the number a card
  // needs to show it.
  const int number = int(bare - tops.begin());
  card(0).MyCurrentCardNum = number;
  card(0).OnScrollItemClick();
  EXPECT_EQ(GlobalVariables::dress->dressTop, *bare);
  // Either sleeve may be null, which counts as hidden; a sleeve that is still there must have show
  // switched off.
  for (const auto& sleeve : {GlobalVariables::dress->sleeveLeft, GlobalVariables::dress->sleeveRight}) {
    if (sleeve) {
      EXPECT_FALSE(sleeve->show);
    }
  }
  for (const char* button : {"DressLeftSleeves", "DressRightSleeves"}) {
    engine::GameObject* object = engine_.scenes().Find(std::string("Canvas/SelectModels/DressMap/Holder/") + button);
    // The button object stays findable; what changes is that its image component is disabled.
    EXPECT_FALSE(object->GetComponent<engine::UiImage>()->enabled()) << button;
  }
}

TEST_F(StripContentTest, MaterialCardsChangeOnlyTheirSlot) {
  OpenStrip("DressBottoms");
  Pattern before;
  // Takes the values into a separate Pattern, because the click changes the edited material in
  // place and a reference would show the new values on both sides.
  before.SetValues(*Edited().refToDressMat);
  const auto& colours = GlobalVariables::listOfColors;
  OpenStrip("GreenColor");
  card(0).MyCurrentCardNum = 5;
  card(0).OnScrollItemClick();
  const Pattern& after = *Edited().refToDressMat;
  // GreenColor writes color2 alone. The other colours, the pattern id and the fabric must still
  // match the earlier values.
  EXPECT_EQ(after.color2, colours[5]);
  EXPECT_EQ(after.color1, before.color1);
  EXPECT_EQ(after.color3, before.color3);
  EXPECT_EQ(after.id, before.id);
  EXPECT_EQ(after.detailMap->id, before.detailMap->id);

  const auto& patterns = GlobalVariables::listOfPatterns;
  const auto twoColours = std::find_if(patterns.begin(), patterns.end(), [](const auto& p) { return p->numOfColors == 2; });
  ASSERT_NE(twoColours, patterns.end());
  // Remembered because a pattern of two colours brings only color1 and color2: the third colour
  // and the fabric must survive the click.
  const auto colour3 = after.color3;
  const int fabric = after.detailMap->id;
  OpenStrip("Pattern");
  card(1).MyCurrentCardNum = int(twoColours - patterns.begin());
  card(1).OnScrollItemClick();
  EXPECT_EQ(Edited().refToDressMat->id, (*twoColours)->id);
  EXPECT_EQ(Edited().refToDressMat->color1->id, (*twoColours)->color1->id);
  EXPECT_EQ(Edited().refToDressMat->color2->id, (*twoColours)->color2->id);
  EXPECT_EQ(Edited().refToDressMat->color3, colour3);
  EXPECT_EQ(Edited().refToDressMat->detailMap->id, fabric);

  const auto& fabrics = GlobalVariables::listOfDetailMaps;
  // Entry 1 is chosen below, so the list needs at least two fabrics.
  ASSERT_GE(fabrics.size(), 2u);
  const int patternId = Edited().refToDressMat->id;
  OpenStrip("Detail");
  card(2).MyCurrentCardNum = 1;
  card(2).OnScrollItemClick();
  // Choosing a fabric replaces the detail map only; the pattern and the colours it brought stay.
  EXPECT_EQ(Edited().refToDressMat->detailMap->id, fabrics[1]->id);
  EXPECT_EQ(Edited().refToDressMat->id, patternId);
  EXPECT_EQ(Edited().refToDressMat->color2->id, (*twoColours)->color2->id);
}

// A card decodes only what it shows, away from the frame: a pattern card its preview and
// not the mask, a part card its two maps; both arrive a few frames after the refill.
TEST_F(StripContentTest, CardsReceiveThePicturesTheyShowAfterTheRefillAndNoMask) {
  OpenStrip("Pattern");
  ScrollItem& patternCard = card(0);
  patternCard.MyCurrentCardNum = 3;
  // Material slot 1 of Background is the card's face, where the preview appears.
  engine::Material& face = *patternCard.gameObject().Find("Background")->GetComponent<engine::MeshRenderer>()->materials()[1];
  FramesUntil([&] { return face.mainTexture() != nullptr; });
  ASSERT_NE(face.mainTexture(), nullptr);
  // The texture's name is compared with the preview path, which tells the preview from any other
  // picture; the null channelMap below shows that the mask was not loaded.
  EXPECT_EQ(face.mainTexture()->name(), patternCard.pattern->ChannelMapPreviewPath());
  EXPECT_EQ(patternCard.pattern->channelMap, nullptr);

  OpenStrip("DressTops");
  ScrollItem& partCard = card(1);
  partCard.MyCurrentCardNum = 2;
  ASSERT_NE(partCard.dressTop, nullptr);
  // Waits for both maps, since either may arrive first.
  FramesUntil([&] { return partCard.dressTop->normalMap && partCard.dressTop->ambientOcclusionMap; });
  ASSERT_NE(partCard.dressTop->normalMap, nullptr);
  EXPECT_EQ(partCard.dressTop->normalMap->name(), partCard.dressTop->NormalMapPath());
  EXPECT_EQ(partCard.dressTop->ambientOcclusionMap->name(), partCard.dressTop->AmbientOcclusionMapPath());
}

// Cards and the pattern button show the design as it is: a part card wears the design's
// surface of that type, the pattern in use shows the surface's colours (any other pattern
// the colours a tap gives it), and all of it follows a colour change.
TEST_F(StripContentTest, CardsAndThePatternButtonShowTheDesignsColoursAfterAColourChange) {
  // Returns the live material of one renderer slot, so a reference kept by the caller shows later
  // changes, such as the occlusion map that arrives below.
  const auto material = [](ScrollItem& item, const char* path, std::size_t slot) -> engine::Material& {
    return *item.gameObject().Find(path)->GetComponent<engine::MeshRenderer>()->materials()[slot];
  };
  const auto& colours = GlobalVariables::listOfColors;
  OpenStrip("DressBottoms");
  OpenStrip("RedColor");
  card(0).MyCurrentCardNum = 5;
  card(0).OnScrollItemClick();
  Frames(10);  // the texture queue draws the new colour
  const engine::Color chosen = colours[5]->color;
  ASSERT_EQ(Edited().refToDressMat->color1, colours[5]);

  OpenStrip("DressBottoms");
  engine::Material& thumb = material(card(1), "ModelHolder/Model", 0);
  EXPECT_EQ(thumb.GetColor("_Color"), Edited().refToDressMat->material->GetColor("_Color"));
  EXPECT_EQ(thumb.GetColor("_Color"), chosen) << "a one-colour surface is its colour";
  FramesUntil([&] { return thumb.GetTexture("_OcclusionMap") != nullptr; });
  EXPECT_NE(thumb.GetTexture("_OcclusionMap"), nullptr) << "lit and shaded, not a flat picture";

  OpenStrip("Pattern");
  const int inUse = Edited().refToDressMat->id;
  for (std::size_t i = 0; i < 7; ++i) {
    ScrollItem& shown = card(i);
    // A card numbered outside the list reports -1 and has no pattern to compare.
    if (shown.shownId() < 0) continue;
    engine::Material& face = material(shown, "Background", 1);
    SCOPED_TRACE(shown.shownId());
    EXPECT_TRUE(face.IsKeywordEnabled("_CHANNELMASK"));
    // The pattern in use must show the colour just chosen, since that is what the design wears;
    // the others show their own first colour.
    const engine::Color expected = shown.shownId() == inUse ? chosen : shown.pattern->color1->color;
    EXPECT_EQ(face.GetColor("_Color1"), expected);
  }

  strip().RefreshPictursOnThumbs();
  const auto* button = engine_.scenes().Find("Canvas/EditMaterialDress/Holder/ButtonsHolder/Pattern/ImageMask/Image");
  const auto& sprite = button->GetComponent<engine::UiImage>()->sprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(button->GetComponent<engine::UiImage>()->color(), engine::Color(1)) << "no icon tint over the preview";
  const std::uint8_t* pixel = sprite->texture().image().At(10, 10);
  // Bytes are scaled to 0 to 1, and the tolerance of one and a half byte steps absorbs rounding:
  // 0.5 is 127.5 steps, so a stored 127 or 128 passes.
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c] / 255.0, chosen[c], 1.5 / 255) << "channel " << c;
}

TEST_F(StripContentTest, TheDumpShowsThePartHighlightWhileItHoldsRefreshesBack) {
  OpenStrip("DressBottoms");  // choosing a dress part starts its highlight
  EXPECT_EQ(engine::DumpState(engine_)["animateMaterial"], true);
  // 240 frames at 60 a second are four seconds, enough for the highlight to end by itself. It was
  // still running after the 40 frames of OpenStrip.
  Frames(4 * 60);
  EXPECT_EQ(engine::DumpState(engine_)["animateMaterial"], false);
}

TEST_F(StripContentTest, ComingBackToThePartInCloseUpStartsNoHighlightThatHoldsTheNextChoice) {
  OpenStrip("DressBottoms");
  Frames(4 * 60);
  OpenStrip("Pattern");  // a material slot of the same part, as the material menu shows it
  OpenStrip("DressBottoms");  // the way back from the material menu
  EXPECT_EQ(engine::DumpState(engine_)["animateMaterial"], false);
  // Calls the strip directly, because OpenStrip would clear the flag first and so hide a highlight
  // that holds the choice back.
  strip().RefreshScroll("Ribbons");
  EXPECT_EQ(GlobalVariables::partToRefresh, "Ribbons");
  EXPECT_EQ(GlobalVariables::typeOfAccessories, "Ribbons");
}

// A wrap clears a card twice (the number setter, then the Set operation); whatever the card
// showed, one clear must leave nothing of it, and a second finds nothing more to drop.
TEST_F(StripContentTest, AClearedCardHoldsNoEntryNoTexturesAndNoThumbnail) {
  engine::Resources& resources = engine_.resources();
  // Covers the different kinds of entry a card can show: a dress part, an accessory, a pattern, a
  // fabric and a colour.
  for (const char* type : {"DressTops", "Ribbons", "Pattern", "Detail", "GreenColor"}) {
    OpenStrip(type);
    ScrollItem& shown = card(0);
    shown.ClearScrollItem();
    // The baseline is taken with this card empty, so whatever the refill adds to the cache must be
    // gone again after the clear.
    const std::size_t cachedWhenClear = resources.cachedCount();
    shown.MyCurrentCardNum = 2;
    ASSERT_NE(shown.shownId(), -1) << type;
    // The second pass catches a clear that drops too much: a count below the baseline would mean
    // that textures this card does not hold were released.
    for (int pass = 1; pass <= 2; ++pass) {
      shown.ClearScrollItem();
      EXPECT_EQ(resources.cachedCount(), cachedWhenClear) << type << " pass " << pass;
      EXPECT_FALSE(shown.dressTop || shown.ribbon || shown.dressMaterial || shown.greenColor) << type;
      // The card's pattern object is read even after a clear, so it must outlast it; only its mask
      // has to be gone.
      EXPECT_FALSE(shown.pattern->channelMap) << type;
      const auto& face = *shown.gameObject().Find("Background")->GetComponent<engine::Renderer>()->materials()[1];
      EXPECT_FALSE(face.mainTexture() || face.GetTexture("_BumpMap")) << type;
      EXPECT_FALSE(shown.gameObject().Find("ModelHolder/Model")->GetComponent<engine::MeshRenderer>()->sharedMesh()) << type;
    }
  }
  // A saved design reaches the card through SetSaveItem instead of a number, so clearing it needs
  // a check of its own.
  SaveItem design;
  design.indexName = 3;
  card(0).SetSaveItem(design);
  card(0).ClearScrollItem();
  EXPECT_FALSE(card(0).saveItem) << "a held design counts as shown";
}

}  // namespace
}  // namespace game::testing
