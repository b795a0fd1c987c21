/*
 * Start picks one root object and walks the tree below it, adding a listener to the buttons it
 * meets. Each of those clicks runs PlayAudioClip, which hands this component's own object to
 * PlayClickSound.
 */
#include "game/menus/AudioMenager.h"

#include "game/menus/ClickSound.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"

namespace game {

void AudioMenager::Configure(const engine::ComponentSettings& settings) {
  uiRootPath_ = settings.GetString("UIRoot", uiRootPath_);
}

void AudioMenager::Start() {
  if (!UIRoot && !uiRootPath_.empty()) UIRoot = engine().scenes().Find(uiRootPath_);
  SetAudioClipsOnELements(UIRoot ? UIRoot.get() : engine().scenes().Find("Canvas"));
}

void AudioMenager::SetAudioClipsOnELements(engine::GameObject* root) {
  if (!root) return;
  for (std::size_t i = 0; i < root->childCount(); ++i) {
    engine::GameObject* child = root->GetChild(i);
    auto* button = child->GetComponent<engine::Button>();
    // The listener captures this component, so it must outlive the button's clicks. Walking the
    // same tree twice would add a second listener.
    if (button && child->name() != "Back") button->AddListener([this] { PlayAudioClip(); });
    SetAudioClipsOnELements(child);
  }
}

void AudioMenager::PlayAudioClip() { PlayClickSound(gameObject()); }

}  // namespace game
