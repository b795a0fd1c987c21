#pragma once
// A PNG file read and decoded on a worker thread, for pictures the main thread waits for a
// frame at a time (poll done()). Dropping the load abandons it: a worker that has not begun
// decoding skips the decode, and the destructor joins the worker, so no thread outlives
// its load and no result lands anywhere. A failure on the worker, out of memory included,
// ends the load with an error, never the game.

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/storage/Image.h"
#include "platform/storage/Png.h"

namespace engine {

class PersistentData;

class AsyncImageLoad {
 public:
  /// Starts reading `file`; a picture of more than `maxPixels` fails.
  explicit AsyncImageLoad(std::filesystem::path file, std::size_t maxPixels = kMaxPngPixels);
  /// Starts reading the file of a "file:///" address; an address outside the data and
  /// resources folders fails at once.
  AsyncImageLoad(const PersistentData& data, std::string_view address, std::size_t maxPixels = kMaxPngPixels);
  ~AsyncImageLoad();
  AsyncImageLoad(const AsyncImageLoad&) = delete;
  AsyncImageLoad& operator=(const AsyncImageLoad&) = delete;

  /// True once the load has finished, with a picture or with an error.
  bool done() const { return done_.load(std::memory_order_acquire); }
  /// Why the load failed, naming the file; empty while it runs and after a success.
  std::string error() const;
  /// The decoded picture, moved out, once done without an error.
  std::optional<Image> TakeImage();

 private:
  void Start(std::filesystem::path file);
  void Run(const std::filesystem::path& file);
  void Load(const std::filesystem::path& file, std::string& error);

  const std::size_t maxPixels_;
  std::atomic<bool> done_{false};
  std::atomic<bool> abandoned_{false};
  // Written by the worker before done_ is set, read by the owner only after.
  std::optional<Image> image_;
  std::string error_;
  std::thread worker_;
};

}  // namespace engine
