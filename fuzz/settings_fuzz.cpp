// The stored-settings reader on a settings file with any content.

#include <filesystem>
#include <fstream>

#include "fuzz/FuzzEngine.h"
#include "platform/core/Engine.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::PersistentData& folder = fuzz::Engine().data();
  const std::filesystem::path file = folder.folder() / engine::Settings::kFileName;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  {
    engine::Settings settings(folder);
    for (const char* key : {"idForDesign", "user", "sound", "music", "choosenLanguage"}) {
      settings.GetInt(key);
      settings.GetString(key);
      settings.GetFloat(key);
    }
  }
  // A corrupt file is kept aside under a new name each time; clear them so runs stay alike.
  for (const auto& entry : std::filesystem::directory_iterator(folder.folder())) {
    if (entry.path().filename().string().starts_with("settings.json")) std::filesystem::remove(entry.path());
  }
  return 0;
}
