#pragma once
// The packaged resource store: read-only assets under one root folder, addressed by path
// without extension as the game names them ("XML/Models", "Textures/NormalMaps/x").
// Each kind of asset has a loader; TextAsset, Image and ModelAsset come built in and other
// modules register theirs (the renderer's textures, for example) on top of these:
//
//   resources.RegisterLoader<Texture2D>([](Resources& r, const std::string& path) {
//     auto image = r.Load<Image>(path);
//     return image ? std::make_shared<Texture2D>(*image) : nullptr;
//   });
//   auto texture = resources.Load<Texture2D>("Textures/BlackTexture");
//
// A missing resource, one of another kind or a corrupt file gives nullptr, never an
// exception; the path is logged once at warning level. Loaded assets are cached by kind
// and path until UnloadUnusedAssets() finds nothing else holding them. Loads are safe from
// any thread; the loaders of other modules decide where their own work may run.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace engine {

class Resources {
 public:
  template <typename T>
  using Loader = std::function<std::shared_ptr<T>(Resources&, const std::string& path)>;

  /// Resources under `root`; registers the loaders of TextAsset, Image and ModelAsset.
  explicit Resources(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  /// Installs (or replaces) the loader for kind T.
  template <typename T>
  void RegisterLoader(Loader<T> loader) {
    RegisterErased(typeid(T), [loader = std::move(loader)](Resources& resources, const std::string& path) {
      return std::shared_ptr<void>(loader(resources, path));
    });
  }

  /// The asset of kind T at `path`, from the cache or its loader; nullptr when there is none.
  template <typename T>
  std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
  }

  /// The asset straight from its loader, neither taken from nor put into the cache: for a
  /// loader that builds its asset from another kind, and for holders that keep their own.
  template <typename T>
  std::shared_ptr<T> LoadUncached(std::string_view path) {
    return std::static_pointer_cast<T>(LoadUncachedErased(typeid(T), path));
  }

  /// Drops every cached asset that nothing outside the cache still holds; returns how many.
  /// Asset destructors run inside and must not call back into the store.
  std::size_t UnloadUnusedAssets();
  /// Number of assets in the cache.
  std::size_t cachedCount() const;

  /// For loaders: the file of resource `path` with the first of `extensions` that exists.
  /// When none does, logs the path once and gives nothing.
  std::optional<std::filesystem::path> FindFile(std::string_view path, std::initializer_list<std::string_view> extensions);
  /// For loaders: logs once per resource path why it could not be loaded.
  void WarnOnce(std::string_view path, std::string_view reason);

 private:
  using ErasedLoader = std::function<std::shared_ptr<void>(Resources&, const std::string&)>;
  using CacheKey = std::pair<std::type_index, std::string>;

  void RegisterErased(std::type_index kind, ErasedLoader loader);
  std::shared_ptr<void> LoadErased(std::type_index kind, std::string_view path);
  std::shared_ptr<void> LoadUncachedErased(std::type_index kind, std::string_view path);
  /// The loader of `kind` for `path`; none (logged) when there is none or the path is bad.
  ErasedLoader FindLoader(std::type_index kind, std::string_view path);

  std::filesystem::path root_;
  mutable std::mutex mutex_;  // guards the three containers; never held while a loader runs
  std::unordered_map<std::type_index, ErasedLoader> loaders_;
  std::map<CacheKey, std::shared_ptr<void>> cache_;
  std::set<std::string, std::less<>> warnedPaths_;
};

}  // namespace engine
