#pragma once
// A catalog that cannot be read: which file, which element (a path such as
// "models/dressTops/model[2]", empty for the whole file) and what was wrong.

#include <stdexcept>
#include <string>

namespace game {

class CatalogError : public std::runtime_error {
 public:
  CatalogError(std::string file, std::string element, const std::string& problem)
      : std::runtime_error(Describe(file, element, problem)), file_(std::move(file)), element_(std::move(element)) {}

  const std::string& file() const { return file_; }
  const std::string& element() const { return element_; }

 private:
  static std::string Describe(const std::string& file, const std::string& element, const std::string& problem) {
    return "catalog \"" + file + "\"" + (element.empty() ? "" : ", element " + element) + ": " + problem;
  }

  std::string file_;
  std::string element_;
};

}  // namespace game
