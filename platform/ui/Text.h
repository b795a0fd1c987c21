#pragma once
// A text label: a UTF-8 string in a font (by name or role, see FontLibrary), size in
// canvas units, colour and alignment, with the rich-text tags of RichText.h. Lines wrap
// at the rectangle's width, lines beyond its height are dropped, and every glyph is
// clipped to the rectangle. With best fit on ("bestFit", "minFontSize") a text that
// would not fit its rectangle is shown at the largest size down to the minimum that fits.
// The layout is redone only when the text, its settings or its rectangle change, or when
// font files were added (a fallback fetched on demand).

#include <string>

#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Font;

class Text : public Graphic {
  ENGINE_COMPONENT(Text)

 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const std::string& font() const { return font_; }
  void SetFont(std::string nameOrRole);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  bool richText() const { return richText_; }
  void SetRichText(bool rich);
  /// Wrap: break long lines; truncate: drop lines below the rectangle.
  void SetOverflow(bool wrap, bool truncate);
  /// Shrinks a text that does not fit its rectangle, down to `minSize` at the smallest.
  void SetBestFit(bool bestFit, float minSize);
  /// The size of the last layout: fontSize(), or less when best fit shrank the text.
  float laidOutFontSize() const { return laidOutFontSize_; }

  /// The last layout (valid after the canvas drew or laid out this text).
  const TextLayout& layout() const { return layout_; }

  void Populate(UiMesh& mesh, const UiElement& element, Canvas& canvas) override;
  void Configure(const ComponentSettings& settings) override;
  void DumpObjectState(nlohmann::json& dump) const override;

  Text() = default;
  Text(const Text& other);

 private:
  void UpdateLayout(const UiElement& element, Canvas& canvas);
  void Build(float size, const Font& font, const Vector2& box, Canvas& canvas);
  bool Fits(const Vector2& box) const;

  std::string text_;
  std::string font_ = "regular";
  float fontSize_ = 40;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool richText_ = true;
  bool wrap_ = true;
  bool truncate_ = true;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  float minFontSize_ = 10;
  float laidOutFontSize_ = 0;
  TextLayout layout_;
  bool dirty_ = true;
  Vector2 laidOutBox_{-1};
  float laidOutScale_ = 0;
  int laidOutFontFiles_ = 0;  // FontFilesGeneration() of the layout: new fonts redo it
};

}  // namespace engine
