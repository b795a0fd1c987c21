#pragma once
// The harness script language, one command per line ('#' starts a comment):
//   wait N | wait Ts            N frames, or T seconds of game time
//   tap PATH | tap X Y          a UI element or 3D object by scene path, or a pixel
//   press X Y | move X Y | release [X Y]
//   drag X1 Y1 X2 Y2 N          press, move over N frames, release
//   key NAME                    back (Escape), return, space, a..z, 0..9, f1..f12, ...; a chord
//                               holds ctrl or shift first: "key ctrl+shift+z"
//   type TEXT                   text typed on the keyboard, into the focused input field
//   call PATH Type.Action [ARG] a component action, exactly as a scene button calls it
//   message OBJECT METHOD [ARG] a message of the native layer: METHOD of every component of
//                               OBJECT (a name or scene path) that has it, with ARG as its text
//   screenshot FILE [thumbnail] the frame as PNG; "thumbnail": the saved-design cut, 128 × 256 RGB
//   dump FILE
//   expect /json/pointer VALUE  a value of the state dump (JSON literal or plain text)
// Pixels have their origin at the bottom-left. "Double quotes" keep spaces in a token.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/RawInput.h"
#include "platform/math/Math.h"

namespace app {

enum class CommandKind { WaitFrames, WaitSeconds, TapPath, TapPoint, Press, Move, Release, Drag, Key, Type, Call, Message,
                         Screenshot, Dump, Expect };

struct ScriptCommand {
  CommandKind kind = CommandKind::WaitFrames;
  int line = 0;
  std::string path;                  // scene path, file, JSON pointer or call target
  std::string action;                // "Type.Action" for call, the method for message
  std::optional<std::string> value;  // call argument, typed text, expected value, screenshot form
  engine::Vector2 from{0}, to{0};
  bool hasPoint = false;
  int frames = 0;
  float seconds = 0;
  engine::KeyCode key = engine::KeyCode::None;
  std::vector<engine::KeyCode> modifiers;  // held around `key`, in the order given
};

/// Splits a line into tokens; "quoted text" is one token. False on an unclosed quote.
bool Tokenize(const std::string& line, std::vector<std::string>& tokens);
/// Parses one line (already without comment); nullopt for a blank line. Throws
/// std::invalid_argument with a message (without the line number) on a bad line.
std::optional<ScriptCommand> ParseCommand(const std::string& line, int lineNumber);
/// Reads a whole script; on failure returns false with "FILE:LINE: message" in `error`.
bool LoadScript(const std::filesystem::path& file, std::vector<ScriptCommand>& commands, std::string& error);

}  // namespace app
