/*
 * Runs one read and decode on a thread of its own and publishes the outcome through done_. Run
 * wraps Load so that a result, an error or a standard exception all end in the same release store.
 * The owner's error and TakeImage look at the worker's fields only after done() has seen that
 * store.
 */
#include "platform/storage/AsyncImageLoad.h"

#include <exception>
#include <utility>

#include "platform/storage/FileIo.h"
#include "platform/storage/PersistentData.h"

namespace engine {

AsyncImageLoad::AsyncImageLoad(std::filesystem::path file, std::size_t maxPixels) : maxPixels_(maxPixels) {
  Start(std::move(file));
}

AsyncImageLoad::AsyncImageLoad(const PersistentData& data, std::string_view address, std::size_t maxPixels)
    : maxPixels_(maxPixels) {
  if (auto file = data.ResolveAddress(address)) {
    Start(std::move(*file));
    return;
  }
  error_ = "cannot load " + std::string(address) + ": only files in the data or resources folder can be loaded";
  // No worker was started, so the constructor itself marks the load as done.
  done_.store(true, std::memory_order_release);
}

AsyncImageLoad::~AsyncImageLoad() {
  abandoned_.store(true, std::memory_order_relaxed);
  if (worker_.joinable()) worker_.join();
}

void AsyncImageLoad::Start(std::filesystem::path file) {
  worker_ = std::thread([this, file = std::move(file)] { Run(file); });
}

void AsyncImageLoad::Run(const std::filesystem::path& file) {
  std::string error;
  try {
    Load(file, error);
  } catch (const std::exception& e) {
    // Leaves no picture beside the error.
    image_.reset();
    error = file.string() + ": " + e.what();
  }
  error_ = std::move(error);
  done_.store(true, std::memory_order_release);
}

void AsyncImageLoad::Load(const std::filesystem::path& file, std::string& error) {
  auto bytes = ReadFileBytes(file, &error);
  // Only the destructor sets abandoned_, so returning here without an error message misleads
  // nobody.
  if (!bytes || abandoned_.load(std::memory_order_relaxed)) return;
  image_ = DecodePng(*bytes, &error, maxPixels_);
  if (!image_) error = file.string() + ": " + error;
}

std::string AsyncImageLoad::error() const { return done() ? error_ : std::string(); }

std::optional<Image> AsyncImageLoad::TakeImage() {
  if (!done() || !image_) return std::nullopt;
  // Moving from an optional leaves it engaged; the exchange empties it, so a second call returns
  // nothing.
  return std::exchange(image_, std::nullopt);
}

}  // namespace engine
