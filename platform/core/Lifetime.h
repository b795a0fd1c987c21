#pragma once
// The life of a scene object or component, as references see it: a reference keeps a
// weak watch on the token, which ends with its owner. The token is made on the first
// watch, so objects nobody refers to cost nothing; a copy (a clone) has a life of its own.

#include <memory>

namespace engine {

class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) {}
  Lifetime& operator=(const Lifetime&) { return *this; }

  std::weak_ptr<const void> Watch() const {
    if (!token_) token_ = std::make_shared<char>();
    return token_;
  }

 private:
  mutable std::shared_ptr<char> token_;
};

}  // namespace engine
