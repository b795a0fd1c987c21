#pragma once
// A small pool of threads that splits one job's rows into bands and runs them in the
// background. One job at a time; the owner polls `busy()` and never blocks the frame.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class PatternWorkers {
 public:
  /// Paints rows [begin, end) of the current job.
  using BandJob = std::function<void(int begin, int end)>;

  explicit PatternWorkers(int threadCount);
  ~PatternWorkers();
  PatternWorkers(const PatternWorkers&) = delete;
  PatternWorkers& operator=(const PatternWorkers&) = delete;

  int threadCount() const { return int(threads_.size()); }
  /// Starts `job` over `rowCount` rows; the previous job must have finished.
  void Start(int rowCount, BandJob job);
  bool busy() const { return bandsLeft_.load(std::memory_order_acquire) > 0; }
  /// Blocks until the running job (if any) is done.
  void Wait();

 private:
  void WorkerLoop(int index);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  BandJob job_;
  int rowCount_ = 0;
  unsigned generation_ = 0;
  bool stopping_ = false;
  std::atomic<int> bandsLeft_{0};
};

}  // namespace engine
