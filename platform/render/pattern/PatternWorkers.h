#pragma once
// A small pool of threads that runs one job at a time in the background: a fixed sequence
// of stages, each a range of rows that the threads take a few at a time. A stage's rows
// start only when every row of the stage before is done, but no thread waits for another
// to show up: a thread the system holds back simply leaves its share to the others. The
// stages are given once; a job only says how many rows each has, so starting one wakes the
// threads once and allocates nothing. The owner polls `busy()` and never blocks the frame.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <initializer_list>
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

  /// Threads worth using for jobs of `rows` rows on the CPUs this process may run on: one
  /// per 256 rows, at least one, never more than those CPUs.
  static int SuitableThreadCount(int rows);

  PatternWorkers(int threadCount, std::vector<BandJob> stages);
  ~PatternWorkers();
  PatternWorkers(const PatternWorkers&) = delete;
  PatternWorkers& operator=(const PatternWorkers&) = delete;

  int threadCount() const { return int(threads_.size()); }
  /// Starts a job with the given row count per stage; the previous job's rows must all be
  /// done (a thread still leaving it is waited for).
  void Start(std::initializer_list<int> rowCounts);
  /// True from Start until every row is done and every thread has left the job.
  bool busy() const;
  /// Blocks until the running job (if any) is done.
  void Wait();

 private:
  struct Progress {
    int rowCount = 0;
    std::atomic<int> nextRow{0};  // the first row no thread has taken
    std::atomic<int> rowsDone{0};
  };

  void WorkerLoop();
  void Work();
  void FinishRows(std::size_t stage, int rows);

  const std::vector<BandJob> stages_;
  std::vector<Progress> progress_;  // one per stage, reset by Start
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::atomic<int> working_{0};  // threads inside the current job
  unsigned generation_ = 0;
  bool stopping_ = false;
};

}  // namespace engine
