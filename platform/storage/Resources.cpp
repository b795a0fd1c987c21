/*
 * Finds assets by kind and path, running the loader registered for the kind when the cache has no
 * entry. LoadErased() checks the cache, takes a loader from FindLoader(), runs it unlocked and
 * stores the result, so a loader can itself load other assets from the same store. The built-in
 * loaders share one course: FindFile() picks the file, a reader decodes it and WarnOnce() reports
 * a failure. Failures are not cached, so a later request tries the disk again, but its warning is
 * not repeated.
 */
#include "platform/storage/Resources.h"

#include "platform/core/Log.h"
#include "platform/storage/FileIo.h"
#include "platform/storage/Image.h"
#include "platform/storage/ModelAsset.h"
#include "platform/storage/Png.h"
#include "platform/storage/TextAsset.h"

namespace engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Resource paths stay below the root: relative, forward slashes, no "..".
bool IsResourcePath(std::string_view path) {
  const std::filesystem::path asPath(path);
  if (path.empty() || path.find('\\') != std::string_view::npos || asPath.is_absolute()) return false;
  // Whole components are compared, so "a/../b" is refused while a name such as "a..b" passes.
  for (const auto& part : asPath) {
    if (part == "..") return false;
  }
  return true;
}

std::shared_ptr<TextAsset> LoadTextAsset(Resources& resources, const std::string& path) {
  const auto file = resources.FindFile(path, {".xml", ".txt", ".json", ".bytes", ".csv"});
  if (!file) return nullptr;
  std::string error;
  auto bytes = ReadFileBytes(*file, &error);
  if (!bytes) {
    resources.WarnOnce(path, error);
    return nullptr;
  }
  auto asset = std::make_shared<TextAsset>();
  asset->name = file->stem().string();
  asset->text.assign(bytes->begin(), bytes->end());
  // Only the text loses the mark; `bytes` keeps the file exactly as read. The text has to be
  // copied out first, because the next statement moves the buffer away.
  if (asset->text.starts_with(kByteOrderMark)) asset->text.erase(0, kByteOrderMark.size());
  asset->bytes = std::move(*bytes);
  return asset;
}

std::shared_ptr<Image> LoadImageAsset(Resources& resources, const std::string& path) {
  const auto file = resources.FindFile(path, {".png"});
  if (!file) return nullptr;
  std::string error;
  auto image = LoadPngFile(*file, &error);
  if (!image) {
    resources.WarnOnce(path, error);
    return nullptr;
  }
  return std::make_shared<Image>(std::move(*image));
}

std::shared_ptr<ModelAsset> LoadModelAsset(Resources& resources, const std::string& path) {
  const auto file = resources.FindFile(path, {".glb", ".gltf"});
  if (!file) return nullptr;
  std::string error;
  auto model = ReadGltfModel(*file, &error);
  if (!model) resources.WarnOnce(path, error);
  return model;
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {
  RegisterLoader<TextAsset>(LoadTextAsset);
  RegisterLoader<Image>(LoadImageAsset);
  RegisterLoader<ModelAsset>(LoadModelAsset);
}

void Resources::RegisterErased(std::type_index kind, ErasedLoader loader) {
  std::lock_guard lock(mutex_);
  loaders_[kind] = std::move(loader);
}

Resources::ErasedLoader Resources::FindLoader(std::type_index kind, std::string_view path) {
  ErasedLoader loader;
  {
    // The lock must end with this block: WarnOnce() below takes the same mutex, which is not
    // recursive. The loader is copied out so that replacing it from another thread cannot destroy
    // it while it runs.
    std::lock_guard lock(mutex_);
    const auto found = loaders_.find(kind);
    if (found == loaders_.end()) {
      LogError("no resource loader is registered for {} (loading \"{}\")", kind.name(), path);
      return nullptr;
    }
    loader = found->second;
  }
  if (!IsResourcePath(path)) {
    WarnOnce(path, "not a resource path");
    return nullptr;
  }
  return loader;
}

std::shared_ptr<void> Resources::LoadUncachedErased(std::type_index kind, std::string_view path) {
  const ErasedLoader loader = FindLoader(kind, path);
  return loader ? loader(*this, std::string(path)) : nullptr;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index kind, std::string_view path) {
  CacheKey key{kind, std::string(path)};
  {
    std::lock_guard lock(mutex_);
    if (const auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
  }
  const ErasedLoader loader = FindLoader(kind, path);
  if (!loader) return nullptr;
  auto asset = loader(*this, key.second);
  if (!asset) return nullptr;
  std::lock_guard lock(mutex_);
  // Another thread may have loaded the same asset meanwhile: everyone shares the first one.
  return cache_.try_emplace(std::move(key), std::move(asset)).first->second;
}

std::size_t Resources::UnloadUnusedAssets() {
  std::lock_guard lock(mutex_);
  std::size_t dropped = 0;
  // An asset can hold others (a material its textures): repeat until nothing more goes.
  for (bool droppedSome = true; droppedSome;) {
    droppedSome = false;
    for (auto entry = cache_.begin(); entry != cache_.end();) {
      // A count of 1 is the cache's own reference, and LoadErased() cannot hand out another while
      // the lock is held. A cached texture visited before the cached material that holds it has a
      // count of 2 and stays; once the material is erased, the next pass drops it.
      if (entry->second.use_count() == 1) {
        entry = cache_.erase(entry);
        ++dropped;
        droppedSome = true;
      } else {
        ++entry;
      }
    }
  }
  return dropped;
}

std::size_t Resources::cachedCount() const {
  std::lock_guard lock(mutex_);
  return cache_.size();
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions) {
  for (std::string_view extension : extensions) {
    // The extension is appended, not substituted, so dots in a name survive: "a.b" becomes
    // "a.b.png". The order of `extensions` decides which file wins when several exist.
    auto file = root_ / (std::string(path) + std::string(extension));
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored)) return file;
  }
  std::string wanted;
  // Joins the tried extensions for the message, for example "no .glb/.gltf file".
  for (std::string_view extension : extensions) wanted += (wanted.empty() ? "" : "/") + std::string(extension);
  WarnOnce(path, "no " + wanted + " file");
  return std::nullopt;
}

void Resources::WarnOnce(std::string_view path, std::string_view reason) {
  {
    std::lock_guard lock(mutex_);
    // The path is recorded under the lock before logging, so of several threads failing together
    // just one logs. The kind is not part of the key: a path that failed as an image stays silent
    // when it fails as text.
    if (!warnedPaths_.emplace(path).second) return;
  }
  LogWarning("resource \"{}\" not loaded: {}", path, reason);
}

}  // namespace engine
