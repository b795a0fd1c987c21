#pragma once
// A small pool of threads that runs one job in the background: a sequence of stages,
// each a range of rows that the threads take a few at a time (so a thread that the system
// holds back leaves its share to the others), with every row of a stage done before any
// thread starts the next. One job at a time; the owner polls `busy()` and never blocks
// the frame.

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
  /// Rows a thread takes at a time.
  static constexpr int kRowsPerTake = 8;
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
  void WorkerLoop();

  std::vector<std::thread> threads_;
  std::barrier<> stageBarrier_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<Stage> stages_;
  std::vector<std::unique_ptr<std::atomic<int>>> nextRows_;  // per stage: the first row not yet taken
  unsigned generation_ = 0;
  bool stopping_ = false;
  std::atomic<int> threadsLeft_{0};
};

}  // namespace engine
