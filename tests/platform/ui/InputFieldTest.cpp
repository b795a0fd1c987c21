/*
 * Drives an input field as a user would: a tap gives it focus, then queued text and keys edit it,
 * and Return ends the editing. The fixture builds the field with a label and a placeholder and
 * records each finished text in `ended`. Typing has no effect before the tap, so tests that type
 * must focus the field first.
 */
#include <gtest/gtest.h>

#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestScene.h"

namespace engine {
namespace {

using testing::RectSpec;
using testing::UiTestScene;

class InputFieldTest : public ::testing::Test {
 protected:
  // Both children are created before the field component is added, and the field is handed no
  // pointer to either of them.
  InputFieldTest() {
    GameObject& object = scene.Add("Name", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100}});
    const RectSpec fill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    label = scene.Add("Text", fill, &object, false).AddComponent<Text>();
    placeholder = &scene.Add("Placeholder", fill, &object, false);
    placeholder->AddComponent<Text>()->SetText("Name your design");
    field = object.AddComponent<InputField>();
    field->AddEndEditListener([this](const std::string& text) { ended.push_back(text); });
  }
  void Type(const std::string& text) {
    scene.engine.input().QueueText(text);
    scene.Frame();
  }
  // Press and release get a frame each, so pressing the same key again counts as a new press.
  void Press(KeyCode key) {
    scene.engine.input().QueueKey(key, true);
    scene.Frame();
    scene.engine.input().QueueKey(key, false);
    scene.Frame();
  }

  UiTestScene scene;
  // The pointers refer to objects owned by `scene` and are valid only as long as it lives.
  Text* label;
  GameObject* placeholder;
  InputField* field;
  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TapFocusesThenTypingBackspaceAndReturnEdit) {
  EXPECT_TRUE(placeholder->activeSelf());
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");

  scene.Tap({540, 960});
  ASSERT_TRUE(field->isFocused());
  EXPECT_FALSE(placeholder->activeSelf());
  Type("Robe ");
  Type("d\xC3\xA9t\xC3\xA9");  // "dété": two-byte characters
  EXPECT_EQ(field->text(), "Robe d\xC3\xA9t\xC3\xA9");
  // Searching backwards from position 0 can only match at the start, so this tests for a prefix
  // and allows a caret behind it.
  EXPECT_EQ(label->text().rfind(field->text(), 0), 0u) << "the label shows the text (and the caret)";

  // The last "é" takes two bytes, so the text shrinks from 11 bytes to 9.
  Press(KeyCode::Backspace);  // removes a whole character, not a byte
  EXPECT_EQ(field->text(), "Robe d\xC3\xA9t");
  Press(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(label->text(), field->text());  // no caret once editing ends
  EXPECT_EQ(ended, (std::vector<std::string>{"Robe d\xC3\xA9t"}));
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
  field->SetCharacterLimit(3);
  // Four characters in eight bytes; a limit of 3 keeps three characters, which are six bytes.
  field->SetText("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
  EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9\xC3\xA9");
}

TEST_F(InputFieldTest, CaretBlinks) {
  scene.Tap({540, 960});
  Type("a");
  bool sawCaret = false, sawPlain = false;
  // The loop must run long enough to see the caret both shown and hidden.
  for (int i = 0; i < 70; ++i) {
    scene.Frame();
    (label->text() == "a|" ? sawCaret : sawPlain) = true;
  }
  EXPECT_TRUE(sawCaret);
  EXPECT_TRUE(sawPlain);
}

}  // namespace
}  // namespace engine
