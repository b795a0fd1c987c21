// share_check WORKDIR: checks what the share_pictures script left behind. The share files
// in WORKDIR/data are 8-bit RGB, the square one the rows 420–1499 of the screenshot of the
// frame it was taken from and the full one that whole frame, both from the second share
// (so the first share's files were replaced); WORKDIR/Pictures holds the first square
// picture without a message and the second full picture with the typed one. Each share
// picture carries the design code's QR symbol in its bottom-left corner (at most two fifths
// of its shorter side, a fortieth in from the edges): that corner must differ from the frame
// and is left out of the comparisons; the symbols read back (zbar) as the design code the
// final dump shows.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/storage/Image.h"
#include "platform/storage/Png.h"
#include "tests/platform/storage/QrReader.h"

namespace {

namespace fs = std::filesystem;

int failures = 0;

void Check(bool condition, const std::string& what) {
  if (condition) return;
  std::printf("FAIL: %s\n", what.c_str());
  ++failures;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

engine::Image Load(const fs::path& file) {
  std::string error;
  std::optional<engine::Image> image = engine::LoadPngFile(file, &error);
  Check(image.has_value(), file.string() + ": " + error);
  return image ? *image : engine::Image();
}

/// Rows `top` .. `top + height - 1` of `image`.
engine::Image Rows(const engine::Image& image, int top, int height) {
  if (top < 0 || top + height > image.height) return {};
  engine::Image rows(image.width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      for (int c = 0; c < 4; ++c) rows.At(x, y)[c] = image.At(x, top + y)[c];
    }
  }
  return rows;
}

/// Whether (x, y) lies in the corner the QR symbol may take.
bool InQrCorner(const engine::Image& image, int x, int y) {
  const int shorter = std::min(image.width, image.height);
  const int corner = shorter * 2 / 5 + shorter / 40;
  return x < corner && y >= image.height - corner;
}

/// The number of pixels whose colour differs in or outside the QR corner; -1 for pictures
/// of different sizes.
long DifferingPixels(const engine::Image& a, const engine::Image& b, bool inQrCorner = false) {
  if (a.width != b.width || a.height != b.height) return -1;
  long count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (InQrCorner(a, x, y) != inQrCorner) continue;
      const std::uint8_t* p = a.At(x, y);
      const std::uint8_t* q = b.At(x, y);
      if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ++count;
    }
  }
  return count;
}

void CheckSame(const engine::Image& file, const engine::Image& expected, const std::string& what) {
  const long differing = DifferingPixels(file, expected);
  Check(differing == 0, what + ": " + std::to_string(differing) + " pixels differ");
  Check(DifferingPixels(file, expected, true) > 0, what + ": no QR symbol in the corner");
}

void CheckDifferent(const engine::Image& file, const engine::Image& other, const std::string& what) {
  Check(DifferingPixels(file, other) > 0, what);
}

/// The one file in `folder` whose name contains `part` and ends with `extension`.
fs::path OnlyFile(const fs::path& folder, const std::string& part, const std::string& extension) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(part) != std::string::npos && entry.path().extension() == extension) found.push_back(entry.path());
  }
  Check(found.size() == 1, std::to_string(found.size()) + " files *" + part + "*" + extension + " in " + folder.string());
  return found.empty() ? fs::path() : found[0];
}

void CheckShareFiles(const fs::path& work) {
  const fs::path square = work / "data" / "SaveForShareInstagram.png";
  const fs::path full = work / "data" / "SaveForShareFacebookTwiter.png";
  for (const fs::path& file : {square, full}) {
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    Check(bytes.size() > 25 && bytes[24] == 8 && bytes[25] == 2, file.string() + " is not 8-bit RGB");
  }
  const engine::Image squareFile = Load(square);
  const engine::Image fullFile = Load(full);
  Check(squareFile.width == 1080 && squareFile.height == 1080, "the square picture is not 1080 x 1080");
  Check(fullFile.width == 1080 && fullFile.height == 1920, "the full picture is not 1080 x 1920");
  CheckSame(squareFile, Rows(Load(work / "square_frame_2.png"), 420, 1080), "square picture vs rows 420-1499 of its frame");
  CheckSame(fullFile, Load(work / "full_frame_2.png"), "full picture vs its frame");
  CheckDifferent(squareFile, Rows(Load(work / "square_frame_1.png"), 420, 1080), "the square picture was not replaced");
  CheckDifferent(fullFile, Load(work / "full_frame_1.png"), "the full picture was not replaced");
}

void CheckSharedPictures(const fs::path& work) {
  const fs::path pictures = work / "Pictures";
  const fs::path square = OnlyFile(pictures, "-ShareToInstagram-", ".png");
  const fs::path full = OnlyFile(pictures, "-ShareToTwitter-", ".png");
  const fs::path message = OnlyFile(pictures, "-ShareToTwitter-", ".txt");
  if (square.empty() || full.empty() || message.empty()) return;
  CheckSame(Load(square), Rows(Load(work / "square_frame_1.png"), 420, 1080), "the first share's square picture");
  CheckSame(Load(full), Load(work / "full_frame_2.png"), "the second share's full picture");
  const std::vector<std::uint8_t> text = ReadBytes(message);
  Check(std::string(text.begin(), text.end()) == "My garden-party dress", "the typed message");
  fs::path squareMessage = square;
  Check(!fs::exists(squareMessage.replace_extension(".txt")), "the square picture came with a message");
}

// The symbol in each share file reads back as the design code of the design on the model.
void CheckQrCodes(const fs::path& work) {
  std::ifstream dump(work / "share_pictures.json");
  const std::string code = nlohmann::json::parse(dump).at("designCode").at("current");
  for (const char* file : {"SaveForShareInstagram.png", "SaveForShareFacebookTwiter.png"}) {
    const std::vector<std::string> read = engine::testing::ReadQrCodes(Load(work / "data" / file));
    Check(read == std::vector<std::string>{code}, std::string(file) + ": the QR symbol is not the design code");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("usage: share_check WORKDIR\n");
    return 2;
  }
  const fs::path work = argv[1];
  CheckShareFiles(work);
  CheckSharedPictures(work);
  CheckQrCodes(work);
  std::printf(failures ? "share_check: %d failures\n" : "share_check: all good\n", failures);
  return failures ? 1 : 0;
}
