#pragma once
// A component that records its lifecycle calls into a shared journal.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

/// Holds a journal; list it before the engine fixture among the bases so that the
/// journal outlives the components writing to it while the engine shuts down.
struct JournalOwner {
  Journal journal;
};

class RecordingComponent : public Component {
  ENGINE_COMPONENT(RecordingComponent)

 public:
  RecordingComponent() = default;
  explicit RecordingComponent(Journal* journal) : journal_(journal) {}

  /// Another object this component points at (checked after cloning).
  GameObject* buddy = nullptr;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void RemapReferences(const ObjectMap& map) override { buddy = map.Map(buddy); }

  void Note(const std::string& what) {
    if (journal_) journal_->push_back(gameObject().name() + "." + what);
  }

 private:
  Journal* journal_ = nullptr;
};

}  // namespace engine::testing
