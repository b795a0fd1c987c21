#pragma once
// The accessory templates under "3dScene"/"Model"/"Decorations" come from the model file
// as bare meshes. Before anything clones them, each gets what every placed accessory
// needs: its "Model" on the accessory layer (9) with a convex trigger collider around its
// mesh (tap selection, the free-space test, overlaps and shape replacement use it) and the
// "WrongPos" blink of an overlap, and the accessory the short "SelectAccessories" pulse
// that plays when it becomes current.

namespace engine {
class GameObject;
}

namespace game {

/// Prepares every template under `decorations`; templates already prepared are left alone.
void PrepareAccessoryTemplates(engine::GameObject& decorations);

}  // namespace game
