#pragma once
// A small pool of threads that runs one job in the background: a sequence of stages,
// each splitting its rows into one band per thread, with every thread finishing a stage
// before any starts the next. One job at a time; the owner polls `busy()` and never
// blocks the frame.

#include <atomic>
#include <barrier>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class PatternWorkers {
 public:
  /// Works on rows [begin, end) of a stage.
  using BandJob = std::function<void(int begin, int end)>;
  struct Stage {
    int rowCount;
    BandJob job;
  };

  explicit PatternWorkers(int threadCount);
  ~PatternWorkers();
  PatternWorkers(const PatternWorkers&) = delete;
  PatternWorkers& operator=(const PatternWorkers&) = delete;

  int threadCount() const { return int(threads_.size()); }
  /// Starts the stages; the previous job must have finished.
  void Start(std::vector<Stage> stages);
  bool busy() const { return threadsLeft_.load(std::memory_order_acquire) > 0; }
  /// Blocks until the running job (if any) is done.
  void Wait();

 private:
  void WorkerLoop(int index);

  std::vector<std::thread> threads_;
  std::barrier<> stageBarrier_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<Stage> stages_;
  unsigned generation_ = 0;
  bool stopping_ = false;
  std::atomic<int> threadsLeft_{0};
};

}  // namespace engine
