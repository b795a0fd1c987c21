#pragma once
// The desktop backend of the host layer. Sharing copies the picture into the user's
// pictures folder ($XDG_PICTURES_DIR, else ~/Pictures) under a dated name made of safe
// characters only (keeping a PNG, WebP, GIF or GLB extension), writes the message beside it
// as a .txt file when there is one, and opens the picture with the desktop's opener when
// asked to. Links go to the opener.
// There is no advertising layer on a desktop: its calls are logged at debug level.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/native/NativeHost.h"

namespace engine {

/// $XDG_PICTURES_DIR when it is an absolute path, else $HOME/Pictures; nullopt without either.
std::optional<std::filesystem::path> PicturesFolder();

/// "Atelier-" + the target reduced to letters, digits, '-' and '_' + "-" + the local date
/// and time as yyyyMMdd-HHmmss; never a path separator, a dot sequence or a control.
std::string SharedPictureStem(const std::string& target, std::time_t when);

/// The extension a shared copy of `picture` keeps: its own when it is ".png", ".webp",
/// ".gif" or ".glb" (an exported 3D model), else ".png".
std::string PictureExtension(const std::filesystem::path& picture);

class DesktopHost : public NativeHost {
 public:
  struct Options {
    /// Where shared pictures go; PicturesFolder() when empty.
    std::optional<std::filesystem::path> picturesFolder;
    /// Open each shared picture with the desktop's opener (off in headless runs).
    bool openSharedPictures = true;
    /// The clock for the dated names (tests fix it).
    std::function<std::time_t()> now;
  };

  DesktopHost() : DesktopHost(Options()) {}
  explicit DesktopHost(Options options);

  ShareResult Share(const std::string& target, const std::filesystem::path& picture,
                    const std::string& message) override;
  bool OpenUrl(const std::string& address, std::string* error = nullptr) override;
  void StartAction(const std::string& name) override;
  void Call(const std::string& method, const std::vector<std::string>& arguments) override;

 private:
  Options options_;
};

}  // namespace engine
