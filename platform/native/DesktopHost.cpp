/*
 * Saves a shared picture into a folder on disk and passes links to the system's opener. A share
 * settles on the folder, reads the whole picture into memory, creates the folder, picks an unused
 * name and writes the file; a failure in one of these steps ends it with an error in the result.
 * Once the picture is on disk the share counts as done, so a note that cannot be written or an
 * opener that will not start is only logged. Calls meant for an advertising layer end in the debug
 * log.
 */
#include "platform/native/DesktopHost.h"

#include <cstdlib>
#include <ctime>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/core/Log.h"
#include "platform/native/UrlOpener.h"
#include "platform/storage/FileIo.h"

namespace engine {
namespace {

constexpr std::size_t kMaxTargetLength = 40;
constexpr int kMaxSameNamePictures = 1000;

bool IsSafeNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

ShareResult Failed(std::string error) {
  ShareResult result;
  result.error = std::move(error);
  return result;
}

// The first "stem.png", "stem-2.png", ... (or the picture's own extension) not yet in
// `folder`, so earlier shares are kept.
std::optional<std::filesystem::path> FreePictureName(const std::filesystem::path& folder, const std::string& stem,
                                                     const std::string& extension) {
  for (int copy = 1; copy <= kMaxSameNamePictures; ++copy) {
    const std::string name = copy == 1 ? stem : fmt::format("{}-{}", stem, copy);
    std::error_code code;
    const std::filesystem::path file = folder / (name + extension);
    // The note uses the picture's stem, so an existing .txt blocks a name as well: with x.png and
    // x.txt present, sharing a GIF gives x-2.gif and the first note survives.
    if (!std::filesystem::exists(file, code) && !std::filesystem::exists(folder / (name + ".txt"), code)) return file;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> PicturesFolder() {
  // A relative value is passed over like an unset one, as it would depend on the working
  // directory.
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && std::filesystem::path(pictures).is_absolute()) {
    return std::filesystem::path(pictures);
  }
  if (const char* home = std::getenv("HOME"); home && std::filesystem::path(home).is_absolute()) {
    return std::filesystem::path(home) / "Pictures";
  }
  return std::nullopt;
}

std::string PictureExtension(const std::filesystem::path& picture) {
  const std::string extension = picture.extension().string();
  for (const char* known : {".png", ".webp", ".gif", ".glb"}) {
    if (extension == known) return extension;
  }
  return ".png";
}

std::string SharedPictureStem(const std::string& target, std::time_t when) {
  std::string safe;
  for (const char c : target) {
    if (safe.size() == kMaxTargetLength) break;
    // Works byte by byte: "a/b.c" becomes "a_b_c", and a two-byte UTF-8 letter becomes two
    // underscores. With no dot left in the stem, replace_extension in Share swaps just the
    // picture's extension and lands on the .txt name checked in FreePictureName.
    safe += IsSafeNameCharacter(c) ? c : '_';
  }
  if (safe.empty()) safe = "Picture";
  std::tm local{};
  localtime_r(&when, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &local);
  return fmt::format("Atelier-{}-{}", safe, date);
}

DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {
  // Filled in here so that Share can call the clock without testing it; calling an empty
  // std::function throws.
  if (!options_.now) options_.now = [] { return std::time(nullptr); };
}

ShareResult DesktopHost::Share(const std::string& target, const std::filesystem::path& picture,
                               const std::string& message) {
  const std::optional<std::filesystem::path> folder = options_.picturesFolder ? options_.picturesFolder : PicturesFolder();
  if (!folder) return Failed("there is no pictures folder (neither XDG_PICTURES_DIR nor HOME is set)");
  std::string error;
  // Read before the folder is made, so an unreadable picture leaves no new folder behind.
  const auto bytes = ReadFileBytes(picture, &error);
  if (!bytes) return Failed(error);
  std::error_code code;
  std::filesystem::create_directories(*folder, code);
  if (code) return Failed(fmt::format("cannot create {}: {}", folder->string(), code.message()));
  const auto file = FreePictureName(*folder, SharedPictureStem(target, options_.now()), PictureExtension(picture));
  if (!file) return Failed("too many shared pictures of this second in " + folder->string());
  if (!WriteFileAtomic(*file, *bytes, &error)) return Failed(error);
  if (!message.empty()) {
    std::filesystem::path note = *file;
    note.replace_extension(".txt");
    if (!WriteFileAtomic(note, message, &error)) LogWarning("the share message was not written: {}", error);
  }
  LogInfo("{}: picture saved as {}", target, file->string());
  if (options_.openSharedPictures && !engine::OpenFile(*file, &error)) LogInfo("the picture is not opened: {}", error);
  ShareResult result;
  result.shared = true;
  result.folder = *folder;
  result.picture = *file;
  return result;
}

// The qualifier matters: a bare OpenUrl would find this member first and recurse without end.
bool DesktopHost::OpenUrl(const std::string& address, std::string* error) { return engine::OpenUrl(address, error); }

void DesktopHost::StartAction(const std::string& name) { LogDebug("no advertising layer here: action \"{}\"", name); }

void DesktopHost::Call(const std::string& method, const std::vector<std::string>& arguments) {
  LogDebug("no advertising layer here: {}({})", method, fmt::join(arguments, ", "));
}

}  // namespace engine
