/*
 * Answers requests from a short list of recent assets or passes them to the worker through jobs_.
 * Both the requesting thread and the worker go through TakeRecent, and both deliver through
 * Fulfil. The loader's mutex and a request's own mutex are taken one after the other, never
 * together.
 */
#include "platform/storage/BackgroundLoads.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

namespace engine {

bool BackgroundLoads::Request::ready() const {
  std::lock_guard lock(mutex_);
  return ready_;
}

std::shared_ptr<void> BackgroundLoads::Request::TakeAsset() const {
  std::lock_guard lock(mutex_);
  return asset_;
}

BackgroundLoads::BackgroundLoads(Resources& resources, std::size_t recentAssets)
    : resources_(resources), recentAssets_(recentAssets), worker_([this] { WorkerLoop(); }) {}

BackgroundLoads::~BackgroundLoads() {
  {
    std::lock_guard lock(mutex_);
    // A load in progress is finished before the join; jobs still queued are dropped and their
    // requests never become ready.
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

std::shared_ptr<BackgroundLoads::Request> BackgroundLoads::Enqueue(std::type_index kind, std::string_view path,
                                                                   Loader load) {
  auto request = std::make_shared<Request>();
  request->kind_ = kind;
  request->path_ = std::string(path);
  if (TakeRecent(*request)) return request;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_front({request, load});
  }
  wake_.notify_one();
  return request;
}

bool BackgroundLoads::TakeRecent(Request& request) {
  std::shared_ptr<void> asset;
  {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(recent_.begin(), recent_.end(), [&](const Recent& r) {
      return r.kind == request.kind_ && r.path == request.path_;
    });
    if (it == recent_.end()) return false;
    // Splicing moves the list node itself, so the iterator stays valid for the next line.
    recent_.splice(recent_.begin(), recent_, it);
    asset = it->asset;
  }
  Fulfil(request, std::move(asset));
  return true;
}

void BackgroundLoads::Fulfil(Request& request, std::shared_ptr<void> asset) {
  std::lock_guard lock(request.mutex_);
  request.asset_ = std::move(asset);
  request.ready_ = true;
}

void BackgroundLoads::Remember(const Request& request, std::shared_ptr<void> asset) {
  std::lock_guard lock(mutex_);
  recent_.push_front({request.kind_, request.path_, std::move(asset)});
  // One entry is added per call, so removing one is enough: with a limit of 16, the 17th pushes
  // out the least recently used. Requests that hold that asset keep it alive.
  if (recent_.size() > recentAssets_) recent_.pop_back();
}

void BackgroundLoads::WorkerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // This strong reference keeps the request alive through the load, even if its owner drops it
    // meanwhile.
    const std::shared_ptr<Request> request = job.request.lock();
    // Looks again because an earlier job may have loaded the same asset while this one was queued.
    if (!request || TakeRecent(*request)) continue;
    std::shared_ptr<void> asset;
    try {
      asset = job.load(resources_, request->path_);
    } catch (const std::exception& e) {
      LogWarning("background load of \"{}\" failed: {}", request->path_, e.what());
    }
    // A failed load is not remembered, so a later request tries again; this one still becomes
    // ready, with a null asset.
    if (asset) Remember(*request, asset);
    Fulfil(*request, std::move(asset));
  }
}

}  // namespace engine
