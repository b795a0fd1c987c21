#pragma once
// The object properties that clips and animator poses drive: local position, Euler
// angles and scale, an interface rectangle's anchored position, and the alpha or colour
// of its canvas group or graphic. Named in data as "localPosition.x", "localEulerAngles.z",
// "localScale.y", "anchoredPosition.x", "alpha", "color.r" and so on.

#include <string_view>

namespace engine {

class GameObject;

enum class PropertyKind { LocalPosition, LocalEulerAngles, LocalScale, AnchoredPosition, Alpha, Color };

struct AnimatedProperty {
  PropertyKind kind = PropertyKind::LocalPosition;
  int component = 0;  // x/r = 0, y/g = 1, z/b = 2, a = 3

  /// False for a name that is not one of the above.
  static bool Parse(std::string_view name, AnimatedProperty& property);
  float Read(const GameObject& target) const;
  void Write(GameObject& target, float value) const;
};

}  // namespace engine
