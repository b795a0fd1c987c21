#pragma once
// A small pool of threads that runs one job in the background: a sequence of stages,
// each a range of rows that the threads take a few at a time. A stage's rows start only
// when every row of the stage before is done, but no thread waits for another to show
// up: a thread the system holds back simply leaves its share to the others. One job at
// a time; the owner polls `busy()` and never blocks the frame.

#include <atomic>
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
  /// Rows a thread takes at a time.
  static constexpr int kRowsPerTake = 8;

  explicit PatternWorkers(int threadCount);
  ~PatternWorkers();
  PatternWorkers(const PatternWorkers&) = delete;
  PatternWorkers& operator=(const PatternWorkers&) = delete;

  int threadCount() const { return int(threads_.size()); }
  /// Starts the stages; the previous job must have finished.
  void Start(std::vector<Stage> stages);
  bool busy() const;
  /// Blocks until the running job (if any) is done.
  void Wait();

 private:
  struct Progress {
    std::atomic<int> nextRow{0};   // the first row no thread has taken
    std::atomic<int> rowsDone{0};
  };
  struct Job {
    explicit Job(std::vector<Stage> s) : stages(std::move(s)), progress(stages.size()) {}
    std::vector<Stage> stages;
    std::vector<Progress> progress;
  };

  void WorkerLoop();
  void Work(Job& job);
  void FinishRows(Job& job, std::size_t stage, int rows);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::shared_ptr<Job> job_;
  unsigned generation_ = 0;
  bool stopping_ = false;
};

}  // namespace engine
