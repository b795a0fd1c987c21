#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/native/UrlOpener.h"

namespace engine {
namespace {

TEST(UrlOpenerTest, OnlyWebAddressesAreAccepted) {
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/app?id=1", true}, {"HTTP://example.com", true}, {"https://", false},
      {"file:///etc/passwd", false},          {"javascript:alert(1)", false}, {"https://a b", false},
      {"--help", false},                     {"", false},
  };
  for (const auto& [address, accepted] : cases) EXPECT_EQ(IsWebAddress(address), accepted) << address;
}

TEST(UrlOpenerTest, MailAddressesOpenTooButOnlyWithoutSpacesOrControls) {
  const std::pair<const char*, bool> cases[] = {
      {"mailto:privacy@atelier.example.org", true}, {"MAILTO:a@b.c", true}, {"mailto:", false},
      {"mailto:a@b.c\n--help", false},              {"mailto:a b@c.d", false}, {"https://example.com", true},
      {"file:///etc/passwd", false},
  };
  for (const auto& [address, accepted] : cases) EXPECT_EQ(IsOpenableAddress(address), accepted) << address;
}

TEST(UrlOpenerTest, TheAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
  const auto dir = std::filesystem::temp_directory_path() / ("atelier-opener-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto record = dir / "args.txt";
  {
    std::ofstream opener(dir / "xdg-open");
    // The script records its argument count and then its arguments, with a bar after each value,
    // so a lone argument x gives "1|x|". An address split in two would change the leading count.
    opener << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << "'\n";
  }
  std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  // Contains ; $ and &, which a shell would act on, so the recorded text would differ if one had
  // parsed it.
  const std::string address = "https://example.com/a?b=1;touch${IFS}pwned&c=$(id)";
  std::string error;
  EXPECT_TRUE(OpenUrl(address, &error)) << error;
  setenv("PATH", oldPath.c_str(), 1);
  std::string recorded;
  // The loop allows for a script that finishes after OpenUrl has returned: it polls up to 200
  // times 10 ms, about two seconds, and stops at the first non-empty line.
  for (int i = 0; i < 200 && recorded.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::getline(in, recorded);
  }
  EXPECT_EQ(recorded, "1|" + address + "|");
  EXPECT_FALSE(OpenUrl("file:///etc/passwd", &error));
  EXPECT_NE(error.find("not a web or mail address"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
