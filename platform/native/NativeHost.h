#pragma once
// The seam between the game and the device it runs on: sharing a picture, opening links,
// and the named calls of a native advertising and content layer. The desktop backend
// (DesktopHost) is the engine's default; a phone or web backend replaces it through
// Engine::SetHost. Every call returns at once.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// What became of a share: where the picture went, or why it could not go.
struct ShareResult {
  bool shared = false;
  /// The folder the picture was written to, for telling the player.
  std::filesystem::path folder;
  /// The written picture.
  std::filesystem::path picture;
  std::string error;
};

class NativeHost {
 public:
  virtual ~NativeHost() = default;

  /// Hands `picture` with `message` to the share target named `target`
  /// ("ShareToInstagram", "ShareToTwitter", ...).
  virtual ShareResult Share(const std::string& target, const std::filesystem::path& picture,
                            const std::string& message) = 0;
  /// Opens a web or "mailto:" address; false (with `error`) when nothing can open it.
  virtual bool OpenUrl(const std::string& address, std::string* error = nullptr) = 0;
  /// Starts a named action of the advertising layer (an interstitial, the exit action).
  virtual void StartAction(const std::string& name) = 0;
  /// Any other outgoing call of the advertising layer by its method name.
  virtual void Call(const std::string& method, const std::vector<std::string>& arguments) = 0;

  /// True only on an iPhone, where the three message bindings forward their texts.
  virtual bool IsIPhone() const { return false; }
  /// Sends `text` to the iPhone's native function `function`; hosts without one throw.
  virtual void SendIosMessage(const std::string& function, const std::string& text);
};

}  // namespace engine
