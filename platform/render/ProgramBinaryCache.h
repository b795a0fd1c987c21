#pragma once
// Linked GPU programs kept as driver binaries between runs, so a start links from a file
// instead of compiling GLSL. A binary is stored per pair of sources and per driver (its
// renderer and version strings are part of the key, so an updated driver never reads old
// binaries). A binary the driver refuses is removed and the caller compiles as usual; a
// driver that reports no binary formats turns the cache off. Needs a current GL context.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class ProgramBinaryCache {
 public:
  /// Binaries live in `folder` (created when missing); an empty folder turns the cache off.
  explicit ProgramBinaryCache(std::filesystem::path folder);

  bool enabled() const { return enabled_; }
  /// A linked program from the binary stored for these sources, or 0: none stored, the cache
  /// is off, or the driver refused it (the file is then removed).
  unsigned Load(std::string_view vertexSource, std::string_view fragmentSource) const;
  /// Marks `program`, before it is linked, as one whose binary will be read back.
  void PrepareForLink(unsigned program) const;
  /// Keeps the binary of the linked `program` for these sources.
  void Store(std::string_view vertexSource, std::string_view fragmentSource, unsigned program) const;

 private:
  std::filesystem::path FileFor(std::string_view vertexSource, std::string_view fragmentSource) const;

  std::filesystem::path folder_;
  std::string driver_;  // renderer and version strings
  bool enabled_ = false;
};

}  // namespace engine
