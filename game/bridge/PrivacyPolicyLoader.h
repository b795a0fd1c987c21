#pragma once
// The privacy-policy panel: filled on its first frames from the packaged string-resource
// XML "privacy_policy" (its "string" elements by "name": "privacy_policy_link_text" the
// link in its "a" element, "name_of_account" and "privacy_policy_body_text" the body,
// "email" the address), hidden until EnablePanel(). A missing or malformed resource leaves
// the panel empty. The link and mail buttons go to the host layer; when nothing can open
// them the player is told. One panel is registered: a second one destroys its object.
//
// Scene settings (paths from the scene's roots): "privacyPanel" (with a CanvasGroup),
// "privacyPolicyTitleText", "privacyPolicyText", "privacyPolicyLink",
// "privacyPolicyEmail" (Text objects) and "contentHolder".

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PrivacyPolicyLoader : public engine::Component {
  ENGINE_COMPONENT(PrivacyPolicyLoader)

 public:
  static inline engine::ObjectRef<PrivacyPolicyLoader> instance;

  void Configure(const engine::ComponentSettings& settings) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void DumpState(nlohmann::json& dump) const override;

  /// Hidden: transparent, letting pointers through, not interactable.
  void DisablePanel();
  void EnablePanel();
  void GoToSitePrivacyPolicy();
  void GoToEmail();
  /// Loads the resource in the background, fills the texts and rebuilds the layout.
  engine::Routine LoadPrivacy();

  engine::ObjectRef<engine::CanvasGroup> privacyPanel;
  engine::ObjectRef<engine::Text> privacyPolicyTitleText;
  engine::ObjectRef<engine::Text> privacyPolicyText;
  engine::ObjectRef<engine::Text> privacyPolicyLink;
  engine::ObjectRef<engine::Text> privacyPolicyEmail;
  engine::ObjectRef<engine::GameObject> contentHolder;
  std::string textPrivacyPolicy;
  std::string linkPrivacyPolicy;
  std::string emailPrivacyPolicy;

 private:
  void TakeReferences();
  void Open(const std::string& address);

  std::string panelPath_, titlePath_, bodyPath_, linkPath_, emailPath_, holderPath_;
};

}  // namespace game
