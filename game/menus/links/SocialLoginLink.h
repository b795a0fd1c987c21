#pragma once
// The social-network controller on "ScriptsHolder", as the alert's OK starts its log-in.

namespace game {

class SocialLoginLink {
 public:
  virtual ~SocialLoginLink() = default;
  virtual void UserLogin() = 0;
};

}  // namespace game
