#pragma once
// Internal to platform/physics: turns the trigger pairs that overlap after each step into
// OnTriggerEnter/OnTriggerExit calls on the components of both objects. Each side hears
// one enter when its pair starts overlapping and one exit when it stops or when the other
// collider leaves the world. Events go out in the colliders' registration order, and
// handlers may enable, disable or destroy colliders while they run.

#include <compare>
#include <cstdint>
#include <deque>
#include <set>
#include <utility>
#include <vector>

namespace engine {

class Collider;

class TriggerTracker {
 public:
  /// A collider with its registration serial, which orders all events.
  struct Ref {
    std::uint64_t serial = 0;
    Collider* collider = nullptr;
    std::strong_ordering operator<=>(const Ref& other) const { return serial <=> other.serial; }
    bool operator==(const Ref& other) const { return serial == other.serial; }
  };
  /// Two overlapping colliders, the lower serial first.
  struct Pair {
    Ref first;
    Ref second;
    auto operator<=>(const Pair&) const = default;
  };

  /// This step's overlapping pairs: new ones enter, vanished ones exit.
  void Update(std::vector<Pair> overlapping);
  /// The collider leaves the world: its pairs end now and, when asked, the other sides
  /// hear the exit.
  void Forget(Ref collider, bool notifyPartners);

 private:
  struct Notice {
    Ref receiver;
    Ref other;
    bool enter;
  };
  void Deliver(const Notice& notice);
  void NotifyComponents(const Notice& notice);
  bool Departed(const Ref& collider) const { return departed_.count(collider.serial) != 0; }
  void EndDelivery();

  std::vector<Pair> overlapping_;            // sorted
  std::set<std::pair<Ref, Ref>> told_;       // (receiver, other): enter heard, exit not yet
  std::deque<Notice> queue_;
  std::set<std::uint64_t> departed_;         // left the world while events were going out
  int deliveryDepth_ = 0;
};

}  // namespace engine
