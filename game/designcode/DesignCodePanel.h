#pragma once
// The design-code panel ("Canvas"/"DesignCode"), on "ScriptsHolder": opened from the share
// menu it shows the code of the design on the model, ready to copy; opened from the "Load"
// menu it takes a pasted code and puts that design on the model. A code that is not one,
// is damaged, comes from a newer game or names items the catalogs lack changes nothing
// and says so in the pop-up. Scene settings: "panel" (path), "afterPutOn" (the calls that
// follow a design put on the model, as after a load).

#include <string>
#include <vector>

#include "platform/core/ActionCall.h"
#include "platform/core/Component.h"

namespace engine {
class InputField;
}

namespace game {

class DesignCodePanel : public engine::Component {
  ENGINE_COMPONENT(DesignCodePanel)

 public:
  void Configure(const engine::ComponentSettings& settings) override;
  void DumpState(nlohmann::json& dump) const override;

  /// Opens the panel with the current design's code in its field.
  void ShowCode();
  /// Opens the panel with an empty field for a pasted code.
  void OpenForPaste();
  /// Reads the field; a good code replaces the design and closes the panel.
  void PutOn();
  void Close();

 private:
  void Open(const std::string& text, bool forPaste);
  engine::InputField& Field() const;

  std::string panelPath_ = "Canvas/DesignCode";
  std::vector<engine::ActionCall> afterPutOn_;
};

}  // namespace game
