/*
 * Edits a line of UTF-8 text while the field is focused and mirrors it into a text widget and a
 * placeholder. OnSelect starts an edit; Update then applies the typed text, Backspace and Return,
 * and blinks the caret. Typing and erasing both go through SetText, which enforces the character
 * limit, redraws and notifies. Every edit ends in EndEdit, reached through OnDeselect or straight
 * from Update.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/RawInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// UTF-8 continuation bytes have the top bits 10. In the two bytes C3 A9 (one accented letter), C3
// starts the character and A9 continues it, so the pair counts once.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CountCharacters(const std::string& s) {
  std::size_t count = 0;
  for (char c : s) count += IsContinuationByte(c) ? 0 : 1;
  return count;
}

}  // namespace

// Copies settings and configured calls. Widget references, focus, caret state and code listeners
// start fresh; Awake finds the copy's own widgets.
InputField::InputField(const InputField& other)
    : Selectable(other),
      SelectHandler(other),
      text_(other.text_),
      characterLimit_(other.characterLimit_),
      textPath_(other.textPath_),
      placeholderPath_(other.placeholderPath_),
      onValueChanged_(other.onValueChanged_),
      onEndEdit_(other.onEndEdit_) {}

void InputField::SetText(std::string text) {
  if (characterLimit_ > 0) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Cuts at the first byte of the first character over the limit, so no character is split.
      // With limit 2, a two-byte letter between "a" and "b" puts the cut at byte 3, which drops
      // just the "b".
      if (!IsContinuationByte(text[i]) && ++count > std::size_t(characterLimit_)) {
        text.resize(i);
        break;
      }
    }
  }
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  // The text is stored before the callbacks run, so a listener that sets the same text again
  // returns at the comparison above instead of recursing.
  Run(onValueChanged_, valueListeners_);
}

void InputField::OnSelect() {
  if (!IsInteractable()) return;
  focused_ = true;
  caretTime_ = 0;
  caretShown_ = true;
  Show();
}

void InputField::OnDeselect() {
  // EndEdit clears the focus before its callbacks, so a deselect arriving during them does not end
  // the edit twice.
  if (focused_) EndEdit();
}

void InputField::EndEdit() {
  focused_ = false;
  caretShown_ = false;
  Show();
  Run(onEndEdit_, endEditListeners_);
}

void InputField::Awake() {
  Selectable::Awake();
  GameObject* textObject = gameObject().Find(textPath_);
  textComponent_ = textObject ? textObject->GetComponent<Text>() : nullptr;
  if (!textComponent_) LogWarning("{}: input field text \"{}\" not found", gameObject().Path(), textPath_);
  placeholder_ = gameObject().Find(placeholderPath_);
  Show();
}

void InputField::Update() {
  if (!focused_) return;
  RawInput& input = engine().input();
  if (!input.inputString().empty()) Type(input.inputString());
  if (input.GetKeyDown(KeyCode::Backspace)) Erase();
  if (input.GetKeyDown(KeyCode::Return)) {
    if (EventSystem* events = EventSystem::current(); events && events->currentSelectedGameObject() == &gameObject()) {
      events->SetSelectedGameObject(nullptr);  // deselecting ends the edit
    } else {
      // When this object is not the current selection, clearing the selection would not reach
      // OnDeselect here, so the edit is ended directly.
      EndEdit();
    }
    return;
  }
  caretTime_ += engine().time().unscaledDeltaTime;
  // On for the first half second of each second: 0.7 is hidden, 1.2 wraps to 0.2 and is shown.
  const bool shown = std::fmod(caretTime_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
  if (shown != caretShown_) {
    caretShown_ = shown;
    Show();
  }
}

void InputField::Type(const std::string& typed) {
  if (characterLimit_ > 0 && CountCharacters(text_) >= std::size_t(characterLimit_)) return;
  SetText(text_ + typed);
}

void InputField::Erase() {
  if (text_.empty()) return;
  // Steps back from the last byte to the start of its character, so a multi-byte character goes as
  // a whole.
  std::size_t end = text_.size() - 1;
  while (end > 0 && IsContinuationByte(text_[end])) --end;
  SetText(text_.substr(0, end));
}

void InputField::Show() {
  if (textComponent_) textComponent_->SetText(caretShown_ ? text_ + "|" : text_);
  // Focus hides the placeholder even while the text is still empty.
  if (placeholder_) placeholder_->SetActive(text_.empty() && !focused_);
}

void InputField::Run(const std::vector<ActionCall>& calls,
                     const std::vector<std::function<void(const std::string&)>>& listeners) {
  const ActionArgument argument(text_);
  for (const ActionCall& call : calls) {
    std::string error;
    if (!call.Invoke(engine(), &error, &argument)) LogWarning("{}: {}", gameObject().Path(), error);
  }
  for (std::size_t i = 0; i < listeners.size(); ++i) listeners[i](text_);
}

void InputField::Configure(const ComponentSettings& settings) {
  Selectable::Configure(settings);
  // Written directly, not through SetText: loading neither notifies nor cuts to the limit.
  text_ = settings.GetString("text", text_);
  characterLimit_ = settings.GetInt("characterLimit", characterLimit_);
  textPath_ = settings.GetString("textComponent", textPath_);
  placeholderPath_ = settings.GetString("placeholder", placeholderPath_);
  if (settings.Has("onValueChanged")) {
    onValueChanged_ = ActionCall::ListFromJson(settings.json().at("onValueChanged"), settings.sourceName());
  }
  if (settings.Has("onEndEdit")) onEndEdit_ = ActionCall::ListFromJson(settings.json().at("onEndEdit"), settings.sourceName());
}

void InputField::DumpObjectState(nlohmann::json& dump) const {
  dump["text"] = text_;
  dump["focused"] = focused_;
}

}  // namespace engine
