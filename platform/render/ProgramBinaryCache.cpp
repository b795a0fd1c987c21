/*
 * Stores linked GL programs as files and reads them back, each file named by a hash of the driver
 * strings, the attribute names and both shader sources. A caller tries Load first; when that gives
 * 0 it compiles, calls PrepareForLink before linking and Store after it. The constructor decides
 * once whether the cache works, and while it is off the three calls do nothing.
 */
#include "platform/render/ProgramBinaryCache.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/render/VertexLayout.h"
#include "platform/storage/FileIo.h"

namespace engine {
namespace {

// A stored file: this tag, the driver's binary format, then the binary.
constexpr std::uint32_t kTag = 0x31425041;  // "APB1"
constexpr std::size_t kHeaderBytes = 2 * sizeof(std::uint32_t);

// FNV-1a, 64 bits: a file name per key, not a security boundary (the driver validates
// what it is given and refuses a binary that does not match it).
std::uint64_t Hash(std::uint64_t hash, std::string_view text) {
  // The cast keeps a negative char from spreading its sign bits over the upper half of the hash.
  for (const char c : text) hash = (hash ^ std::uint8_t(c)) * 0x100000001b3ull;
  return (hash ^ 0xff) * 0x100000001b3ull;  // a separator, so "ab"+"c" differs from "a"+"bc"
}

std::string GlString(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  // glGetString returns null on an error, which std::string must not be built from.
  return text ? text : "";
}

bool DriverHasBinaryFormats() {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0;
}

}  // namespace

ProgramBinaryCache::ProgramBinaryCache(std::filesystem::path folder)
    : folder_(std::move(folder)), driver_(GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION)) {
  if (folder_.empty() || !DriverHasBinaryFormats()) return;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  enabled_ = !error;
  if (error) LogWarning("program binaries: cannot create {}: {}", folder_.string(), error.message());
}

std::filesystem::path ProgramBinaryCache::FileFor(std::string_view vertexSource, std::string_view fragmentSource) const {
  std::uint64_t hash = Hash(0xcbf29ce484222325ull, driver_);
  // Renaming or reordering an attribute changes the key, so a binary linked with other locations
  // is not picked up.
  for (const auto& attribute : vertexlayout::kAttributes) hash = Hash(hash, attribute.name);  // the bound locations
  hash = Hash(Hash(hash, vertexSource), fragmentSource);
  return folder_ / fmt::format("{:016x}.bin", hash);
}

unsigned ProgramBinaryCache::Load(std::string_view vertexSource, std::string_view fragmentSource) const {
  if (!enabled_) return 0;
  const std::filesystem::path file = FileFor(vertexSource, fragmentSource);
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return 0;
  const auto bytes = ReadFileBytes(file);
  std::uint32_t header[2] = {0, 0};
  // The header stays zero for a file that is unreadable or holds no more than a header; the tag
  // test then fails, and `bytes` is not dereferenced below.
  if (bytes && bytes->size() > kHeaderBytes) std::memcpy(header, bytes->data(), kHeaderBytes);
  GLuint program = 0;
  if (header[0] == kTag) {
    program = glCreateProgram();
    glProgramBinary(program, header[1], bytes->data() + kHeaderBytes, GLsizei(bytes->size() - kHeaderBytes));
    GLint linked = GL_FALSE;
    // A binary the driver rejects shows up as a failed link, for instance after a change the
    // version string did not reveal.
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
      glDeleteProgram(program);
      program = 0;
    }
  }
  // The file exists but gave no program, so it goes and a later Store can write a new one. The
  // error code overload keeps a failed removal from throwing.
  if (!program) std::filesystem::remove(file, missing);
  return program;
}

void ProgramBinaryCache::PrepareForLink(unsigned program) const {
  if (enabled_) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void ProgramBinaryCache::Store(std::string_view vertexSource, std::string_view fragmentSource, unsigned program) const {
  if (!enabled_) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  // Room for the header comes first: a binary of 1000 bytes needs 1008, and the driver writes from
  // offset 8.
  std::vector<std::uint8_t> bytes(kHeaderBytes + std::size_t(length));
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, bytes.data() + kHeaderBytes);
  if (written <= 0) return;
  // The driver may write less than the length it announced, so the unused tail is cut off.
  bytes.resize(kHeaderBytes + std::size_t(written));
  const std::uint32_t header[2] = {kTag, format};
  std::memcpy(bytes.data(), header, kHeaderBytes);
  std::string error;
  // A failed write is just logged, as the program itself is already linked and usable.
  if (!WriteFileAtomic(FileFor(vertexSource, fragmentSource), bytes, &error)) LogWarning("program binaries: {}", error);
}

}  // namespace engine
