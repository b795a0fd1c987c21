/*
 * Turns a property name into a kind and a component index, then reads or writes that single float
 * through the object's transform, rectangle, canvas group or graphic. Parse fills the pair that
 * Read and Write switch on; those two do no range check of their own, so a pair built by hand must
 * keep its component within the kind's range. When the needed interface component is absent, Read
 * gives a fixed value and Write does nothing.
 */
#include "platform/anim/AnimatedProperty.h"

#include <array>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// `components` is how many indices are valid after the dot; 0 marks a name that takes no suffix.
struct KindName {
  std::string_view name;
  PropertyKind kind;
  int components;
};
constexpr std::array<KindName, 6> kKinds = {{{"localPosition", PropertyKind::LocalPosition, 3},
                                             {"localEulerAngles", PropertyKind::LocalEulerAngles, 3},
                                             {"localScale", PropertyKind::LocalScale, 3},
                                             {"anchoredPosition", PropertyKind::AnchoredPosition, 2},
                                             {"alpha", PropertyKind::Alpha, 0},
                                             {"color", PropertyKind::Color, 4}}};

// Both spellings share the same indices, so "localScale.g" means y. "w" gives 3, which Parse
// accepts just for a colour, the one kind with four components.
int ComponentIndex(std::string_view suffix) {
  static constexpr std::string_view kXyz = "xyzw";
  static constexpr std::string_view kRgba = "rgba";
  if (suffix.size() != 1) return -1;
  if (const auto i = kXyz.find(suffix[0]); i != std::string_view::npos) return int(i);
  if (const auto i = kRgba.find(suffix[0]); i != std::string_view::npos) return int(i);
  return -1;
}

}  // namespace

bool AnimatedProperty::Parse(std::string_view name, AnimatedProperty& property) {
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  for (const KindName& kind : kKinds) {
    if (kind.name != base) continue;
    if (kind.components == 0) {
      // Index 3 is the colour's alpha channel, needed when the object has no canvas group and the
      // graphic is used instead.
      property = {kind.kind, 3};
      return dot == std::string_view::npos;
    }
    if (dot == std::string_view::npos) return false;
    const int component = ComponentIndex(name.substr(dot + 1));
    // For example, "anchoredPosition.z" gives index 2 and is refused, because that kind has 2
    // components.
    if (component < 0 || component >= kind.components) return false;
    property = {kind.kind, component};
    return true;
  }
  return false;
}

float AnimatedProperty::Read(const GameObject& target) const {
  const Transform& t = target.transform();
  switch (kind) {
    case PropertyKind::LocalPosition: return t.localPosition()[component];
    case PropertyKind::LocalEulerAngles: return t.localEulerAngles()[component];
    case PropertyKind::LocalScale: return t.localScale()[component];
    case PropertyKind::AnchoredPosition: {
      const auto* rect = target.GetComponent<RectTransform>();
      return rect ? rect->anchoredPosition()[component] : 0;
    }
    case PropertyKind::Alpha:
      // A canvas group takes precedence over the graphic's own alpha; with neither present the
      // result is 1.
      if (const auto* group = target.GetComponent<CanvasGroup>()) return group->alpha();
      [[fallthrough]];
    case PropertyKind::Color: {
      const auto* graphic = target.GetComponent<Graphic>();
      return graphic ? graphic->color()[component] : 1;
    }
  }
  return 0;
}

void AnimatedProperty::Write(GameObject& target, float value) const {
  Transform& t = target.transform();
  switch (kind) {
    case PropertyKind::LocalPosition: {
      // The setter takes a whole vector, so the other axes are read first and passed back
      // unchanged.
      Vector3 p = t.localPosition();
      p[component] = value;
      t.SetLocalPosition(p);
      return;
    }
    case PropertyKind::LocalEulerAngles: {
      Vector3 e = t.localEulerAngles();
      e[component] = value;
      t.SetLocalEulerAngles(e);
      return;
    }
    case PropertyKind::LocalScale: {
      Vector3 s = t.localScale();
      s[component] = value;
      t.SetLocalScale(s);
      return;
    }
    case PropertyKind::AnchoredPosition:
      if (auto* rect = target.GetComponent<RectTransform>()) {
        Vector2 p = rect->anchoredPosition();
        p[component] = value;
        rect->SetAnchoredPosition(p);
      }
      return;
    case PropertyKind::Alpha:
      // The choice between group and graphic must match Read, or a blend would start from one
      // component's alpha and write to the other's.
      if (auto* group = target.GetComponent<CanvasGroup>()) {
        group->SetAlpha(value);
        return;
      }
      [[fallthrough]];
    case PropertyKind::Color:
      if (auto* graphic = target.GetComponent<Graphic>()) {
        Color c = graphic->color();
        c[component] = value;
        graphic->SetColor(c);
      }
      return;
  }
}

}  // namespace engine
