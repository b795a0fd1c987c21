/*
 * Builds clips from JSON and applies them to an object tree. FromJson checks each entry, parses
 * its property name and keys, and derives the clip's length from the curves. SampleAt then
 * evaluates the curves at a time the caller has already wrapped and writes each result to its
 * target.
 */
#include "platform/anim/AnimationClip.h"

#include <array>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

namespace engine {
namespace {

// The order must match the WrapMode enumerators, since ParseWrapMode casts the index to the enum.
constexpr std::array<std::string_view, 5> kWrapModeNames = {"Default", "Once", "Loop", "PingPong", "ClampForever"};

}  // namespace

bool ParseWrapMode(std::string_view text, WrapMode& mode) {
  for (std::size_t i = 0; i < kWrapModeNames.size(); ++i) {
    if (kWrapModeNames[i] == text) {
      mode = WrapMode(i);
      return true;
    }
  }
  return false;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& entry, std::string& error) {
  if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
    error = "a clip needs a \"name\"";
    return nullptr;
  }
  const std::string name = entry["name"].get<std::string>();
  WrapMode wrap = WrapMode::Once;
  // ParseWrapMode stores into `wrap` as part of this test; an entry without "wrapMode" keeps Once.
  if (entry.contains("wrapMode") && !(entry["wrapMode"].is_string() && ParseWrapMode(entry["wrapMode"].get<std::string>(), wrap))) {
    error = "clip \"" + name + "\": unknown wrapMode " + entry["wrapMode"].dump();
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>(name, 0.0f, wrap);
  for (const auto& curveEntry : entry.value("curves", nlohmann::json::array())) {
    AnimatedProperty property;
    const std::string propertyName = curveEntry.value("property", "");
    if (!AnimatedProperty::Parse(propertyName, property)) {
      error = "clip \"" + name + "\": unknown property \"" + propertyName + "\"";
      // One bad curve rejects the whole clip, so a partly built one is never returned.
      return nullptr;
    }
    AnimationCurve curve;
    if (!AnimationCurve::FromJson(curveEntry.value("keys", nlohmann::json()), curve, error)) {
      error = "clip \"" + name + "\", " + propertyName + ": " + error;
      return nullptr;
    }
    // The length grows to the latest last key: curves ending at 0.5 and 2 seconds give 2.
    clip->length_ = std::max(clip->length_, curve.duration());
    clip->AddCurve(curveEntry.value("path", ""), property, std::move(curve));
  }
  const auto length = entry.find("length");
  // A numeric "length" replaces the derived one, even when it is shorter than the curves.
  if (length != entry.end() && length->is_number()) clip->length_ = length->get<float>();
  return clip;
}

void AnimationClip::AddCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
  curves_.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::SampleAt(GameObject& root, float time) const {
  for (const CurveBinding& binding : curves_) {
    // Paths are looked up at every sample, so children added or removed later are taken into
    // account; a path that finds nothing is skipped. Curves run in order, so the later of two on
    // the same property wins.
    GameObject* target = binding.path.empty() ? &root : root.Find(binding.path);
    if (target) binding.property.Write(*target, binding.curve.Evaluate(time));
  }
}

}  // namespace engine
