/*
 * Checks the order, reuse and eviction of assets loaded on a worker thread. The fixture registers
 * a loader that records each path, so the list of paths shows what was really loaded and when. A
 * gate can hold the worker inside one load while further requests queue up. The tests wait on a
 * request before reading its asset, except where an answer is expected at once.
 */
#include "platform/storage/BackgroundLoads.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/storage/TextAsset.h"
#include "tests/platform/storage/StorageTestSupport.h"

namespace engine {
namespace {

struct Counted {
  std::string path;
};

// Loads of kind Counted: each records its path; a load of "Gate/Hold" waits until opened,
// so the requests after it queue up behind it.
class BackgroundLoadsTest : public ::testing::Test {
 protected:
  BackgroundLoadsTest() : resources(folder.path()) {
    // The loader runs on the worker and uses the fixture's mutex and list. Each test keeps its
    // BackgroundLoads as a local, so that object goes before these members do.
    resources.RegisterLoader<Counted>([this](Resources&, const std::string& path) {
      if (path == "Gate/Hold") {
        std::unique_lock lock(mutex);
        // Testing the flag covers both an Open that came before the wait and a wake-up without a
        // cause. The lock ends with this block, as taking the same mutex again below would
        // deadlock.
        opened.wait(lock, [this] { return open; });
      }
      std::lock_guard lock(mutex);
      loaded.push_back(path);
      return std::make_shared<Counted>(Counted{path});
    });
  }

  void Open() {
    {
      std::lock_guard lock(mutex);
      // The flag stays set, so after one Open the gate holds nothing back.
      open = true;
    }
    opened.notify_all();
  }
  // Returns void because ASSERT_TRUE requires it. A failure here leaves only this function, and
  // the calling test goes on.
  static void WaitFor(const BackgroundLoads::Request& request) {
    for (int i = 0; i < 2000 && !request.ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(request.ready());
  }
  std::vector<std::string> Loaded() {
    // Returns a copy made under the lock, since the worker may still be appending.
    std::lock_guard lock(mutex);
    return loaded;
  }

  testing::TempFolder folder;
  Resources resources;
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  std::vector<std::string> loaded;
};

TEST_F(BackgroundLoadsTest, ARequestArrivesOnTheWorkerAndARecentAssetIsAnsweredAtOnce) {
  Open();
  BackgroundLoads loads(resources);
  const auto first = loads.Load<Counted>("Cards/A");
  WaitFor(*first);
  ASSERT_NE(first->asset<Counted>(), nullptr);
  EXPECT_EQ(first->asset<Counted>()->path, "Cards/A");
  const auto again = loads.Load<Counted>("Cards/A");
  EXPECT_TRUE(again->ready());
  // The same pointer and a single recorded path show that the second request did not load again.
  EXPECT_EQ(again->asset<Counted>(), first->asset<Counted>());
  EXPECT_EQ(Loaded().size(), 1u);
  EXPECT_EQ(resources.cachedCount(), 0u) << "the store's cache is left alone";
}

TEST_F(BackgroundLoadsTest, DroppedRequestsAreSkippedAndTheNewestWaitingOneGoesFirst) {
  BackgroundLoads loads(resources);
  const auto hold = loads.Load<Counted>("Gate/Hold");
  // Without this pause the worker might choose first among all the queued requests, and the newest
  // would run before the gate.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the worker is inside the gate
  auto dropped = loads.Load<Counted>("Cards/Dropped");
  const auto older = loads.Load<Counted>("Cards/Older");
  const auto newer = loads.Load<Counted>("Cards/Newer");
  // Releases the test's only handle while the request is still queued, so its path must not appear
  // in the list.
  dropped.reset();
  Open();
  WaitFor(*older);
  WaitFor(*newer);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"Gate/Hold", "Cards/Newer", "Cards/Older"}));
}

TEST_F(BackgroundLoadsTest, OnlyTheFewMostRecentlyUsedAssetsAreKept) {
  Open();
  BackgroundLoads loads(resources, 2);
  // The request is dropped at the end of each pass, so from then on the asset is held by the store
  // of recent ones.
  for (const char* path : {"Cards/A", "Cards/B"}) WaitFor(*loads.Load<Counted>(path));
  // With room for two, the order by last use goes from A, B to B, A. C then replaces B, A is still
  // answered at once, and B has to be loaded a second time.
  EXPECT_TRUE(loads.Load<Counted>("Cards/A")->ready()) << "A is now the most recent";
  WaitFor(*loads.Load<Counted>("Cards/C"));  // pushes out B, the least recent
  EXPECT_TRUE(loads.Load<Counted>("Cards/A")->ready());
  WaitFor(*loads.Load<Counted>("Cards/B"));
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"Cards/A", "Cards/B", "Cards/C", "Cards/B"})) << "B was loaded again";
}

TEST_F(BackgroundLoadsTest, AMissingAssetArrivesAsNothing) {
  BackgroundLoads loads(resources);
  const auto missing = loads.Load<TextAsset>("Cards/Missing");
  // The request becomes ready even though nothing was found. Only the null asset tells the
  // failure.
  WaitFor(*missing);
  EXPECT_EQ(missing->asset<TextAsset>(), nullptr);
}

}  // namespace
}  // namespace engine
