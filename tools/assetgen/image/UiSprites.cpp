// Interface sprites for a light, rounded phone UI. White shapes are meant to be tinted
// by the image widget; the coloured ones carry the game's accent. Rounded rectangles
// are drawn so they 9-slice cleanly (borders listed in image/README.md).
#include <string>

#include "common/Generator.h"
#include "image/SdfPainter.h"
#include "image/Shapes.h"

namespace assetgen {
namespace {

using glm::dvec2;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kAccent{224, 82, 126, 255};
constexpr Rgba kTrack{232, 226, 234, 255};
constexpr Rgba kInk{60, 52, 64, 255};
constexpr Rgba kShadow{46, 22, 46, 70};

// A rounded rectangle filling the sprite less `inset` pixels on every side.
PixelSdf Rounded(dvec2 size, double radius, double inset = 0.0) {
  return [=](dvec2 p) { return shapes::RoundedBox(p - size * 0.5, size * 0.5 - inset, radius); };
}

PixelSdf Disc(dvec2 centre, double radius) {
  return [=](dvec2 p) { return shapes::Circle(p - centre, radius); };
}

// A tick mark as a thick two-segment stroke.
PixelSdf Tick(dvec2 centre, double size, double thickness) {
  const dvec2 a = centre + dvec2(-0.28, 0.02) * size, b = centre + dvec2(-0.08, 0.22) * size,
              c = centre + dvec2(0.3, -0.2) * size;
  return [=](dvec2 p) { return std::min(shapes::Segment(p, a, b), shapes::Segment(p, b, c)) - thickness * 0.5; };
}

// A triangle pointing along `direction` (unit) from `tip`, as an arrow head.
PixelSdf ArrowHead(dvec2 tip, dvec2 direction, double length, double halfWidth) {
  const dvec2 side(-direction.y, direction.x);
  const dvec2 b = tip - direction * length + side * halfWidth, c = tip - direction * length - side * halfWidth;
  return [=](dvec2 p) {
    // Inside when on the inner side of all three edges; distance is the worst edge.
    auto edge = [&](dvec2 from, dvec2 to) {
      const dvec2 e = glm::normalize(to - from);
      return (p - from).x * e.y - (p - from).y * e.x;
    };
    return std::max({edge(tip, b), edge(b, c), edge(c, tip)}) - 2.0;
  };
}

void Write(const Output& output, const std::string& name, const SdfPainter& painter) {
  WritePng(output.File("Sprites/UI/" + name + ".png"), painter.Result());
}

void WriteButtonsAndPanels(const Output& output) {
  Write(output, "ButtonRounded", SdfPainter(128, 128).Fill(Rounded({128, 128}, 32), kWhite));
  Write(output, "ButtonRoundedOutline", SdfPainter(128, 128).Stroke(Rounded({128, 128}, 32, 1), 4, kWhite));
  Write(output, "ButtonPill", SdfPainter(256, 96).Fill(Rounded({256, 96}, 48), kWhite));
  Write(output, "ButtonCircle", SdfPainter(128, 128).Fill(Disc({64, 64}, 63), kWhite));
  Write(output, "ButtonCircleShadow",
        SdfPainter(160, 160).Shadow(Disc({80, 80}, 60), {0, 6}, 14, kShadow).Fill(Disc({80, 80}, 60), kWhite));
  Write(output, "ButtonAccent",
        SdfPainter(160, 128).Shadow(Rounded({160, 128}, 32, 16), {0, 5}, 10, kShadow)
            .Fill(Rounded({160, 128}, 32, 16), kAccent));
  Write(output, "Panel", SdfPainter(192, 192).Fill(Rounded({192, 192}, 48), kWhite));
  Write(output, "PanelShadow", SdfPainter(256, 256).Shadow(Rounded({256, 256}, 48, 32), {0, 8}, 28, kShadow));
  // A bottom sheet: rounded top corners, square bottom (its lower half is off the sprite).
  Write(output, "PanelSheet", SdfPainter(192, 192).Fill(
                                  [](dvec2 p) { return shapes::RoundedBox(p - dvec2(96, 192), {96, 192}, 48); }, kWhite));
  Write(output, "Popup",
        SdfPainter(256, 256).Shadow(Rounded({256, 256}, 40, 32), {0, 8}, 24, kShadow)
            .Fill(Rounded({256, 256}, 40, 32), kWhite));
}

void WriteCards(const Output& output) {
  Write(output, "CardFace", SdfPainter(256, 256).Fill(Rounded({256, 256}, 28), kWhite));
  Write(output, "CardFrame", SdfPainter(256, 256).Stroke(Rounded({256, 256}, 28, 2), 6, kWhite));
  const PixelSdf selectedFrame = Rounded({256, 256}, 24, 10);
  const PixelSdf selectedRing = [selectedFrame](dvec2 p) { return std::abs(selectedFrame(p) + 5.0) - 5.0; };
  Write(output, "CardFrameSelected",
        SdfPainter(256, 256).Shadow(selectedRing, {0, 0}, 12, {224, 82, 126, 150}).Fill(selectedRing, kAccent));
  Write(output, "SelectionMark",
        SdfPainter(96, 96).Shadow(Disc({48, 48}, 38), {0, 3}, 8, kShadow).Fill(Disc({48, 48}, 38), kAccent)
            .Fill(Tick({48, 48}, 56, 8), kWhite));
  Write(output, "SelectionRing", SdfPainter(128, 128).Stroke(Disc({64, 64}, 62), 6, kWhite));
}

// The share pictures' frame and mark: a white mat with an accent hairline round a clear
// window (9-sliced over the picture), and a translucent pill the "ATELIER" mark sits on.
void WriteShareFrame(const Output& output) {
  const PixelSdf window = Rounded({256, 256}, 18, 44);
  const PixelSdf mat = [window](dvec2 p) { return -window(p); };
  Write(output, "PassePartout",
        SdfPainter(256, 256).Shadow(mat, {0, -3}, 12, {46, 22, 46, 60}).Fill(mat, kWhite)
            .Stroke(Rounded({256, 256}, 26, 22), 3, {kAccent[0], kAccent[1], kAccent[2], 210}));
  Write(output, "WaterMarkBadge",
        SdfPainter(256, 96).Shadow(Rounded({256, 96}, 40, 8), {0, 3}, 8, kShadow)
            .Fill(Rounded({256, 96}, 40, 8), {255, 255, 255, 225})
            .Stroke(Rounded({256, 96}, 40, 8), 3, kAccent));
}

void WriteBarsAndControls(const Output& output) {
  Write(output, "ProgressBarBack", SdfPainter(256, 32).Fill(Rounded({256, 32}, 16), kTrack));
  Write(output, "ProgressBarFill", SdfPainter(256, 32).Fill(Rounded({256, 32}, 16), kWhite));
  Write(output, "SliderTrack", SdfPainter(256, 16).Fill(Rounded({256, 16}, 8), kTrack));
  Write(output, "SliderFill", SdfPainter(256, 16).Fill(Rounded({256, 16}, 8), kWhite));
  Write(output, "SliderHandle",
        SdfPainter(96, 96).Shadow(Disc({48, 48}, 32), {0, 4}, 10, kShadow).Fill(Disc({48, 48}, 32), kWhite)
            .Stroke(Disc({48, 48}, 32), 5, kAccent));
  auto toggle = [](bool on) {
    SdfPainter painter(128, 72);
    painter.Fill(Rounded({128, 72}, 32, 4), on ? kAccent : kTrack)
        .Shadow(Disc({on ? 92.0 : 36.0, 36}, 26), {0, 2}, 6, kShadow)
        .Fill(Disc({on ? 92.0 : 36.0, 36}, 26), kWhite);
    return painter;
  };
  Write(output, "ToggleOn", toggle(true));
  Write(output, "ToggleOff", toggle(false));
  // The move control: four arrow heads round a centre knob, white on a soft shadow.
  SdfPainter cross(256, 256);
  const dvec2 centre = cross.Centre();
  std::vector<PixelSdf> parts{Disc(centre, 26)};
  for (dvec2 direction : {dvec2(1, 0), dvec2(-1, 0), dvec2(0, 1), dvec2(0, -1)}) {
    parts.push_back(ArrowHead(centre + direction * 110.0, direction, 46, 34));
  }
  const PixelSdf all = [parts](dvec2 p) {
    double d = 1e9;
    for (const auto& part : parts) d = std::min(d, part(p));
    return d;
  };
  cross.Shadow(all, {0, 4}, 10, kShadow).Fill(all, kWhite).Stroke(Disc(centre, 26), 5, kAccent);
  Write(output, "MoveCross", cross);
}

void WriteSpinnerAndBackground(const Output& output) {
  // A loading ring whose arc fades towards its tail, for a spinning indicator.
  SdfPainter spinner(128, 128);
  const PixelSdf ring = [](dvec2 p) { return std::abs(glm::length(p - dvec2(64, 64)) - 50.0) - 7.0; };
  for (int step = 0; step < 24; ++step) {
    const double start = step * shapes::kTau / 32.0, end = (step + 1) * shapes::kTau / 32.0;
    const auto alpha = std::uint8_t(40 + 215 * step / 23);
    spinner.Fill([ring, start, end](dvec2 p) {
      const double angle = shapes::Fract(std::atan2(p.y - 64, p.x - 64) / shapes::kTau) * shapes::kTau;
      const double outside = angle < start ? (start - angle) * 57.0 : angle > end ? (angle - end) * 57.0 : 0.0;
      return std::max(ring(p), outside - 0.5);
    }, {kAccent[0], kAccent[1], kAccent[2], alpha});
  }
  Write(output, "LoadingSpinner", spinner);
  // The screen background: a soft vertical blush-to-lilac gradient.
  Image background(270, 480, 3);
  for (int y = 0; y < background.height; ++y) {
    const double t = shapes::SmoothStep(0.0, 1.0, double(y) / (background.height - 1));
    for (int x = 0; x < background.width; ++x) {
      const Rgba top{252, 238, 242, 255}, bottom{234, 228, 248, 255};
      for (int c = 0; c < 3; ++c) background.At(x, y)[c] = std::uint8_t(top[c] + (bottom[c] - top[c]) * t);
    }
  }
  WritePng(output.File("Sprites/UI/Background.png"), background);
  Write(output, "Divider", SdfPainter(64, 4).Fill(Rounded({64, 4}, 2), {kInk[0], kInk[1], kInk[2], 40}));
}

ASSETGEN_GENERATOR("Sprites/UI/Buttons", WriteButtonsAndPanels);
ASSETGEN_GENERATOR("Sprites/UI/Cards", WriteCards);
ASSETGEN_GENERATOR("Sprites/UI/Share", WriteShareFrame);
ASSETGEN_GENERATOR("Sprites/UI/Controls", WriteBarsAndControls);
ASSETGEN_GENERATOR("Sprites/UI/Background", WriteSpinnerAndBackground);

}  // namespace
}  // namespace assetgen
