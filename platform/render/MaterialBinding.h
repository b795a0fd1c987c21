#pragma once
// Hands a material's properties to the shader that draws it. Every property the shader
// declares is set on each draw, from the material or from its default, so no value
// leaks from the previously drawn material. Needs a current GL context.

namespace engine {

class GpuTextureCache;
class Material;
class Shader;

/// The shader must be in use.
void BindMaterial(const Material& material, const Shader& shader, GpuTextureCache& textures);

}  // namespace engine
