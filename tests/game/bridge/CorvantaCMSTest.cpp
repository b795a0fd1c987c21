// The ads and content bridge: each incoming message's effect on the status line and the
// two flags (a table, with malformed messages that change nothing and log one line), the
// server time's exact format, the value answers, the outgoing calls with their status
// lines, the iPhone bindings, and the one bridge surviving the load of the main scene.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "game/bridge/BridgeComponents.h"
#include "game/bridge/CorvantaBindings.h"
#include "game/bridge/CorvantaCMS.h"
#include "game/bridge/MessageFields.h"
#include "game/menus/Input.h"
#include "game/model/GlobalVariables.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/NullDevice.h"
#include "platform/ui/EventSystem.h"
#include "tests/game/RecordingHost.h"
#include "tests/platform/core/EngineFixture.h"

namespace game {
namespace {

// No message produces this text, so finding it afterwards means the status line was left alone.
constexpr const char* kBefore = "status before";

// Gives each test a fresh bridge on a recording host and captures every log line. The ready flags
// and the input state are static, so the destructor puts them back for the next test.
class CorvantaCMSTest : public ::testing::Test, protected engine::testing::EngineFixture {
 protected:
  CorvantaCMSTest() {
    auto recording = std::make_unique<testing::RecordingHost>();
    // The engine takes ownership of the host in the next step; this plain pointer stays usable for
    // as long as the engine keeps that host.
    host = recording.get();
    engine().SetHost(std::move(recording));
    // Receive() finds the bridge's methods by name in this registry.
    RegisterBridgeComponents(engine().registry());
    // Deliberately not named like the bridge, so that the name test shows the bridge renaming its
    // own object.
    cms = scene().CreateObject("AdsLayer").AddComponent<CorvantaCMS>();
    // Installed last, so lines written while the bridge was being created are not captured. The
    // previous sink is kept for the destructor.
    previousSink_ = engine::SetLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  }
  ~CorvantaCMSTest() override {
    // The installed sink writes into this fixture's log. It must be gone before the members are
    // destroyed, or a line logged while the engine shuts down would go to a dead object.
    engine::SetLogSink(previousSink_);
    CorvantaCMS::cmsReady = CorvantaCMS::bannerReady = false;
    Input::ResetState();
  }

  /// Starts a row from a known state.
  void Reset(bool ready = false) {
    // Sets both flags to the same value: false to see a message switch one on, true to see a
    // message switch one off or leave both alone.
    cms->statusText = kBefore;
    CorvantaCMS::cmsReady = CorvantaCMS::bannerReady = ready;
    log.clear();
  }
  // Looks for the text anywhere in a line, so anything the logger puts around it does not matter.
  long LinesWith(const std::string& text) const {
    return std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  /// Sends a message as the native layer does: by method name, with one text.
  void Receive(const std::string& method, const std::string& message) {
    const engine::ComponentAction* action = engine().registry().FindAction(CorvantaCMS::kTypeName, method);
    // A failed ASSERT leaves only this function, not the calling test, so the caller's checks
    // still run after an unknown method name.
    ASSERT_NE(action, nullptr) << method;
    (*action)(*cms, engine::ActionArgument(message));
  }

  testing::RecordingHost* host = nullptr;
  CorvantaCMS* cms = nullptr;
  std::vector<std::string> log;

 private:
  engine::LogSink previousSink_;
};

TEST_F(CorvantaCMSTest, TheBridgeNamesItsObjectForTheNativeLayer) {
  EXPECT_EQ(cms->gameObject().name(), "CorvantaCMS");
  EXPECT_EQ(CorvantaCMS::Instance(), cms);
}

// One message with the state expected after it. The two flags default to false, so a row names
// them only when they end up true.
struct IncomingRow {
  const char* method;
  const char* message;
  const char* status;  // kBefore: unchanged
  bool cmsReady = false;
  bool bannerReady = false;
  // The value both flags have before the message, passed to Reset().
  bool startReady = false;
};

TEST_F(CorvantaCMSTest, EveryIncomingMessageHasItsEffect) {
  // Rows starting from true show which flag a message owns: "false" to onCMSReady clears cmsReady
  // but leaves bannerReady on, and the unknown word "yes" leaves both. Fields are separated by #,
  // and surplus ones are dropped: "3#4#a#b" reads option 3, field 4 and value "a". An empty reward
  // keeps the bare text with its trailing space.
  const IncomingRow rows[] = {
      {"onCMSReady", "true", "CMS je inicijalizovan :)", true},
      {"onCMSReady", "false", "Doslo je do greske, CMS jos uvek nije inicijalizovan!", false, true, true},
      {"onCMSReady", "yes", kBefore, true, true, true},
      {"BannerAlert", "Ready", "Banner ready!", false, true},
      {"BannerAlert", "Unavailable", "Banner unavailable!"},
      {"BannerAlert", "Later", kBefore},
      {"VideoADAlert", "Ready", "VIDEO IS READY"},
      {"VideoADAlert", "NotReady", "Video nije dostupan"},
      {"VideoADAlert", "Started", "VIDEO AD STARTED"},
      {"VideoADAlert", "Ended", "VIDEO AD ENDED"},
      {"VideoADAlert", "Reward", "Dobio si nagradu od XXX coin-a"},
      {"VideoADAlert", "Paused", kBefore},
      {"RewardFinished", "25", "Reward finnished Nagrade : 25"},
      {"RewardFinished", "", "Reward finnished "},
      {"isActionLoadedResult", "Exit#Ready", "Action sa imenom: Exit je dostupan"},
      {"isActionLoadedResult", "Exit#NotReady", "Action sa imenom: Exit nije dostupan"},
      {"isActionLoadedResult", "Exit#Loading", kBefore},
      {"InterstitialStatus", "7#Ready", "Interstitial sa ID-jem: 7 je dostupan"},
      {"InterstitialStatus", "7#NotReady", "Interstitial sa ID-jem: 7 nije dostupan"},
      {"CurrentTime", "25.12.2026 21:05:09", "Trenutno vreme na serveru je: 25.12.2026 21:05:09"},
      {"ValueFromServer", "3#4#blue", "Procitana vrednost za option:3 i field:4 sa servera je: blue"},
      {"ValueFromServer", "3#4#a#b", "Procitana vrednost za option:3 i field:4 sa servera je: a"},
      {"NativeAdsResults", "12", kBefore},
  };
  for (const IncomingRow& row : rows) {
    SCOPED_TRACE(std::string(row.method) + "(\"" + row.message + "\")");
    Reset(row.startReady);
    Receive(row.method, row.message);
    EXPECT_EQ(cms->statusText, row.status);
    EXPECT_EQ(CorvantaCMS::cmsReady, row.cmsReady);
    EXPECT_EQ(CorvantaCMS::bannerReady, row.bannerReady);
    // Every other method in the table logs the status line once, even when the message did not
    // change it: after "Later" the log holds the old text.
    const bool logsStatus = std::string(row.method) != "NativeAdsResults";
    EXPECT_EQ(LinesWith(row.status), logsStatus ? 1 : 0);
  }
}

TEST_F(CorvantaCMSTest, AMessageWithTooFewFieldsChangesNothingAndLogsOneLine) {
  const std::pair<const char*, const char*> rows[] = {
      {"isActionLoadedResult", "Exit"}, {"InterstitialStatus", ""},  {"ValueFromServer", "3#4"},
      {"ReturnedValueFromServer", "v#10"}, {"CurrentTime", "yesterday"}, {"CurrentTime", ""},
  };
  for (const auto& [method, message] : rows) {
    SCOPED_TRACE(std::string(method) + "(\"" + message + "\")");
    // Starts with both flags on, so a handler that cleared one before noticing the missing field
    // would be caught.
    Reset(true);
    Receive(method, message);
    EXPECT_EQ(cms->statusText, kBefore);
    EXPECT_TRUE(CorvantaCMS::cmsReady && CorvantaCMS::bannerReady);
    // Stops the test if the count is wrong, because the next line indexes the first entry.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("not handled"), std::string::npos) << log[0];
  }
}

// Each rejected text breaks one rule: a day that does not exist (29 February in 2023, 31 April), a
// value out of range (hour 24, minute 60, day 00), other separators, missing seconds, a missing
// leading zero, or a space at either end. "+5.12.2026 21:05:09" has the right length, but a sign
// in place of a digit is refused.
TEST(ServerTimeTest, OnlyTheExactFormatWithARealDateParses) {
  const std::pair<const char*, bool> cases[] = {
      {"25.12.2026 21:05:09", true},  {"29.02.2024 23:59:59", true},  {"01.01.0001 00:00:00", true},
      {"29.02.2023 10:00:00", false}, {"31.04.2026 10:00:00", false}, {"32.01.2026 00:00:00", false},
      {"25.13.2026 00:00:00", false}, {"25.12.2026 24:00:00", false}, {"25.12.2026 21:60:00", false},
      {"2026-12-25 21:05:09", false}, {"25.12.2026 21:05", false},    {"25.12.2026T21:05:09", false},
      {"5.12.2026 21:05:09", false},  {" 25.12.2026 21:05:09", false}, {"25.12.2026 21:05:09 ", false},
      {"+5.12.2026 21:05:09", false}, {"00.12.2026 21:05:09", false},
  };
  for (const auto& [text, parses] : cases) {
    const auto time = ParseServerTime(text);
    EXPECT_EQ(time.has_value(), parses) << text;
    // A text that parses must come back unchanged when formatted, which shows that every part was
    // read into its right place.
    if (time) {
      EXPECT_EQ(FormatServerTime(*time), text);
    }
  }
}

TEST_F(CorvantaCMSTest, ReturnedValuesAreReadForTheirOptionAndFieldOnlyAndNotLogged) {
  // The option and field must match as a pair. 10 with 83, 10 with 102 and 7 with 100 are
  // accepted, while mixing them, as in 10 with 100 or 7 with 101, changes nothing.
  const std::pair<const char*, const char*> rows[] = {
      {"v#10#83", "Procitana vrednost 1 sa servera je: v , za optionID: 10 , za fieldID: 83"},
      {"v#10#102", "Procitana vrednost 2 sa servera je: v , za optionID: 10 , za fieldID: 102"},
      {"v#7#100", "v , optionID: 7 , fieldID: 100"},
      {"v#10#100", kBefore},
      {"v#12#100", kBefore},
      {"v#12#83", kBefore},
      {"v#10#84", kBefore},
      {"v#7#101", kBefore},
  };
  for (const auto& [message, status] : rows) {
    SCOPED_TRACE(message);
    Reset();
    Receive("ReturnedValueFromServer", message);
    EXPECT_EQ(cms->statusText, status);
    // An ignored pair is silent as well: with all three fields present it is not reported as "not
    // handled".
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(CorvantaCMSTest, OutgoingCallsSetTheirStatusLineAndReachTheHost) {
  // The bridge remembers these two numbers, and GetValueFromServer() without arguments sends them
  // as "10" and "83".
  cms->SetOptionID(10);
  cms->SetFieldID(83);
  // One outgoing call with the status line, the host method and the arguments it must produce.
  // Numbers reach the host as text, so 4 is expected as "4".
  struct Row {
    std::function<void()> call;
    const char* status;
    const char* method;  // "" for StartAction
    std::vector<std::string> arguments;
    // False only for ShowBanner with a number, which sets its status line without logging it.
    bool logged = true;
  };
  // The calls are stored as functions and run only in the loop, after the state and the recorder
  // have been cleared for that row.
  const Row rows[] = {
      {[&] { cms->GetNativeID(); }, "GetNativeID", "getNativeId", {}},
      {[&] { cms->ShowBanner("Menu"); }, "Kliknut je ShowBanner", "showBanner", {"Menu"}},
      {[&] { cms->ShowBanner(3); }, "Kliknut je ShowBanner", "showBanner", {}, false},
      {[&] { cms->HideBanner(); }, "Kliknut je HideBanner", "hideBanner", {}},
      {[&] { cms->GetCurrentTimeFromServer(); }, "Kliknuto je GetCurrentTimeFromServer", "getCurrentTimeFromServer", {}},
      {[&] { cms->IsActionLoaded("Exit"); }, "Kliknut je isActionLoaded za ID Exit", "isActionLoaded", {"Exit"}},
      {[&] { cms->GetValueFromServer("colors", "pink"); },
       "Kliknut je GetValueFromServer sa optionName-om: : colors valueName-om: pink", "getValue", {"colors", "pink"}},
      {[&] { cms->IsVideoReady(4); }, "Kliknut je isVideoReady za ID 4", "isVideoReady", {"4"}},
      {[&] { cms->IsInterstitialReady(5); }, "Kliknut je IsInterstitialReady za ID 5", "IsInterstitialReady", {"5"}},
      {[&] { cms->GetValueFromServerWithValues(7, 9); },
       "Kliknut je GetValueFromServer sa optionID-jem: 10 , i fieldID-jem: 83", "getValueFromServer", {"7", "9"}},
      {[&] { cms->GetValueFromServer(); }, "Kliknut je GetValueFromServer sa optionID-jem: 10 , i fieldID-jem: 83",
       "getValueFromServer", {"10", "83"}},
      {[&] { cms->ShowCorvantaCMSInterstial(6); }, "Kliknut je ShowInterstial/VideoAd sa ID-jem: 6",
       "ShowCorvantaCMSInterstitial", {"6"}},
      {[&] { cms->StartCMSAction("Exit"); }, "Kliknut je StartCMSAction za Exit", "", {"Exit"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.status);
    Reset();
    // The recorder keeps everything it has received; without clearing it, the check for exactly
    // one call would fail from the second row on.
    host->calls.clear();
    host->actions.clear();
    row.call();
    EXPECT_EQ(cms->statusText, row.status);
    EXPECT_EQ(LinesWith(row.status), row.logged ? 1 : 0);
    // StartCMSAction reaches the host through its separate action list and not as a named method
    // call, so its row is checked there.
    if (std::string(row.method).empty()) {
      EXPECT_EQ(host->actions, row.arguments);
      EXPECT_TRUE(host->calls.empty());
    } else {
      ASSERT_EQ(host->calls.size(), 1u);
      EXPECT_EQ(host->calls[0].method, row.method);
      EXPECT_EQ(host->calls[0].arguments, row.arguments);
    }
  }
  // Kept out of the table because each row there expects one host call or action, and this call
  // makes none and leaves the status line as it was.
  Reset();
  host->calls.clear();
  cms->ShowVideoAd(1);
  EXPECT_EQ(cms->statusText, kBefore);
  EXPECT_TRUE(host->calls.empty());
}

TEST_F(CorvantaCMSTest, UserInteractionSwitchesOffAndBackOnThroughTheInputLayer) {
  auto* events = scene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
  // The event system must have become the current one before the messages arrive; the next check
  // makes sure of that.
  Frames(1);
  ASSERT_EQ(engine::EventSystem::current(), events);
  // These methods need no text, but Receive() passes one to each method, so an empty one is sent.
  Receive("TurnOffUserInteraction", "");
  EXPECT_FALSE(events->enabled());
  // The override flag is the opposite of the event system's state: on while interaction is off,
  // and cleared when it returns.
  EXPECT_TRUE(Input::overRideNeeded);
  Receive("TurnOnUserInteraction", "");
  EXPECT_TRUE(events->enabled());
  EXPECT_FALSE(Input::overRideNeeded);
  // The log is not cleared between the two messages. Neither name contains the other, so each
  // count sees only its own line.
  EXPECT_EQ(LinesWith("TurnOffUserInteraction"), 1);
  EXPECT_EQ(LinesWith("TurnOnUserInteraction"), 1);
}

TEST_F(CorvantaCMSTest, IPhoneBindingsForwardOnlyOnAnIPhone) {
  auto& object = scene().CreateObject("Bindings");
  auto* cmsBinding = object.AddComponent<CorvantaCMSBinding>();
  auto* flurry = object.AddComponent<CorvantaFlurryBinding>();
  auto* other = object.AddComponent<CorvantaOtherMessagesBinding>();
  // The same binding is silent here and forwards after the switch below, so the device is checked
  // at each call and not once at creation.
  cmsBinding->sendMessage("signature");
  EXPECT_TRUE(host->iosMessages.empty());
  host->iPhone = true;
  cmsBinding->sendMessage("signature");
  flurry->sendMessage("event");
  other->sendMessage("note");
  ASSERT_EQ(host->iosMessages.size(), 3u);
  // Each binding has its own native function name; the order of the list is the order of the calls
  // above.
  EXPECT_EQ(host->iosMessages[0].method, "_sendMessage");
  EXPECT_EQ(host->iosMessages[1].method, "_sendMessageFlurry");
  EXPECT_EQ(host->iosMessages[2].method, "_sendMessageOther");
  EXPECT_EQ(host->iosMessages[2].arguments, std::vector<std::string>{"note"});

  // A host without the native function says which one is missing.
  struct NoFunctions : testing::RecordingHost {
    // Goes past the recorder to the base class, whose behaviour is what a host without these
    // functions has.
    void SendIosMessage(const std::string& function, const std::string& text) override {
      engine::NativeHost::SendIosMessage(function, text);
    }
  } bare;
  // The inner catch checks the text and then throws again, because EXPECT_THROW checks only the
  // type and must still see the exception.
  EXPECT_THROW(
      {
        try {
          bare.SendIosMessage("_sendMessageFlurry", "x");
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Unable to find method for p/invoke: '_sendMessageFlurry'");
          throw;
        }
      },
      std::runtime_error);
}

// The real scenes: the bridge comes with the loading scene and is still the one bridge once
// the main scene has replaced it; the main menu's back key starts its "Exit" action.
TEST(CorvantaCMSSceneTest, TheBridgeOfTheLoadingSceneSurvivesTheMainSceneLoad) {
  engine::EngineOptions options = engine::testing::EngineFixture::Options();
  options.resourcesDir = ATELIER_RESOURCES_DIR;
  options.screenWidth = 1080;
  options.screenHeight = 1920;
  // Both are static state that earlier tests in the same process may have changed; they are reset
  // again at the end.
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
  {
    // The engine lives in its own block so that the check after it can look at the static pointer
    // once everything has been destroyed.
    engine::Engine engine(options);
    engine::NullDevice device;
    auto services = app::SetUpEngine(engine, device);
    auto recording = std::make_unique<testing::RecordingHost>();
    testing::RecordingHost* host = recording.get();
    // Set after SetUpEngine, so nothing the setup does with the host can replace the recorder.
    engine.SetHost(std::move(recording));
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    CorvantaCMS* bridge = CorvantaCMS::Instance();
    ASSERT_NE(bridge, nullptr);
    // The bridge has moved out of the loading scene into the persistent one, which a scene load
    // does not unload; that is how it survives the next step.
    EXPECT_EQ(&bridge->gameObject().scene(), &engine.scenes().persistentScene());

    ASSERT_TRUE(engine.scenes().LoadSceneNow(1));
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Main");
    // The same pointer as before: the main scene's load neither replaced the bridge nor left a
    // second one in charge.
    EXPECT_EQ(CorvantaCMS::Instance(), bridge);
    CorvantaCMS::instance = nullptr;  // an empty cache searches the loaded scenes again
    EXPECT_EQ(CorvantaCMS::Instance(), bridge);
    // The object must still be found under its name, since the native layer addresses it by that
    // name.
    EXPECT_EQ(engine.scenes().Find("CorvantaCMS"), &bridge->gameObject());

    // The key press is only queued here; the next frame delivers it to the menu.
    engine.input().QueueKey(engine::kBackKey, true);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(host->actions, std::vector<std::string>{"Exit"});
    EXPECT_EQ(bridge->statusText, "Kliknut je StartCMSAction za Exit");
  }
  // The static pointer outlives the engine, so a bridge that did not clear it would leave the next
  // test with a pointer to freed memory.
  EXPECT_EQ(CorvantaCMS::instance, nullptr) << "a destroyed bridge is not kept";
  GlobalVariables::ResetToDefaults();
  Input::ResetState();
}

}  // namespace
}  // namespace game
