/*
 * Lays a string out into glyph quads and adds them to the interface mesh. The setters only store a
 * setting and mark the layout dirty; the work waits until Populate, which calls UpdateLayout
 * first. That compares the box, canvas scale and font generation with those of the last layout and
 * calls Build only when something differs. Best fit may call Build several times, each replacing
 * layout_, so the last call must be for the chosen size.
 */
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include "platform/core/ComponentSettings.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiAssets.h"

namespace engine {

// The layout and its record are left out; dirty_ starts true, so the copy lays itself out when
// first drawn.
Text::Text(const Text& other)
    : Graphic(other),
      text_(other.text_),
      font_(other.font_),
      fontSize_(other.fontSize_),
      alignment_(other.alignment_),
      richText_(other.richText_),
      wrap_(other.wrap_),
      truncate_(other.truncate_),
      lineSpacing_(other.lineSpacing_),
      bestFit_(other.bestFit_),
      minFontSize_(other.minFontSize_) {}

void Text::SetText(std::string text) {
  // Setting the same text every frame therefore costs no new layout.
  if (text == text_) return;
  text_ = std::move(text);
  dirty_ = true;
}

void Text::SetFont(std::string nameOrRole) {
  font_ = std::move(nameOrRole);
  dirty_ = true;
}

void Text::SetFontSize(float size) {
  fontSize_ = size;
  dirty_ = true;
}

void Text::SetAlignment(TextAnchor alignment) {
  alignment_ = alignment;
  dirty_ = true;
}

void Text::SetRichText(bool rich) {
  richText_ = rich;
  dirty_ = true;
}

void Text::SetOverflow(bool wrap, bool truncate) {
  wrap_ = wrap;
  truncate_ = truncate;
  dirty_ = true;
}

void Text::SetBestFit(bool bestFit, float minSize) {
  bestFit_ = bestFit;
  minFontSize_ = minSize;
  dirty_ = true;
}

void Text::UpdateLayout(const UiElement& element, Canvas& canvas) {
  const Vector2 box = element.rect.size();
  const float scale = canvas.scaleFactor();
  // Read before the layout is built: if font files arrive during it, the stored number is already
  // old and the next call lays the text out again.
  const int fontFiles = FontFilesGeneration();
  if (!dirty_ && box == laidOutBox_ && scale == laidOutScale_ && fontFiles == laidOutFontFiles_) return;
  const Font* font = canvas.assets().fonts().Get(font_);
  // Returning before dirty_ is cleared makes the next Populate try again.
  if (!font) return;
  Build(fontSize_, *font, box, canvas);
  if (bestFit_ && !Fits(box) && minFontSize_ < fontSize_) {
    // Halve the interval between a size that fits and one that does not down to
    // half a size unit, and lay the text out at the largest size found to fit.
    float fits = minFontSize_, tooLarge = fontSize_;
    // From 10 and 40 the first try is 25; if it fits, the next is 32.5. Six halvings bring the gap
    // of 30 to about 0.47. The minimum itself is never tested, so it is used even when the text
    // does not fit there.
    while (tooLarge - fits > 0.5f) {
      const float middle = 0.5f * (fits + tooLarge);
      Build(middle, *font, box, canvas);
      (Fits(box) ? fits : tooLarge) = middle;
    }
    // The last size tried may have been too large, and layout_ would still hold it.
    if (laidOutFontSize_ != fits) Build(fits, *font, box, canvas);
  }
  dirty_ = false;
  laidOutBox_ = box;
  laidOutScale_ = scale;
  laidOutFontFiles_ = fontFiles;
}

bool Text::Fits(const Vector2& box) const {
  // The slack lets a text 100.4 wide pass in a box of 100.
  constexpr float kSlack = 0.5f;
  const Vector2 size = layout_.textSize();
  return layout_.wrappedLineCount() <= layout_.lineCount() && size.x <= box.x + kSlack && size.y <= box.y + kSlack;
}

void Text::Build(float size, const Font& font, const Vector2& box, Canvas& canvas) {
  TextLayoutSettings settings;
  settings.fontSize = size;
  settings.pixelScale = canvas.scaleFactor();
  settings.alignment = alignment_;
  settings.richText = richText_;
  settings.wrap = wrap_;
  settings.truncate = truncate_;
  settings.lineSpacing = lineSpacing_;
  layout_.Build(text_, font, settings, box, canvas.assets().atlas());
  laidOutFontSize_ = size;
}

void Text::Populate(UiMesh& mesh, const UiElement& element, Canvas& canvas) {
  UpdateLayout(element, canvas);
  // Build works on this same atlas, so its texture is taken only after the layout is up to date.
  GlyphAtlas& atlas = canvas.assets().atlas();
  const std::shared_ptr<const Texture2D>& texture = atlas.texture();
  const Color base = DrawColor(element);
  const UiRect clip = element.clip.Intersect(element.rect);
  for (const TextQuad& quad : layout_.quads()) {
    const CharStyle& style = layout_.styles()[quad.style];
    Color color = base;
    // A tag's colour replaces the label's, but the alphas multiply, so coloured words fade with
    // the label: 0.5 and 0.5 give 0.25.
    if (style.hasColor) color = Color(Vector3(style.color), style.color.a * base.a);
    UiRect uv;
    atlas.UvRect(quad.atlasX, quad.atlasY, int(quad.size.x), int(quad.size.y), uv.min, uv.max);
    // Quads are stored relative to the rectangle's corner, so moving the label without resizing it
    // needs no new layout.
    const Vector2 min = element.rect.min + quad.min;
    mesh.AddQuad({min, min + quad.size}, uv, color, texture, clip);
  }
}

void Text::Configure(const ComponentSettings& settings) {
  Graphic::Configure(settings);
  text_ = settings.GetString("text", text_);
  font_ = settings.GetString("font", font_);
  fontSize_ = settings.GetFloat("fontSize", fontSize_);
  if (settings.Has("alignment") && !ParseTextAnchor(settings.GetString("alignment"), alignment_)) {
    LogWarning("{}: unknown text alignment \"{}\"", settings.sourceName(), settings.GetString("alignment"));
  }
  richText_ = settings.GetBool("richText", richText_);
  // A missing entry gives wrapping and truncation, whatever was set before; any other word turns
  // them off.
  wrap_ = settings.GetString("horizontalOverflow", "Wrap") == "Wrap";
  truncate_ = settings.GetString("verticalOverflow", "Truncate") == "Truncate";
  lineSpacing_ = settings.GetFloat("lineSpacing", lineSpacing_);
  bestFit_ = settings.GetBool("bestFit", bestFit_);
  minFontSize_ = settings.GetFloat("minFontSize", minFontSize_);
  dirty_ = true;
}

void Text::DumpObjectState(nlohmann::json& dump) const {
  dump["text"] = text_;
  dump["font"] = font_;
  dump["fontSize"] = fontSize_;
  if (bestFit_) dump["laidOutFontSize"] = laidOutFontSize_;
}

}  // namespace engine
