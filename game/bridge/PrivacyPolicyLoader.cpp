/*
 * Loads the privacy texts from an XML resource and shows them in a panel that starts hidden. Awake
 * settles which copy is the instance and resolves the scene paths stored by Configure; Start then
 * hides the panel and launches LoadPrivacy, which waits for the resource without blocking frames
 * and fills the text fields. The link and email actions share Open and use whatever has been
 * loaded by then. Missing scene objects are tolerated, as each use checks its reference.
 */
#include "game/bridge/PrivacyPolicyLoader.h"

#include <chrono>
#include <future>
#include <stdexcept>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "game/menus/MenuMenager.h"
#include "game/model/EngineAccess.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/native/NativeHost.h"
#include "platform/storage/Resources.h"
#include "platform/storage/TextAsset.h"
#include "platform/storage/XmlFile.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

constexpr const char* kResource = "privacy_policy";

struct PolicyTexts {
  std::string body, link, email;
};

// The texts of the resource's "string" elements; throws on an element without a name.
PolicyTexts ReadPolicy(const pugi::xml_node& root) {
  PolicyTexts texts;
  for (const pugi::xml_node& entry : root.children("string")) {
    const pugi::xml_attribute name = entry.attribute("name");
    if (!name) throw std::runtime_error("a \"string\" element has no name");
    const std::string key = name.value();
    // The link comes from the nested "a" element and a later entry replaces it, while body and
    // email pieces are joined in document order.
    if (key == "privacy_policy_link_text") texts.link = entry.child("a").text().get();
    if (key == "name_of_account" || key == "privacy_policy_body_text") texts.body += entry.text().get();
    if (key == "email") texts.email += entry.text().get();
  }
  return texts;
}

// Gives null both when the path finds no object and when the object lacks the component.
template <class T>
T* ComponentAt(engine::Engine& engine, const std::string& path) {
  engine::GameObject* object = engine.scenes().Find(path);
  return object ? object->GetComponent<T>() : nullptr;
}

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

void PrivacyPolicyLoader::Configure(const engine::ComponentSettings& settings) {
  panelPath_ = settings.GetString("privacyPanel");
  titlePath_ = settings.GetString("privacyPolicyTitleText");
  bodyPath_ = settings.GetString("privacyPolicyText");
  linkPath_ = settings.GetString("privacyPolicyLink");
  emailPath_ = settings.GetString("privacyPolicyEmail");
  holderPath_ = settings.GetString("contentHolder");
}

void PrivacyPolicyLoader::Awake() {
  // The first copy to wake stays; a later one destroys its whole game object, not just this
  // component.
  if (instance && instance != this) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  instance = this;
  TakeReferences();
}

void PrivacyPolicyLoader::TakeReferences() {
  // References without a path in the scene settings stay as they were set.
  engine::Engine& e = engine();
  auto take = [&e]<class T>(engine::ObjectRef<T>& field, const std::string& path) {
    // A path that finds nothing sets the reference to null, replacing an earlier value.
    if (!path.empty()) field = ComponentAt<T>(e, path);
  };
  take(privacyPanel, panelPath_);
  take(privacyPolicyTitleText, titlePath_);
  take(privacyPolicyText, bodyPath_);
  take(privacyPolicyLink, linkPath_);
  take(privacyPolicyEmail, emailPath_);
  // The holder is a game object and not a component, so it is looked up directly.
  if (!holderPath_.empty()) contentHolder = e.scenes().Find(holderPath_);
}

void PrivacyPolicyLoader::Start() {
  // Keeps a copy rejected by Awake from loading the texts, should its Start still run.
  if (instance != this) return;
  DisablePanel();
  SetText(privacyPolicyTitleText, "Privacy Policy");
  StartCoroutine(LoadPrivacy(), "LoadPrivacy");
}

void PrivacyPolicyLoader::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PrivacyPolicyLoader::DisablePanel() {
  if (!privacyPanel) return;
  // Alpha alone would leave an invisible panel catching touches, so raycasts and interaction are
  // switched off with it. The object stays active.
  privacyPanel->SetAlpha(0);
  privacyPanel->SetBlocksRaycasts(false);
  privacyPanel->SetInteractable(false);
}

void PrivacyPolicyLoader::EnablePanel() {
  if (!privacyPanel) return;
  privacyPanel->SetAlpha(1);
  privacyPanel->SetBlocksRaycasts(true);
  privacyPanel->SetInteractable(true);
}

void PrivacyPolicyLoader::GoToSitePrivacyPolicy() { Open(linkPrivacyPolicy); }

void PrivacyPolicyLoader::GoToEmail() { Open("mailto:" + emailPrivacyPolicy); }

void PrivacyPolicyLoader::Open(const std::string& address) {
  // The menu controller takes the address when there is one. The host is the fallback, and a
  // failure there is logged.
  if (auto* menus = FindController<MenuMenager>()) {
    menus->OpenLink(address);
    return;
  }
  std::string error;
  if (!engine().host().OpenUrl(address, &error)) engine::LogWarning("cannot open {}: {}", address, error);
}

engine::Routine PrivacyPolicyLoader::LoadPrivacy() {
  engine::Resources& resources = engine().resources();
  // The load runs on another thread and is polled once a frame. A future from std::async waits in
  // its destructor, so dropping the routine early still waits for the load to end.
  std::future<std::shared_ptr<engine::TextAsset>> loading =
      std::async(std::launch::async, [&resources] { return resources.Load<engine::TextAsset>(kResource); });
  while (loading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await engine::NextFrame{};
  const std::shared_ptr<engine::TextAsset> asset = loading.get();
  if (!asset) {
    engine::LogWarning("no \"{}\" text resource: the privacy panel stays empty", kResource);
    co_return;
  }
  std::string error;
  const auto document = engine::ParseXml(asset->text, kResource, &error);
  if (!document) {
    engine::LogWarning("the privacy panel stays empty: {}", error);
    co_return;
  }
  // ReadPolicy may throw, and it runs before any member is changed, so a malformed resource leaves
  // the stored texts as they were.
  PolicyTexts texts = ReadPolicy(document->document_element());
  linkPrivacyPolicy = std::move(texts.link);
  // Body and email are appended to what the members already hold, whereas the link is replaced.
  textPrivacyPolicy += texts.body;
  emailPrivacyPolicy += texts.email;
  SetText(privacyPolicyLink, linkPrivacyPolicy);
  if (privacyPolicyText) privacyPolicyText->SetRichText(true);
  SetText(privacyPolicyText, textPrivacyPolicy);
  SetText(privacyPolicyEmail, emailPrivacyPolicy);
  if (!contentHolder) co_return;
  // Toggling the content twice rebuilds its layout around the new texts.
  for (const bool active : {false, true, false}) {
    // Each state lasts until the next frame's step. The loop ends with the content off, so the
    // line after it has to turn it back on.
    contentHolder->SetActive(active);
    co_await engine::NextFrame{};
  }
  contentHolder->SetActive(true);
}

void PrivacyPolicyLoader::DumpState(nlohmann::json& dump) const {
  // A missing panel is dumped as null, which tells it apart from a hidden one with alpha 0. The
  // body length below counts bytes, not characters.
  dump["privacyPanelAlpha"] = privacyPanel ? nlohmann::json(privacyPanel->alpha()) : nlohmann::json();
  dump["privacyPolicy"] = {{"link", linkPrivacyPolicy}, {"email", emailPrivacyPolicy}, {"bodyLength", textPrivacyPolicy.size()}};
}

}  // namespace game
