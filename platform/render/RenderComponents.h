#pragma once
// Registers the render component types by name for scene files and scripts, and the
// Texture2D loader of the resource store.

namespace engine {

class ComponentRegistry;
class Resources;

void RegisterRenderComponents(ComponentRegistry& registry);
/// Textures load from PNG files; those in folders of data maps (names ending in
/// "NormalMaps", "ChannelMaps" or "AmbientOcclusion") are linear, the rest sRGB.
void RegisterRenderResources(Resources& resources);

}  // namespace engine
