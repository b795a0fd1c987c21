#pragma once
// Resources loaded on one worker thread, for pictures the main thread can show a few
// frames later (the strip's cards). The assets are this loader's own (the store's cache
// is neither read nor filled). A request is answered at once when its asset is among the
// few most recently loaded ones, which this keeps alive; otherwise it waits for the
// worker, newest request first. A request dropped before the worker reached it is skipped,
// so a card that moves on costs nothing. Requests are made and read on one thread; the
// store's loaders must be safe on the worker (Resources' own are).

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <utility>

#include "platform/storage/Resources.h"

namespace engine {

class BackgroundLoads {
 public:
  /// One asked-for asset; ready() once loaded (with a null asset when there is none).
  class Request {
   public:
    bool ready() const;
    template <typename T>
    std::shared_ptr<T> asset() const {
      return std::static_pointer_cast<T>(TakeAsset());
    }

   private:
    friend class BackgroundLoads;
    std::shared_ptr<void> TakeAsset() const;

    std::type_index kind_ = typeid(void);
    std::string path_;
    mutable std::mutex mutex_;
    bool ready_ = false;
    std::shared_ptr<void> asset_;
  };

  static constexpr std::size_t kRecentAssets = 16;

  explicit BackgroundLoads(Resources& resources, std::size_t recentAssets = kRecentAssets);
  ~BackgroundLoads();
  BackgroundLoads(const BackgroundLoads&) = delete;
  BackgroundLoads& operator=(const BackgroundLoads&) = delete;

  template <typename T>
  std::shared_ptr<Request> Load(std::string_view path) {
    return Enqueue(typeid(T), path,
                   [](Resources& store, const std::string& p) { return std::shared_ptr<void>(store.LoadUncached<T>(p)); });
  }

 private:
  using Loader = std::shared_ptr<void> (*)(Resources&, const std::string&);
  struct Job {
    std::weak_ptr<Request> request;
    Loader load;
  };
  struct Recent {
    std::type_index kind;
    std::string path;
    std::shared_ptr<void> asset;
  };

  std::shared_ptr<Request> Enqueue(std::type_index kind, std::string_view path, Loader load);
  bool TakeRecent(Request& request);
  static void Fulfil(Request& request, std::shared_ptr<void> asset);
  void Remember(const Request& request, std::shared_ptr<void> asset);
  void WorkerLoop();

  Resources& resources_;
  const std::size_t recentAssets_;
  std::mutex mutex_;  // guards jobs_, recent_ and stopping_
  std::condition_variable wake_;
  std::deque<Job> jobs_;     // newest at the front
  std::list<Recent> recent_;  // most recently used first
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine
