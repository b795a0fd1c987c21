/*
 * Keeps a log of host calls in public vectors, in call order, so a test can run game code and then
 * compare what arrived. Two public flags, set beforehand, choose whether a share or an opened
 * address reports success.
 */
#pragma once
// A host layer that records what the game hands it, for tests of sharing and the bridge.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/native/NativeHost.h"

namespace game::testing {

class RecordingHost : public engine::NativeHost {
 public:
  struct SharedPicture {
    std::string target;
    std::filesystem::path picture;
    std::string message;
  };
  struct HostCall {
    std::string method;
    std::vector<std::string> arguments;
  };

  engine::ShareResult Share(const std::string& target, const std::filesystem::path& picture,
                            const std::string& message) override {
    // Recorded before the outcome is chosen, so a share that is made to fail still appears in the
    // log.
    shares.push_back({target, picture, message});
    engine::ShareResult result;
    result.shared = shareSucceeds;
    result.folder = "/home/player/Pictures";
    // The folder is filled in on failure too; only shared and error tell the two outcomes apart.
    if (!shareSucceeds) result.error = "the pictures folder is full";
    return result;
  }
  bool OpenUrl(const std::string& address, std::string* error) override {
    opened.push_back(address);
    // The caller may pass no error string, and on success a given string stays untouched.
    if (!openSucceeds && error) *error = "no opener";
    return openSucceeds;
  }
  void StartAction(const std::string& name) override { actions.push_back(name); }
  void Call(const std::string& method, const std::vector<std::string>& arguments) override {
    calls.push_back({method, arguments});
  }
  bool IsIPhone() const override { return iPhone; }
  void SendIosMessage(const std::string& function, const std::string& text) override {
    // The text becomes the single argument of a HostCall.
    iosMessages.push_back({function, {text}});
  }

  bool shareSucceeds = true;
  bool openSucceeds = true;
  bool iPhone = false;
  std::vector<SharedPicture> shares;
  std::vector<std::string> opened;
  std::vector<std::string> actions;
  std::vector<HostCall> calls;
  std::vector<HostCall> iosMessages;
};

}  // namespace game::testing
