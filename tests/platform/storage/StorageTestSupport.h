#pragma once
// Helpers for the storage tests: a scratch folder removed afterwards and captured log lines.

#include <stdlib.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace engine::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "atelier-storage-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

 private:
  std::filesystem::path path_;
};

/// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture() {
    previous_ = SetLogSink([this](LogLevel level, std::string_view line) { lines_.emplace_back(level, line); });
  }
  ~LogCapture() { SetLogSink(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::pair<LogLevel, std::string>>& lines() const { return lines_; }
  /// How many lines at `level` contain `text`.
  int Count(LogLevel level, std::string_view text) const {
    return int(std::count_if(lines_.begin(), lines_.end(), [&](const auto& entry) {
      return entry.first == level && entry.second.find(text) != std::string::npos;
    }));
  }

 private:
  LogSink previous_;
  std::vector<std::pair<LogLevel, std::string>> lines_;
};

/// Numbers with a decimal comma while alive: the C++ global locale always (a comma numpunct),
/// and the C locale too when the machine has a locale that uses one.
class CommaLocale {
 public:
  CommaLocale()
      : previousGlobal_(std::locale::global(std::locale(std::locale::classic(), new CommaPoint))),
        previousNumeric_(std::setlocale(LC_NUMERIC, nullptr)) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "nl_NL.UTF-8"}) {
      if (std::setlocale(LC_NUMERIC, name)) break;
    }
  }
  ~CommaLocale() {
    std::setlocale(LC_NUMERIC, previousNumeric_.c_str());
    std::locale::global(previousGlobal_);
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  /// How the locale-following C++ streams now write 0.5 ("0,5" proves the switch took).
  static std::string StreamedHalf() {
    std::ostringstream out;
    out << 0.5;
    return out.str();
  }

 private:
  struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };

  std::locale previousGlobal_;
  std::string previousNumeric_;
};

inline void WriteTestFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string ReadTestFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace engine::testing
