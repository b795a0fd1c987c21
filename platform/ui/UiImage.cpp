/*
 * Turns an image's settings into textured quads in the canvas mesh. Setters and Configure only
 * store state; Populate then resolves a pending sprite name, picks the texture and texture
 * coordinates, and hands over to the simple, filled or sliced routine. Those routines read the
 * texture_ and uv_ that Populate has just set, so they must run after it.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiAssets.h"

namespace engine {

// Marking the sprite as resolved keeps Populate from replacing it with a lookup by name. The name
// is taken from the sprite so that spriteName() and the state dump agree with what is drawn; a
// null sprite clears it.
void UiImage::SetSprite(std::shared_ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  spriteName_ = sprite_ ? sprite_->name() : std::string();
  spriteResolved_ = true;
}

// Loading has to wait for Populate because the sprites are reached through the canvas. The old
// sprite is dropped at once. An empty name counts as resolved, so it gives the plain rectangle
// without a lookup.
void UiImage::SetSpriteName(std::string name) {
  spriteName_ = std::move(name);
  sprite_ = nullptr;
  spriteResolved_ = spriteName_.empty();
}

void UiImage::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void UiImage::ResolveSprite(Canvas& canvas) {
  if (spriteResolved_) return;
  sprite_ = canvas.assets().LoadSprite(spriteName_);
  if (sprite_ && hasBorder_) sprite_->SetBorder(border_);
  // Set even when the load gave nullptr, so a missing sprite is not looked up again on each draw.
  spriteResolved_ = true;
}

void UiImage::Populate(UiMesh& mesh, const UiElement& element, Canvas& canvas) {
  ResolveSprite(canvas);
  if (sprite_) {
    texture_ = sprite_->sharedTexture();
    uv_ = {sprite_->Uv(Vector2(0)), sprite_->Uv(sprite_->rect().size())};
  } else {
    GlyphAtlas& atlas = canvas.assets().atlas();
    texture_ = atlas.texture();
    // Both corners are the same point of the atlas, so the whole quad samples white and shows just
    // its colour. Using the atlas also lets it join the batch of neighbouring quads that draw from
    // it.
    uv_ = {atlas.whiteUv(), atlas.whiteUv()};
  }
  const Color color = DrawColor(element);
  // A sliced image without a sprite or with a zero border falls through to AddSimple, where
  // preserve aspect applies again.
  const bool sliced = type_ == ImageType::Sliced && sprite_ && sprite_->border() != Vector4(0);
  if (sliced) {
    AddSliced(mesh, element.rect, color, element.clip, canvas.scaleFactor());
  } else if (type_ == ImageType::Filled) {
    AddFilled(mesh, element.rect, color, element.clip);
  } else {
    AddSimple(mesh, element.rect, color, element.clip);
  }
}

void UiImage::AddSimple(UiMesh& mesh, UiRect rect, const Color& color, const UiRect& clip) const {
  if (preserveAspect_ && sprite_) {
    const Vector2 spriteSize = sprite_->rect().size();
    // The smaller ratio wins so that both sides fit: a 100x50 sprite in a 300x100 rectangle has
    // ratios 3 and 2, and is drawn 200x100 around the centre.
    const float scale = std::min(rect.width() / spriteSize.x, rect.height() / spriteSize.y);
    const Vector2 half = spriteSize * scale * 0.5f;
    rect = {rect.center() - half, rect.center() + half};
  }
  mesh.AddQuad(rect, uv_, color, texture_, clip);
}

// Cuts the rectangle and its texture coordinates by the same fraction, so the picture is cropped
// rather than squeezed. With a width of 200 and a fill of 0.25 from origin 0, 150 pixels and three
// quarters of the texture range go from the right. Any origin other than 0 cuts from the low side
// instead.
void UiImage::AddFilled(UiMesh& mesh, UiRect rect, const Color& color, const UiRect& clip) const {
  const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
  UiRect uv = uv_;
  const float cut = rect.size()[axis] * (1 - fillAmount_);
  const float uvCut = (uv.max[axis] - uv.min[axis]) * (1 - fillAmount_);
  if (fillOrigin_ == 0) {
    rect.max[axis] -= cut;
    uv.max[axis] -= uvCut;
  } else {
    rect.min[axis] += cut;
    uv.min[axis] += uvCut;
  }
  if (fillAmount_ > 0) mesh.AddQuad(rect, uv, color, texture_, clip);
}

void UiImage::AddSliced(UiMesh& mesh, const UiRect& rect, const Color& color, const UiRect& clip, float scale) const {
  const Vector4& border = sprite_->border();  // left, bottom, right, top in sprite pixels
  const Vector2 spriteSize = sprite_->rect().size();
  Vector2 low = Vector2(border.x, border.y) * scale;
  Vector2 high = Vector2(border.z, border.w) * scale;
  // Borders wider than the rectangle shrink together so the corners still meet.
  for (int axis = 0; axis < 2; ++axis) {
    const float total = low[axis] + high[axis];
    // With borders of 40 and 40 in a rectangle 60 wide, shrink is 0.75 and each becomes 30. The
    // middle column then has no width and is skipped below. The test for a positive total avoids
    // dividing by zero.
    if (total > rect.size()[axis] && total > 0) {
      const float shrink = rect.size()[axis] / total;
      low[axis] *= shrink;
      high[axis] *= shrink;
    }
  }
  const float xs[4] = {rect.min.x, rect.min.x + low.x, rect.max.x - high.x, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + low.y, rect.max.y - high.y, rect.max.y};
  // These stay in unscaled sprite pixels while xs and ys are in screen pixels, so a shrunken
  // corner still shows its whole border art.
  const float us[4] = {0, border.x, spriteSize.x - border.z, spriteSize.x};
  const float vs[4] = {0, border.y, spriteSize.y - border.w, spriteSize.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const UiRect cell{{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}};
      const UiRect cellUv{sprite_->Uv({us[col], vs[row]}), sprite_->Uv({us[col + 1], vs[row + 1]})};
      if (!cell.empty()) mesh.AddQuad(cell, cellUv, color, texture_, clip);
    }
  }
}

// An absent setting keeps the current value, except that "imageType" and "fillMethod" go back to
// Simple and Horizontal.
void UiImage::Configure(const ComponentSettings& settings) {
  Graphic::Configure(settings);
  if (settings.Has("sprite")) SetSpriteName(settings.GetString("sprite"));
  // "type" names the component itself in a scene file.
  const std::string type = settings.GetString("imageType", "Simple");
  type_ = type == "Sliced" ? ImageType::Sliced : type == "Filled" ? ImageType::Filled : ImageType::Simple;
  if (type != "Simple" && type != "Sliced" && type != "Filled") {
    LogWarning("{}: unknown image type \"{}\"", settings.sourceName(), type);
  }
  fillMethod_ = settings.GetString("fillMethod", "Horizontal") == "Vertical" ? FillMethod::Vertical : FillMethod::Horizontal;
  fillOrigin_ = settings.GetInt("fillOrigin", fillOrigin_);
  SetFillAmount(settings.GetFloat("fillAmount", fillAmount_));
  preserveAspect_ = settings.GetBool("preserveAspect", preserveAspect_);
  if (settings.Has("border")) {
    const auto& values = settings.json().at("border");
    // Checked by hand because get<float>() throws on a value that is not a number. A malformed
    // border is logged and the earlier one stays.
    const bool numbers = values.is_array() && values.size() == 4 &&
                         std::all_of(values.begin(), values.end(), [](const auto& v) { return v.is_number(); });
    if (numbers) {
      border_ = Vector4(values[0].get<float>(), values[1].get<float>(), values[2].get<float>(), values[3].get<float>());
      hasBorder_ = true;
    } else {
      LogWarning("{}: \"border\" must be [left, bottom, right, top]", settings.sourceName());
    }
  }
}

void UiImage::DumpObjectState(nlohmann::json& dump) const {
  dump["sprite"] = spriteName_;
  dump["fillAmount"] = fillAmount_;
  dump["enabled"] = enabled();
}

}  // namespace engine
