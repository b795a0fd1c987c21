/*
 * Parses harness scripts into ScriptCommand values without running anything. LoadScript reads the
 * file line by line; ParseCommand cuts the comment, has Tokenize split the rest and picks a branch
 * by the first token. Each branch checks the argument count before it indexes the tokens. Bad
 * input is thrown as std::invalid_argument with no position; LoadScript catches it, puts file and
 * line in front and stops there.
 */
#include "app/harness/ScriptCommand.h"

#include <charconv>
#include <fstream>
#include <map>
#include <stdexcept>

namespace app {
namespace {

using engine::KeyCode;

// from_chars ignores the locale and stops at the first character it can't use, so the end check is
// what turns down "1.5x". An empty token fails too.
float ParseFloat(const std::string& token) {
  float value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) {
    throw std::invalid_argument("expected a number, got \"" + token + "\"");
  }
  return value;
}

// Takes 0 and up; a number too large for int comes back as an error and is refused like text.
int ParseCount(const std::string& token) {
  int value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size() || value < 0) {
    throw std::invalid_argument("expected a frame count, got \"" + token + "\"");
  }
  return value;
}

KeyCode ParseKey(std::string name) {
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  static const std::map<std::string, KeyCode> named = {
      {"back", KeyCode::Escape}, {"escape", KeyCode::Escape}, {"return", KeyCode::Return},
      {"enter", KeyCode::Return}, {"space", KeyCode::Space}, {"tab", KeyCode::Tab},
      {"backspace", KeyCode::Backspace}, {"delete", KeyCode::Delete}, {"left", KeyCode::Left},
      {"right", KeyCode::Right}, {"up", KeyCode::Up}, {"down", KeyCode::Down},
      {"home", KeyCode::Home}, {"end", KeyCode::End}};
  if (const auto it = named.find(name); it != named.end()) return it->second;
  // Letters, digits and F keys are computed from the first of their row, so those KeyCode values
  // must be consecutive. "f" alone is the letter, "f5" gives F1 + 4, and "f13" falls through to
  // the error.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return KeyCode(int(KeyCode::A) + (name[0] - 'a'));
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return KeyCode(int(KeyCode::Alpha0) + (name[0] - '0'));
  if (name.size() >= 2 && name[0] == 'f') {
    const int number = ParseCount(name.substr(1));
    if (number >= 1 && number <= 12) return KeyCode(int(KeyCode::F1) + number - 1);
  }
  throw std::invalid_argument("unknown key \"" + name + "\"");
}

// "ctrl+shift+z": the modifiers, then the key.
void ParseChord(const std::string& chord, ScriptCommand& command) {
  static const std::map<std::string, KeyCode> modifiers = {
      {"ctrl", KeyCode::LeftControl}, {"shift", KeyCode::LeftShift}};
  std::size_t start = 0;
  // For "ctrl+shift+z" the pluses at 4 and 10 cut off "ctrl" and "shift", and start ends at 11, on
  // "z". A plus at the very end is no separator, so "ctrl+" reaches ParseKey whole and is refused.
  for (std::size_t plus = chord.find('+'); plus != std::string::npos && plus + 1 < chord.size();
       plus = chord.find('+', start)) {
    std::string name = chord.substr(start, plus - start);
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    const auto it = modifiers.find(name);
    if (it == modifiers.end()) throw std::invalid_argument("unknown modifier \"" + name + "\"");
    command.modifiers.push_back(it->second);
    start = plus + 1;
  }
  command.key = ParseKey(chord.substr(start));
}

void ExpectArgs(const std::vector<std::string>& tokens, std::size_t minimum, std::size_t maximum,
                const char* usage) {
  // tokens must hold at least the verb, or this would wrap around; ParseCommand returns earlier on
  // an empty list.
  const std::size_t args = tokens.size() - 1;
  if (args < minimum || args > maximum) throw std::invalid_argument(std::string("usage: ") + usage);
}

engine::Vector2 Point(const std::vector<std::string>& tokens, std::size_t first) {
  return {ParseFloat(tokens[first]), ParseFloat(tokens[first + 1])};
}

}  // namespace

// A quote opens quoted text only at the start of a token; in the middle of a word it is an
// ordinary character. There is no escape for a quote, and "" yields an empty token. A carriage
// return counts as whitespace, so Windows line ends do no harm.
bool Tokenize(const std::string& line, std::vector<std::string>& tokens) {
  tokens.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    std::string token;
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return false;
      token = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) token += line[i++];
    }
    tokens.push_back(token);
  }
  return true;
}

std::optional<ScriptCommand> ParseCommand(const std::string& rawLine, int lineNumber) {
  std::string line = rawLine;
  // Without a quote find gives npos, the largest size_t, so the line is cut at its '#'. A quote
  // before the '#' leaves the line whole, which keeps a '#' inside quoted text.
  if (const std::size_t hash = line.find('#'); hash != std::string::npos && line.find('"') > hash) {
    line.resize(hash);
  }
  std::vector<std::string> tokens;
  if (!Tokenize(line, tokens)) throw std::invalid_argument("unclosed quote");
  if (tokens.empty()) return std::nullopt;

  ScriptCommand command;
  command.line = lineNumber;
  const std::string& verb = tokens[0];
  if (verb == "wait") {
    ExpectArgs(tokens, 1, 1, "wait N | wait Ts");
    const std::string& amount = tokens[1];
    // "wait 2s" is game time and "wait 30" is frames; the frame form keeps the default kind,
    // WaitFrames.
    if (!amount.empty() && amount.back() == 's') {
      command.kind = CommandKind::WaitSeconds;
      command.seconds = ParseFloat(amount.substr(0, amount.size() - 1));
    } else {
      command.frames = ParseCount(amount);
    }
  } else if (verb == "tap") {
    ExpectArgs(tokens, 1, 2, "tap PATH | tap X Y");
    // The count alone tells the forms apart, so a path with a space needs quotes: unquoted, its
    // two words would be read as X and Y.
    if (tokens.size() == 3) {
      command.kind = CommandKind::TapPoint;
      command.from = Point(tokens, 1);
    } else {
      command.kind = CommandKind::TapPath;
      command.path = tokens[1];
    }
  } else if (verb == "press" || verb == "move") {
    ExpectArgs(tokens, 2, 2, "press X Y | move X Y");
    command.kind = verb == "press" ? CommandKind::Press : CommandKind::Move;
    command.from = Point(tokens, 1);
  } else if (verb == "release") {
    ExpectArgs(tokens, 0, 2, "release [X Y]");
    // The range above lets a lone X through; this refuses it.
    if (tokens.size() == 2) throw std::invalid_argument("usage: release [X Y]");
    command.kind = CommandKind::Release;
    command.hasPoint = tokens.size() == 3;
    if (command.hasPoint) command.from = Point(tokens, 1);
  } else if (verb == "drag") {
    ExpectArgs(tokens, 5, 5, "drag X1 Y1 X2 Y2 N");
    command.kind = CommandKind::Drag;
    command.from = Point(tokens, 1);
    command.to = Point(tokens, 3);
    // At least one move frame, since with 0 the drag would let go at its start point.
    command.frames = std::max(1, ParseCount(tokens[5]));
  } else if (verb == "key") {
    ExpectArgs(tokens, 1, 1, "key NAME");
    command.kind = CommandKind::Key;
    ParseChord(tokens[1], command);
  } else if (verb == "type") {
    ExpectArgs(tokens, 1, 1, "type TEXT");
    command.kind = CommandKind::Type;
    command.value = tokens[1];
  } else if (verb == "call") {
    ExpectArgs(tokens, 2, 3, "call PATH Type.Action [ARG]");
    command.kind = CommandKind::Call;
    command.path = tokens[1];
    command.action = tokens[2];
    // ScriptRunner splits the action at its first dot without testing that there is one.
    if (command.action.find('.') == std::string::npos) throw std::invalid_argument("expected Type.Action");
    if (tokens.size() == 4) command.value = tokens[3];
  } else if (verb == "message") {
    ExpectArgs(tokens, 2, 3, "message OBJECT METHOD [ARG]");
    command.kind = CommandKind::Message;
    command.path = tokens[1];
    command.action = tokens[2];
    if (tokens.size() == 4) command.value = tokens[3];
  } else if (verb == "screenshot") {
    ExpectArgs(tokens, 1, 2, "screenshot FILE [thumbnail]");
    command.kind = CommandKind::Screenshot;
    command.path = tokens[1];
    if (tokens.size() == 3 && tokens[2] != "thumbnail") throw std::invalid_argument("usage: screenshot FILE [thumbnail]");
    // ScriptRunner chooses the thumbnail by whether value is set, so it stays unset for a full
    // frame.
    if (tokens.size() == 3) command.value = tokens[2];
  } else if (verb == "dump") {
    ExpectArgs(tokens, 1, 1, "dump FILE");
    command.kind = CommandKind::Dump;
    command.path = tokens[1];
  } else if (verb == "expect") {
    ExpectArgs(tokens, 2, 2, "expect /json/pointer VALUE");
    command.kind = CommandKind::Expect;
    command.path = tokens[1];
    command.value = tokens[2];
    if (command.path.empty() || command.path[0] != '/') throw std::invalid_argument("a JSON pointer starts with '/'");
  } else {
    throw std::invalid_argument("unknown command \"" + verb + "\"");
  }
  return command;
}

bool LoadScript(const std::filesystem::path& file, std::vector<ScriptCommand>& commands, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot read the script";
    return false;
  }
  commands.clear();
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    try {
      if (auto command = ParseCommand(line, number)) commands.push_back(std::move(*command));
    } catch (const std::invalid_argument& e) {
      error = file.string() + ":" + std::to_string(number) + ": " + e.what();
      // Commands read before the bad line stay in `commands`; use the list only when the result is
      // true.
      return false;
    }
  }
  return true;
}

}  // namespace app
