#pragma once
// The native ads and content bridge (kept alive across scene loads), as the menus start
// its actions ("Exit", "exit", advert placements).

#include <string>

namespace game {

class AdsBridgeLink {
 public:
  virtual ~AdsBridgeLink() = default;
  virtual void StartCMSAction(const std::string& name) = 0;
};

}  // namespace game
