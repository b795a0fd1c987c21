#pragma once
// A one-line text entry. A press selects it; while selected it takes the text typed
// this frame (the window's text input), Backspace removes the last character and Return
// ends editing. Its text widget (child "Text" unless named) shows the text with a
// blinking caret; the placeholder (child "Placeholder") shows while the text is empty.
// onValueChanged runs on every change (argument: the text), onEndEdit when editing ends.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ActionCall.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public SelectHandler {
  ENGINE_COMPONENT(InputField)

 public:
  static constexpr float kCaretBlinkSeconds = 0.5f;

  const std::string& text() const { return text_; }
  /// Sets the text (cut to the character limit) and runs onValueChanged when it changed.
  void SetText(std::string text);
  bool isFocused() const { return focused_; }
  /// 0: no limit. Counted in characters, not bytes.
  void SetCharacterLimit(int limit) { characterLimit_ = limit; }

  void AddValueChangedListener(std::function<void(const std::string&)> listener) {
    valueListeners_.push_back(std::move(listener));
  }
  void AddEndEditListener(std::function<void(const std::string&)> listener) {
    endEditListeners_.push_back(std::move(listener));
  }

  void OnSelect() override;
  void OnDeselect() override;

  void Awake() override;
  void Update() override;
  void Configure(const ComponentSettings& settings) override;
  void DumpObjectState(nlohmann::json& dump) const override;

  InputField() = default;
  InputField(const InputField& other);

 private:
  void Type(const std::string& typed);
  void Erase();
  void EndEdit();
  void Run(const std::vector<ActionCall>& calls, const std::vector<std::function<void(const std::string&)>>& listeners);
  void Show();

  std::string text_;
  int characterLimit_ = 0;
  std::string textPath_ = "Text";
  std::string placeholderPath_ = "Placeholder";
  ObjectRef<Text> textComponent_;
  ObjectRef<GameObject> placeholder_;
  bool focused_ = false;
  float caretTime_ = 0;
  bool caretShown_ = false;
  std::vector<ActionCall> onValueChanged_;
  std::vector<ActionCall> onEndEdit_;
  std::vector<std::function<void(const std::string&)>> valueListeners_;
  std::vector<std::function<void(const std::string&)>> endEditListeners_;
};

}  // namespace engine
