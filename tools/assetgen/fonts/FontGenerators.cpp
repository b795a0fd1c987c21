// Copies the game's fonts and writes the CJK subsets.
#include <hb-subset.h>
#include <hb.h>

#include <filesystem>
#include <memory>

#include "common/Generator.h"
#include "common/SystemFonts.h"
#include "fonts/CjkCharacters.h"

namespace assetgen {
namespace {

void CopyFonts(const Output& output) {
  for (const char* font : {fonts::kNotoSans, fonts::kNotoSansArabic, fonts::kNanumGothic, fonts::kMaterialDesignIcons}) {
    const std::filesystem::path source(font);
    // With an error_code, copy_file reports a failure here instead of throwing filesystem_error,
    // so it can be raised as an AssetError that names the font.
    std::error_code error;
    std::filesystem::copy_file(source, output.File("Fonts/" + source.filename().string()),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) throw AssetError("cannot copy font " + source.string() + ": " + error.message());
  }
}

// Carries the HarfBuzz destroy function as a template argument, so the pointers below store no
// function pointer and release their object on every exit, throws included.
template <typename T, void (*Destroy)(T*)>
struct HbDeleter {
  void operator()(T* object) const { Destroy(object); }
};
using BlobPtr = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_t, hb_blob_destroy>>;
using FacePtr = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using InputPtr = std::unique_ptr<hb_subset_input_t, HbDeleter<hb_subset_input_t, hb_subset_input_destroy>>;

void WriteCjkSubset(const Output& output, unsigned faceIndex, const std::string& fileName) {
  const BlobPtr blob(hb_blob_create_from_file_or_fail(fonts::kNotoSansCjk));
  if (!blob) throw AssetError(std::string("cannot read ") + fonts::kNotoSansCjk);
  // The face takes its own reference to the blob; faceIndex picks one font out of the collection.
  const FacePtr face(hb_face_create(blob.get(), faceIndex));
  const InputPtr input(hb_subset_input_create_or_fail());
  if (!input) throw AssetError("cannot start the font subsetter for " + fileName);
  // The set belongs to the input, so it is filled in place and must not be destroyed here.
  hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
  for (char32_t c : CommonCjkCharacters()) hb_set_add(unicodes, hb_codepoint_t(c));
  const FacePtr subset(hb_subset_or_fail(face.get(), input.get()));
  if (!subset) throw AssetError("subsetting failed for " + fileName);
  // Asking the subset face for its blob serialises it into font file bytes. `bytes` points into
  // `data`, which must therefore live until the write is done.
  const BlobPtr data(hb_face_reference_blob(subset.get()));
  unsigned length = 0;
  const char* bytes = hb_blob_get_data(data.get(), &length);
  const auto path = output.File("Fonts/" + fileName);
  // unique_ptr skips its deleter for null, so a failed fopen never reaches fclose. Comparing the
  // written count with the length also catches short writes.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file || std::fwrite(bytes, 1, length, file.get()) != length) throw AssetError("cannot write " + path.string());
}

// Face indices of NotoSansCJK-Regular.ttc: 0 Japanese, 1 Korean, 2 Simplified, 3 Traditional.
ASSETGEN_GENERATOR("Fonts/Copies", CopyFonts);
// A generator receives only the Output, so the lambda fixes the face index and file name.
ASSETGEN_GENERATOR("Fonts/CjkJapanese", [](const Output& output) { WriteCjkSubset(output, 0, "NotoSansCJKjp-Subset.otf"); });
ASSETGEN_GENERATOR("Fonts/CjkSimplifiedChinese",
                   [](const Output& output) { WriteCjkSubset(output, 2, "NotoSansCJKsc-Subset.otf"); });

}  // namespace
}  // namespace assetgen
