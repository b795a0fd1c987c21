/*
 * Flattens a shader file and its includes into one text for the compiler. LoadShaderSource has
 * Expand copy the file line by line into one string, recursing wherever IncludedFile finds a
 * quoted name, and then inserts the keyword defines after the first line. A failure at any depth
 * returns false up the chain with its message in `error`, and the text gathered so far is dropped.
 */
#include "platform/render/ShaderSource.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// The requested file is depth 0, so a chain of eight includes still loads and a ninth fails. This
// also stops files that include each other.
constexpr int kMaxIncludeDepth = 8;

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

/// The quoted file name of an `#include "name"` line, or empty.
std::string IncludedFile(const std::string& line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line.compare(start, 8, "#include") != 0) return {};
  const std::size_t open = line.find('"', start);
  const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
  if (close == std::string::npos) return {};
  return line.substr(open + 1, close - open - 1);
}

bool Expand(const std::filesystem::path& dir, const std::string& fileName, int depth, std::string& out,
            std::string& error) {
  if (depth > kMaxIncludeDepth) {
    error = fmt::format("{} is included more than {} levels deep", fileName, kMaxIncludeDepth);
    return false;
  }
  const std::optional<std::string> text = ReadText(dir / fileName);
  if (!text) {
    error = fmt::format("cannot read {}", (dir / fileName).string());
    return false;
  }
  std::istringstream lines(*text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string include = IncludedFile(line);
    if (include.empty()) {
      // getline drops the newline; putting it back on the last line too keeps a following `#line`
      // on a line of its own.
      out += line + '\n';
      continue;
    }
    if (!Expand(dir, include, depth + 1, out, error)) return false;
    out += fmt::format("#line {}\n", number + 1);
  }
  return true;
}

}  // namespace

std::optional<std::string> LoadShaderSource(const std::filesystem::path& dir, const std::string& fileName,
                                            const std::set<std::string>& keywords, std::string& error) {
  std::string expanded;
  if (!Expand(dir, fileName, 0, expanded, error)) return std::nullopt;
  // #version must stay the first line; the defines follow it.
  const std::size_t firstLineEnd = expanded.find('\n') + 1;
  std::string defines;
  for (const std::string& keyword : keywords) defines += fmt::format("#define {} 1\n", keyword);
  if (!defines.empty()) expanded.insert(firstLineEnd, defines + "#line 2\n");
  return expanded;
}

}  // namespace engine
