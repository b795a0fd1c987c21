#pragma once
// Draws a sprite (or, without one, a plain rectangle) in its rectangle: stretched
// (Simple), nine-sliced with unstretched borders (Sliced), or cut to a fill amount along
// one axis (Filled, for progress bars). Preserve aspect fits a simple sprite inside the
// rectangle without distorting it. Scene settings: "sprite", "color", "imageType"
// (Simple, Sliced, Filled), "border" [left, bottom, right, top] in sprite pixels,
// "fillMethod" (Horizontal, Vertical), "fillOrigin", "fillAmount", "preserveAspect".

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class Sprite;
class Texture2D;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

class UiImage : public Graphic {
  ENGINE_COMPONENT(UiImage)

 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  /// Looks the sprite up by name in the canvas's sprites when first drawn.
  void SetSpriteName(std::string name);
  const std::string& spriteName() const { return spriteName_; }

  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  float fillAmount() const { return fillAmount_; }
  /// Clamped to 0..1.
  void SetFillAmount(float amount);
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  /// 0 fills from the left or bottom, 1 from the right or top.
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool preserveAspect() const { return preserveAspect_; }

  void Populate(UiMesh& mesh, const UiElement& element, Canvas& canvas) override;
  void Configure(const ComponentSettings& settings) override;
  void DumpObjectState(nlohmann::json& dump) const override;

 private:
  void ResolveSprite(Canvas& canvas);
  void AddSimple(UiMesh& mesh, UiRect rect, const Color& color, const UiRect& clip) const;
  void AddFilled(UiMesh& mesh, UiRect rect, const Color& color, const UiRect& clip) const;
  void AddSliced(UiMesh& mesh, const UiRect& rect, const Color& color, const UiRect& clip, float scale) const;

  std::shared_ptr<Sprite> sprite_;
  std::string spriteName_;
  bool spriteResolved_ = true;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
  bool hasBorder_ = false;
  Vector4 border_{0};
  std::shared_ptr<const Texture2D> texture_;  // the sprite's, or the atlas with its white block
  UiRect uv_;
};

}  // namespace engine
