#include "platform/native/WebHost.h"

#include <emscripten/emscripten.h>

#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/core/ActionCall.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/native/DesktopHost.h"
#include "platform/native/UrlOpener.h"

namespace engine {
namespace {

// 1: the share sheet opened, 2: the file was downloaded, 0: the file is unreadable.
EM_JS(int, web_share_picture, (const char* file, const char* name, const char* type, const char* text), {
  let bytes;
  try {
    bytes = FS.readFile(UTF8ToString(file));
  } catch (e) {
    return 0;
  }
  const picture = new File([bytes], UTF8ToString(name), {type: UTF8ToString(type)});
  const message = UTF8ToString(text);
  const shared = {files: [picture]};
  if (message) shared.text = message;
  // The share sheet opens only in answer to a recent tap; a picture made later (the
  // turntable's, seconds after its button) is downloaded instead of failing unseen.
  const tapped = !navigator.userActivation || navigator.userActivation.isActive;
  if (tapped && navigator.canShare && navigator.canShare(shared)) {
    navigator.share(shared).catch(function(error) { console.info("share: " + error.name); });
    return 1;
  }
  const link = document.createElement("a");
  link.href = URL.createObjectURL(picture);
  link.download = picture.name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
  return 2;
});

EM_JS(int, web_open_url, (const char* address), {
  const opened = window.open(UTF8ToString(address), "_blank");
  if (!opened) return 0;
  opened.opener = null;
  return 1;
});

EM_JS(void, web_host_event, (const char* detailJson), {
  window.dispatchEvent(new CustomEvent("atelier-host", {detail: JSON.parse(UTF8ToString(detailJson))}));
});

}  // namespace

void FetchFontFromPage(std::string_view fileName) {
  const std::string name(fileName);
  MAIN_THREAD_EM_ASM({ if (Module.atelierFetchFont) Module.atelierFetchFont(UTF8ToString($0)); }, name.c_str());
}

ShareResult WebHost::Share(const std::string& target, const std::filesystem::path& picture,
                           const std::string& message) {
  ShareResult result;
  const std::string extension = PictureExtension(picture);
  const std::string name = SharedPictureStem(target, std::time(nullptr)) + extension;
  // An exported 3D model goes out as what it is; the rest are pictures.
  const std::string type = extension == ".glb" ? "model/gltf-binary" : "image/" + extension.substr(1);
  switch (web_share_picture(picture.c_str(), name.c_str(), type.c_str(), message.c_str())) {
    case 1: result.shared = true; break;
    case 2:
      result.shared = true;
      result.folder = "Downloads";
      break;
    default: result.error = "cannot read " + picture.string(); return result;
  }
  result.picture = name;
  return result;
}

bool WebHost::OpenUrl(const std::string& address, std::string* error) {
  if (!IsOpenableAddress(address)) {
    if (error) *error = "not a web or mail address";
    return false;
  }
  if (web_open_url(address.c_str()) == 1) return true;
  if (error) *error = "the browser blocked the new tab";
  return false;
}

void WebHost::StartAction(const std::string& name) {
  web_host_event(nlohmann::json{{"kind", "action"}, {"name", name}}.dump().c_str());
}

void WebHost::Call(const std::string& method, const std::vector<std::string>& arguments) {
  web_host_event(nlohmann::json{{"kind", "call"}, {"method", method}, {"arguments", arguments}}.dump().c_str());
}

}  // namespace engine

/// The page's way in: runs the registered action `action` of the component `component`
/// on the object at scene path `target` with `text` as its argument; 1 when it ran.
extern "C" EMSCRIPTEN_KEEPALIVE int atelier_send_message(const char* target, const char* component,
                                                         const char* action, const char* text) {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return 0;
  const engine::ActionCall call{target, component, action, engine::ActionArgument(std::string(text))};
  std::string error;
  if (call.Invoke(*engine, &error)) return 1;
  engine::LogWarning("message {}.{} not delivered: {}", component, action, error);
  return 0;
}

