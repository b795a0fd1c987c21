#pragma once
// The translated pop-up and alert texts by index, owned by the language controller on
// "ScriptsHolder"; later pop-ups sit among the interface texts, by file position.

#include <string>
#include <vector>

namespace game {

class MessageListLink {
 public:
  virtual ~MessageListLink() = default;
  virtual const std::vector<std::string>& listOfMessages() const = 0;
  /// The pop-up text at file `position` past the list (English until a language file gives it).
  virtual std::string InterfaceMessage(int position) const = 0;
};

}  // namespace game
