/*
 * Hands a share picture to the host layer and decides when the log-in alert may appear. ShareTo
 * stores the target, from which SharePost later picks the picture file and the message. The alert
 * is a coroutine steered by `stopDailyAwards`: ShowLogIn raises the flag while HoldsLoginPrompt
 * objects, and a delayed SetStopDailyRewords lowers it. Start looks up the menu controller;
 * without one, sharing still works but its result goes only to the log.
 */
#include "game/gallery/FacebookManager.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/dress/MaterialMenager.h"
#include "game/gallery/ShareCapture.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuMenager.h"
#include "game/menus/MenuNames.h"
#include "game/menus/MessageIds.h"
#include "game/menus/links/MessageListLink.h"
#include "game/model/EngineAccess.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/native/NativeHost.h"
#include "platform/storage/PersistentData.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr const char* kInstagram = "ShareToInstagram";
constexpr const char* kFacebook = "ShareToFacebook";
constexpr const char* kInputField = "Canvas/TextShare/Holder/InputField";
constexpr const char* kPlaceholder = "Canvas/TextShare/Holder/InputField/Placeholder";
constexpr float kReleaseDelay = 0.2f;

// The message cannot be read or cleared without this field, so its absence throws, whereas ShareTo
// passes over a missing placeholder text.
engine::InputField& MessageField() {
  auto* field = RequireSceneObject(kInputField).GetComponent<engine::InputField>();
  if (!field) throw std::runtime_error(std::string("\"") + kInputField + "\" has no InputField");
  return *field;
}

// The byte size and the pixel size of a written share picture (its PNG header), or null.
nlohmann::json ShareFileState(const engine::PersistentData& data, const char* file) {
  const auto path = data.Resolve(file);
  std::error_code code;
  if (!path || !std::filesystem::is_regular_file(*path, code)) return nullptr;
  std::ifstream in(*path, std::ios::binary);
  // Zero-filled, so a file shorter than the header reports zeros for what could not be read.
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // PNG stores numbers with the highest byte first. Width and height follow the 8-byte signature
  // and the 8 bytes of chunk length and type, hence offsets 16 and 20. The bytes 0, 0, 4, 0 read
  // as 1024.
  auto be32 = [&header](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  return {{"bytes", std::filesystem::file_size(*path, code)}, {"width", be32(16)}, {"height", be32(20)}};
}

}  // namespace

void FacebookManager::Configure(const engine::ComponentSettings& settings) {
  isInit = settings.GetBool("isInit", isInit);
}

void FacebookManager::Start() {
  menuManagerScript = FindController<MenuMenager>();
  languageManagerSrpit = FindController<MessageListLink>();
}

void FacebookManager::ShareTo(const std::string& type) {
  shareTo = type;
  // The square picture goes out without a message, so there is nothing to type and it is shared at
  // once. Other targets get an emptied field, so text from an earlier share does not reappear.
  if (type == kInstagram) {
    SharePost();
    return;
  }
  if (auto* placeholder = RequireSceneObject(kPlaceholder).GetComponent<engine::Text>()) {
    placeholder->SetText("...");
  }
  MessageField().SetText("");
}

void FacebookManager::SharePost() {
  // Comes before the target is checked, so the menu also closes for the target that hands nothing
  // over.
  if (menuManagerScript) menuManagerScript->BackToLastMenu();
  if (shareTo == kFacebook) return;
  engine::LogInfo("ShareTo: {}", shareTo);
  const bool square = shareTo == kInstagram;
  const std::string message = square ? std::string() : MessageField().text();
  // Only a path is built here; the picture must already have been written to the data folder.
  const std::filesystem::path picture = engine().data().folder() / (square ? kSquareShareFile : kFullShareFile);
  const engine::ShareResult result = engine().host().Share(shareTo, picture, message);
  if (!result.shared) engine::LogError("{} failed: {}", shareTo, result.error);
  if (!menuManagerScript) return;
  if (result.shared) {
    menuManagerScript->ShowMessageOnPopup(messages::kPictureSaved, result.folder.string());
  } else {
    menuManagerScript->ShowMessageOnPopup(messages::kShareFailed);
  }
}

void FacebookManager::ShowFacebookLoginMessage() { StartCoroutine(ShowLogIn(), "ShowLogIn"); }

// True while one of the listed menus is open or surfaces still wait for textures. With no current
// menu the name is empty, and only the texture queue decides.
bool FacebookManager::HoldsLoginPrompt() const {
  using namespace menus;
  const Menu* current = menuManagerScript ? menuManagerScript->CurrentMenu : nullptr;
  const std::string name = current ? current->gameObject().name() : std::string();
  if (IsOneOf(name, {kGameSettings, kLoad, kTextShare, kAlert, kSharePicture, kMainMenu})) return true;
  const auto* textures = FindController<MaterialMenager>();
  return textures && !textures->listForGenerateTextures.empty();
}

// Checks the flag once a frame. It starts out true, so the alert waits at least until a delayed
// SetStopDailyRewords has cleared it; the pass that finds it cleared shows the alert and ends the
// routine.
engine::Routine FacebookManager::ShowLogIn() {
  for (;;) {
    if (!stopDailyAwards) {
      if (menuManagerScript) menuManagerScript->ShowAlert(messages::kLoginPrompt);
      co_return;
    }
    if (HoldsLoginPrompt()) {
      stopDailyAwards = true;
    } else {
      // The method is called by its name, so this string has to follow any renaming.
      Invoke("SetStopDailyRewords", kReleaseDelay);
    }
    // Gives control back to the engine; without it the loop would never leave the frame.
    co_await engine::EndOfFrame{};
  }
}

void FacebookManager::SetStopDailyRewords() { stopDailyAwards = false; }

void FacebookManager::SetLogedIn() {
  if (menuManagerScript) menuManagerScript->ShowMessageOnPopup(messages::kLoginDone);
}

// Before `isInit` is set, the request is only noted in `callLogin`.
void FacebookManager::AutoLogin() {
  if (isInit) {
    UserLogin();
  } else {
    callLogin = true;
  }
}

void FacebookManager::UserLogin() { engine::LogInfo("social log-in is not available in this version"); }

// The name is taken by value because the routine goes on after the caller's string may be gone.
// "ShowLogIn" is the one routine it can start; other names are logged after the wait.
engine::Routine FacebookManager::WaitAndForSecends(float numOfSeconds, std::string nameOfCorutine) {
  co_await engine::WaitForSeconds{numOfSeconds};
  if (nameOfCorutine == "ShowLogIn") {
    StartCoroutine(ShowLogIn(), nameOfCorutine);
  } else {
    engine::LogWarning("FacebookManager has no routine \"{}\"", nameOfCorutine);
  }
}

void FacebookManager::DumpState(nlohmann::json& dump) const {
  const engine::PersistentData& data = engine().data();
  dump["shareTo"] = shareTo;
  // Each entry is null until its picture exists.
  dump["shareFiles"] = {{kSquareShareFile, ShareFileState(data, kSquareShareFile)},
                        {kFullShareFile, ShareFileState(data, kFullShareFile)}};
  dump["stopDailyAwards"] = stopDailyAwards;
  dump["callLogin"] = callLogin;
}

}  // namespace game
