#pragma once
// A generator writes one family of packaged content. Generators register themselves
// with ASSETGEN_GENERATOR and run in name order (possibly on several threads), each
// writing only its own files, so the output is the same bytes on every run.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

/// Where a generator writes: the packaged resource root ("Resources/").
struct Output {
  std::filesystem::path root;
  /// Absolute path for a resource path such as "Textures/BlackTexture.png"; creates folders.
  std::filesystem::path File(const std::string& relative) const;
};

/// Thrown for content that must fail the build; the message names the asset.
struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using GeneratorFn = std::function<void(const Output&)>;

struct Generator {
  std::string name;
  GeneratorFn run;
};

std::vector<Generator>& Generators();

struct GeneratorRegistration {
  GeneratorRegistration(std::string name, GeneratorFn run);
};

}  // namespace assetgen

#define ASSETGEN_CONCAT_INNER(a, b) a##b
#define ASSETGEN_CONCAT(a, b) ASSETGEN_CONCAT_INNER(a, b)
#define ASSETGEN_GENERATOR(name, fn) \
  static const ::assetgen::GeneratorRegistration ASSETGEN_CONCAT(assetgenRegistration, __LINE__)(name, fn)
