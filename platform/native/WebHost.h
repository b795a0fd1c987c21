#pragma once
// The browser backend of the host layer: links open in a new tab, a shared picture goes
// to the Web Share sheet where the browser has one (else it is downloaded), and the
// advertising layer's calls become "atelier-host" CustomEvents on the page's window
// (detail: {kind: "action", name} or {kind: "call", method, arguments}), so a site can
// plug in its own host. Its answers come back through atelier_send_message(target,
// component, action, text), exported to the page: a registered action of a scene object.

#include <string_view>

#include "platform/native/NativeHost.h"

namespace engine {

/// Asks the page for a font file its first download leaves out (the CJK and Korean
/// fallbacks, by file name without extension); the page writes it under Resources/Fonts
/// and then calls atelier_fonts_added, exported to it, so that texts are laid out again.
void FetchFontFromPage(std::string_view fileName);

class WebHost final : public NativeHost {
 public:
  ShareResult Share(const std::string& target, const std::filesystem::path& picture,
                    const std::string& message) override;
  bool OpenUrl(const std::string& address, std::string* error = nullptr) override;
  void StartAction(const std::string& name) override;
  void Call(const std::string& method, const std::vector<std::string>& arguments) override;
};

}  // namespace engine
