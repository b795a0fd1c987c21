/*
 * Turns each step's overlapping pairs into enter and exit calls on the components of both objects.
 * Update compares the new pairs with the previous ones and queues notices, Deliver checks each
 * against told_, and NotifyComponents makes the calls. Handlers may lead back into Forget, so
 * departed_ remembers removed colliders until the outermost delivery ends.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/physics/Collider.h"

namespace engine {

void TriggerTracker::Update(std::vector<Pair> overlapping) {
  // set_difference needs both lists sorted. If A-B and A-C overlapped before and A-C and B-C do
  // now, A-B has ended and B-C has started.
  std::sort(overlapping.begin(), overlapping.end());
  overlapping.erase(std::unique(overlapping.begin(), overlapping.end()), overlapping.end());
  std::vector<Pair> ended, started;
  std::set_difference(overlapping_.begin(), overlapping_.end(), overlapping.begin(), overlapping.end(),
                      std::back_inserter(ended));
  std::set_difference(overlapping.begin(), overlapping.end(), overlapping_.begin(), overlapping_.end(),
                      std::back_inserter(started));
  overlapping_ = std::move(overlapping);

  for (const Pair& p : ended) {
    queue_.push_back({p.first, p.second, false});
    queue_.push_back({p.second, p.first, false});
  }
  for (const Pair& p : started) {
    queue_.push_back({p.first, p.second, true});
    queue_.push_back({p.second, p.first, true});
  }
  ++deliveryDepth_;
  while (!queue_.empty()) {
    // Copied and popped before delivery, because a handler may reach Forget, which erases from the
    // queue.
    const Notice notice = queue_.front();
    queue_.pop_front();
    Deliver(notice);
  }
  EndDelivery();
}

void TriggerTracker::Forget(Ref collider, bool notifyPartners) {
  auto involves = [&](const Ref& a, const Ref& b) { return a == collider || b == collider; };
  std::erase_if(overlapping_, [&](const Pair& p) { return involves(p.first, p.second); });
  std::erase_if(queue_, [&](const Notice& n) { return involves(n.receiver, n.other); });

  // Collect first: the exits below may run handlers that change told_.
  std::vector<Ref> listeners;
  for (auto it = told_.begin(); it != told_.end();) {
    if (!involves(it->first, it->second)) {
      ++it;
      continue;
    }
    // Only partners that were told of an enter hear the exit; the departing collider itself gets
    // no call.
    if (notifyPartners && it->second == collider) listeners.push_back(it->first);
    it = told_.erase(it);
  }
  ++deliveryDepth_;
  for (const Ref& listener : listeners) {
    if (!Departed(listener)) NotifyComponents({listener, collider, false});
  }
  // Marked only after the exits above, since NotifyComponents stops as soon as either side has
  // departed.
  departed_.insert(collider.serial);
  EndDelivery();
}

void TriggerTracker::Deliver(const Notice& notice) {
  const std::pair<Ref, Ref> key{notice.receiver, notice.other};
  if (notice.enter) {
    // An exit goes out only if its enter did, and an enter only once until then.
    if (!told_.insert(key).second) return;
  } else if (told_.erase(key) == 0) {
    return;
  }
  NotifyComponents(notice);
}

void TriggerTracker::NotifyComponents(const Notice& notice) {
  // Re-checked before each call: a handler may take either collider out of the world,
  // and a collider that left may be freed.
  for (std::size_t i = 0;; ++i) {
    if (Departed(notice.receiver) || Departed(notice.other)) return;
    // The component list is read afresh on each round, as a handler may change it.
    const GameObject& object = notice.receiver.collider->gameObject();
    if (object.destroyRequested() || i >= object.components().size()) return;
    Component& component = *object.components()[i];
    Collider& other = *notice.other.collider;
    if (notice.enter) {
      RunGuarded(component, "OnTriggerEnter", [&] { component.OnTriggerEnter(other); });
    } else {
      RunGuarded(component, "OnTriggerExit", [&] { component.OnTriggerExit(other); });
    }
  }
}

void TriggerTracker::EndDelivery() {
  // A Forget inside a handler takes the depth from 1 to 2 and back, so the outer delivery still
  // sees who left.
  if (--deliveryDepth_ == 0) departed_.clear();
}

}  // namespace engine
