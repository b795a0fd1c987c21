// The privacy panel: filled from the "privacy_policy" resource (its "string" elements by
// name, in document order) and hidden until enabled; a missing, malformed or unnamed
// resource leaves it empty and hidden. In the real scene the settings menu's button shows
// it with the policy the game ships, and its close button hides it again.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "game/bridge/PrivacyPolicyLoader.h"
#include "game/menus/Input.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/Engine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/NullDevice.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/game/GameFixture.h"
#include "tests/platform/core/EngineFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Covers the reading rules in one text: the account name and the body join into one text, a
// repeated link replaces the earlier one, a link is read from inside its anchor, and CDATA keeps
// its bold tags as text. Names the panel does not use and elements nested below a group are passed
// over.
constexpr const char* kFullPolicy = R"(<?xml version="1.0" encoding="utf-8"?>
<resources>
  <string name="name_of_account">Atelier. </string>
  <string name="privacy_policy_link_text"><a href="https://first.example">https://first.example</a></string>
  <string name="privacy_policy_body_text"><![CDATA[<b>Kept</b> on this device.]]></string>
  <string name="privacy_policy_link_text"><a href="https://second.example">https://second.example</a></string>
  <string name="email">help@example.org</string>
  <string name="app_name">ignored</string>
  <group><string name="email">nested, ignored</string></group>
</resources>
)";

/// Frames until the panel's loading routine has ended: the resource loads on another
/// thread, so this waits for it in real time (at most a few seconds).
void PlayUntilLoaded(engine::Engine& engine, const PrivacyPolicyLoader& loader) {
  // Uses the steady clock, so a change of the system time cannot shorten or stretch the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Runs a frame before the first check, because before any frame the count can be zero simply
  // because loading has not begun.
  do {
    engine.Frame(1.0f / 60);
    // Leaves the loading thread time to work; without it the loop would spin through frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (engine.routines().RunningCount(loader) > 0 && std::chrono::steady_clock::now() < deadline);
  ASSERT_EQ(engine.routines().RunningCount(loader), 0u) << "the privacy policy did not load";
}

// A resource and the three texts expected from it. An empty body also stands for a failed reading,
// which the rich text check relies on.
struct PolicyCase {
  const char* name;
  std::optional<std::string> resource;  // nullopt: no file at all
  const char* body;
  const char* link;
  const char* email;
};

class PrivacyPolicyLoaderTest : public ::testing::TestWithParam<PolicyCase> {
 protected:
  // The process number and the case name make the folder unique, so test processes running side by
  // side do not overwrite each other's resource.
  PrivacyPolicyLoaderTest()
      : resources_(fs::temp_directory_path() / ("atelier-privacy-" + std::to_string(::getpid()) + "-" + GetParam().name)) {
    fs::remove_all(resources_);
    fs::create_directories(resources_);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the engine is created.
    if (GetParam().resource) std::ofstream(resources_ / "privacy_policy.xml") << *GetParam().resource;
    engine::EngineOptions options = engine::testing::EngineFixture::Options();
    options.resourcesDir = resources_;
    engine_ = std::make_unique<engine::Engine>(options);
  }
  ~PrivacyPolicyLoaderTest() override {
    // The engine goes first, so that it no longer uses the folder when it is deleted.
    engine_.reset();
    fs::remove_all(resources_);
  }

  // Objects are created at the top of the scene and then moved under their parent.
  engine::GameObject& AddChild(engine::GameObject& parent, const char* name) {
    engine::GameObject& child = engine_->scenes().persistentScene().CreateObject(name);
    child.SetParent(&parent);
    return child;
  }
  engine::Text* AddText(engine::GameObject& parent, const char* name) {
    return AddChild(parent, name).AddComponent<engine::Text>();
  }

  fs::path resources_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_P(PrivacyPolicyLoaderTest, FillsThePanelFromTheResourceAndKeepsItHiddenUntilEnabled) {
  engine::Scene& scene = engine_->scenes().persistentScene();
  engine::GameObject& panel = scene.CreateObject("PrivacyPolicy");
  auto* group = panel.AddComponent<engine::CanvasGroup>();
  auto* loader = panel.AddComponent<PrivacyPolicyLoader>();
  // The panel's references are filled by hand, as a scene would do it, and before the first frame,
  // so the loading routine finds them set.
  loader->privacyPanel = group;
  loader->privacyPolicyTitleText = AddText(panel, "Title");
  loader->privacyPolicyText = AddText(panel, "Body");
  loader->privacyPolicyLink = AddText(panel, "Link");
  loader->privacyPolicyEmail = AddText(panel, "Email");
  loader->contentHolder = &AddChild(panel, "Content");
  // Switched off first, so the check below can tell whether the loader switched it on.
  loader->privacyPolicyText->SetRichText(false);
  PlayUntilLoaded(*engine_, *loader);

  const PolicyCase& c = GetParam();
  // The title is expected in every case, even when the resource is missing or broken.
  EXPECT_EQ(loader->privacyPolicyTitleText->text(), "Privacy Policy");
  EXPECT_EQ(loader->textPrivacyPolicy, c.body);
  EXPECT_EQ(loader->linkPrivacyPolicy, c.link);
  EXPECT_EQ(loader->emailPrivacyPolicy, c.email);
  EXPECT_EQ(loader->privacyPolicyText->text(), c.body);
  EXPECT_EQ(loader->privacyPolicyLink->text(), c.link);
  EXPECT_EQ(loader->privacyPolicyEmail->text(), c.email);
  EXPECT_EQ(loader->privacyPolicyText->richText(), *c.body != '\0') << "rich text is switched on with the texts";
  EXPECT_TRUE(loader->contentHolder->activeSelf());
  // Hidden means transparent and closed to input, not inactive: the content holder is already
  // active at this point.
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_FALSE(group->blocksRaycasts());
  EXPECT_FALSE(group->interactable());

  loader->EnablePanel();
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_TRUE(group->interactable());
  loader->DisablePanel();
  EXPECT_EQ(group->alpha(), 0);
}

// In the full case the body is "Atelier. " followed by "<b>Kept</b> on this device.", which is why
// the account name ends in a space. In the malformed case an email comes before the wrong closing
// tag, yet it must not appear either.
INSTANTIATE_TEST_SUITE_P(
    Resources, PrivacyPolicyLoaderTest,
    ::testing::Values(
        // Body parts are appended in document order; the last link replaces the first.
        PolicyCase{"Full", std::string(kFullPolicy), "Atelier. <b>Kept</b> on this device.", "https://second.example",
                   "help@example.org"},
        PolicyCase{"Missing", std::nullopt, "", "", ""},
        PolicyCase{"Malformed", std::string("<resources><string name=\"email\">a@b</resources>"), "", "", ""},
        PolicyCase{"NotXml", std::string("privacy: none"), "", "", ""},
        // An element without a name fails the whole reading: the entries before it stay out too.
        PolicyCase{"Unnamed",
                   std::string("<resources><string name=\"email\">a@b</string><string>who?</string></resources>"), "",
                   "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrivacyPanelSceneTest, TheSettingsButtonShowsTheShippedPolicyAndCloseHidesIt) {
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
  // These options include a data folder for this test, which is deleted at the end.
  engine::EngineOptions options = testing::RealSceneOptions("privacy");
  {
    engine::Engine engine(options);
    engine::NullDevice device;
    auto services = app::SetUpEngine(engine, device);
    ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
    auto frames = [&](int count) {
      for (int i = 0; i < count; ++i) engine.Frame(1.0f / 60);
    };
    // Presses the button directly, without a pointer, so it first makes sure the button is active
    // and a user could reach it. A failed ASSERT leaves only this lambda, not the test.
    auto click = [&](const std::string& path) {
      engine::GameObject* object = engine.scenes().Find(path);
      ASSERT_NE(object, nullptr) << path;
      ASSERT_TRUE(object->activeInHierarchy()) << path;
      object->GetComponent<engine::Button>()->Click();
    };
    // One frame lets the loaded scene's components start before the loader is looked up.
    frames(1);
    PrivacyPolicyLoader* loader = PrivacyPolicyLoader::instance;
    ASSERT_NE(loader, nullptr);
    PlayUntilLoaded(engine, *loader);
    EXPECT_EQ(loader->privacyPanel->alpha(), 0);
    EXPECT_EQ(loader->linkPrivacyPolicy, "https://atelier.example.org/privacy");
    EXPECT_EQ(loader->emailPrivacyPolicy, "privacy@atelier.example.org");
    EXPECT_NE(loader->privacyPolicyText->text().find("Nothing."), std::string::npos);

    click("Canvas/MainMenu/Buttons/SettingsBtn");
    // Half a second of frames for the settings menu to open; the next click requires its button to
    // be active.
    frames(30);
    click("Canvas/GameSettings/SettingPanel/PrivacyPolicy");
    EXPECT_EQ(loader->privacyPanel->alpha(), 1);
    EXPECT_TRUE(loader->privacyPanel->interactable());
    click("Canvas/PrivacyPolicy/Panel/Close");
    EXPECT_EQ(loader->privacyPanel->alpha(), 0);
    EXPECT_FALSE(loader->privacyPanel->blocksRaycasts());
  }
  // The static pointer must be cleared when the scene is destroyed, or later tests would find a
  // loader that no longer exists.
  EXPECT_EQ(PrivacyPolicyLoader::instance, nullptr);
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
  // Done last, when the engine that used the folder is gone.
  std::filesystem::remove_all(*options.dataDir);
}

}  // namespace
}  // namespace game
