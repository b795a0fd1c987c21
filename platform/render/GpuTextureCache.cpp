/*
 * Keeps one GL texture per Texture2D id, plus three 1×1 textures for absent ones. Get compares
 * versions and passes a changed texture to Refresh, which re-applies the sampling, uploads the
 * pixels or deletes the GL texture when the image cannot be drawn. The first two change what is
 * bound on the active texture unit, so a caller has to bind the returned name itself. The
 * constructor already queries and creates GL objects.
 */
#include "platform/render/GpuTextureCache.h"

#include <algorithm>

#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/render/ImageRows.h"
#include "platform/render/Texture2D.h"

namespace engine {
namespace {

GLint WrapOf(TextureWrapMode mode) {
  switch (mode) {
    case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror: return GL_MIRRORED_REPEAT;
    case TextureWrapMode::Repeat: break;
  }
  return GL_REPEAT;
}

// The filter has to match the levels present: a mipmap filter on a texture that has only level 0
// makes it incomplete, and it would not sample its image.
GLint MinFilterOf(FilterMode mode, bool mipmaps) {
  switch (mode) {
    case FilterMode::Point: return mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    case FilterMode::Bilinear: return mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    case FilterMode::Trilinear: break;
  }
  return mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
}

// Surfaces seen at a slant (a skirt's sides, a sleeve) keep fine stripes sharp only with
// anisotropic filtering; 4 samples are plenty at phone sizes. Only trilinear textures (the
// garments' patterns) take it: it is costly on a software renderer.
constexpr float kWantedAnisotropy = 4;

float SupportedAnisotropy() {
  // The limit may only be queried where the extension exists. 1 means no anisotropy; a limit of 16
  // yields 4, a limit of 2 yields 2.
  if (!epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) return 1;
  GLfloat most = 1;
  glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
  return std::min(kWantedAnisotropy, most);
}

// The sampling modes of the bound texture.
void ApplySampling(const Texture2D& texture, float anisotropy) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.wrapMode()));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.wrapMode()));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilterOf(texture.filterMode(), texture.mipmaps()));
  // Magnification never uses mipmaps, so bilinear and trilinear share GL_LINEAR here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
  if (texture.mipmaps() && texture.filterMode() == FilterMode::Trilinear && anisotropy > 1) {
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
  }
}

void Upload(const Texture2D& texture, GLuint name, float anisotropy) {
  const Image& image = texture.image();
  glBindTexture(GL_TEXTURE_2D, name);
  // The sRGB format makes GL convert colour to linear when sampling; alpha is left as it is.
  const GLint format = texture.colorSpace() == TextureColorSpace::Srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
  // GL's first row is v = 0, which is the image's bottom row.
  std::vector<std::uint8_t> bottomUp(image.pixels.size());
  CopyRowsFlipped(image.pixels.data(), bottomUp.data(), image.width, image.height);
  glTexImage2D(GL_TEXTURE_2D, 0, format, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // Must follow the upload of level 0, from which the smaller levels are computed.
  if (texture.mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
  ApplySampling(texture, anisotropy);
  texture.Uploaded();
}

// Linear keeps the bytes unconverted: the flat normal's 128 samples as about 0.502, the middle of
// the range, where an sRGB format would give about 0.216. The caller owns the returned name.
GLuint MakeSolidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  Image pixel(1, 1);
  std::uint8_t* p = pixel.At(0, 0);
  p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
  GLuint name = 0;
  glGenTextures(1, &name);
  Upload(Texture2D(std::move(pixel), TextureColorSpace::Linear, false), name, 1);
  return name;
}

bool Drawable(const Texture2D& texture) {
  const Image& image = texture.image();
  if (image.empty()) return false;
  // CopyRowsFlipped trusts width and height, so a shorter buffer would be read past its end. A 2×2
  // image needs exactly 16 bytes. An empty image is refused above without a warning.
  if (image.pixels.size() == std::size_t(image.width) * std::size_t(image.height) * 4) return true;
  LogWarning("Texture \"{}\": {} bytes for {}x{} pixels; not drawn", texture.name(), image.pixels.size(),
             image.width, image.height);
  return false;
}

}  // namespace

GpuTextureCache::GpuTextureCache()
    : anisotropy_(SupportedAnisotropy()),
      white_(MakeSolidTexture(255, 255, 255)),
      flatNormal_(MakeSolidTexture(128, 128, 255)),
      black_(MakeSolidTexture(0, 0, 0)) {}

GpuTextureCache::~GpuTextureCache() {
  for (auto& [id, gpu] : textures_) glDeleteTextures(1, &gpu.name);
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &flatNormal_);
  glDeleteTextures(1, &black_);
}

unsigned GpuTextureCache::Get(const std::shared_ptr<const Texture2D>& texture, unsigned fallback) {
  if (!texture) return fallback;
  GpuTexture& gpu = textures_[texture->id()];
  if (gpu.version != texture->version()) Refresh(texture, gpu);
  return gpu.name ? gpu.name : fallback;
}

void GpuTextureCache::Refresh(const std::shared_ptr<const Texture2D>& texture, GpuTexture& gpu) const {
  // Recorded whatever the outcome, so an undrawable texture is examined and warned about once per
  // version, not on every Get.
  gpu.version = texture->version();
  gpu.source = texture;
  // Tested before Drawable, which judges by the pixels: once they are dropped, the last branch
  // could delete a GL copy that is still needed.
  if (texture->pixelsDropped() && gpu.name) {  // only its sampling changed
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    ApplySampling(*texture, anisotropy_);
  } else if (Drawable(*texture)) {
    if (!gpu.name) glGenTextures(1, &gpu.name);
    Upload(*texture, gpu.name, anisotropy_);
  } else if (gpu.name) {
    glDeleteTextures(1, &gpu.name);
    // A zero name makes Get return the caller's fallback until a later version can be drawn.
    gpu.name = 0;
  }
}

void GpuTextureCache::ReleaseUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
