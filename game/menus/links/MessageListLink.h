#pragma once
// The translated pop-up and alert texts by index, owned by the language controller on
// "ScriptsHolder".

#include <string>
#include <vector>

namespace game {

class MessageListLink {
 public:
  virtual ~MessageListLink() = default;
  virtual const std::vector<std::string>& listOfMessages() const = 0;
};

}  // namespace game
