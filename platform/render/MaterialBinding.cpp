/*
 * Walks the properties the shader declares and sends each to its uniform or texture unit according
 * to its type. Material properties the shader does not declare are ignored.
 */
#include "platform/render/MaterialBinding.h"

#include <epoxy/gl.h>

#include "platform/render/ColorSpace.h"
#include "platform/render/GpuTextureCache.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace engine {
namespace {

void BindTexture(const Material& material, const ShaderProperty& property, GpuTextureCache& textures) {
  const unsigned fallback = property.type == ShaderPropertyType::NormalTexture     ? textures.flatNormal()
                            : property.type == ShaderPropertyType::EmissionTexture ? textures.black()
                                                                                   : textures.white();
  // The unit is selected before Get runs, because an upload inside Get binds its texture and would
  // otherwise replace the one on the previously used unit.
  glActiveTexture(GLenum(GL_TEXTURE0 + property.textureUnit));
  glBindTexture(GL_TEXTURE_2D, textures.Get(material.GetTexture(property.name), fallback));
}

}  // namespace

void BindMaterial(const Material& material, const Shader& shader, GpuTextureCache& textures) {
  for (const ShaderProperty& property : shader.properties()) {
    switch (property.type) {
      case ShaderPropertyType::Float: Shader::SetFloat(property.location, material.GetFloat(property.name)); break;
      case ShaderPropertyType::Color:
        Shader::SetVector4(property.location, SrgbToLinear(material.GetColor(property.name)));
        break;
      case ShaderPropertyType::TextureTransform:
        // Packed as scale in x, y and offset in z, w; an unset texture gives (1, 1, 0, 0).
        Shader::SetVector4(property.location, Vector4(material.GetTextureScale(property.texture),
                                                      material.GetTextureOffset(property.texture)));
        break;
      case ShaderPropertyType::Texture:
      case ShaderPropertyType::NormalTexture:
      case ShaderPropertyType::EmissionTexture: BindTexture(material, property, textures); break;
    }
  }
}

}  // namespace engine
