/*
 * Builds a complete scene in one constructor, ready to be drawn at the given screen size. The
 * order of its steps matters: types are registered first, then the render system is made, the
 * model is imported under a root object, one part of each kind is switched on, and the accessories
 * and the camera follow. Everything goes into the persistent scene, so no scene is loaded here.
 * Callers work with the result through the public members.
 */
#pragma once
// The start design on the offscreen GL device, for the benchmarks that draw it: the dressed
// model (one top, bottom, belt and pair of sleeves) with 60 accessories, ribbons and
// rhinestones alternating, seen by the 3D camera under the studio look.

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

namespace bench {

using namespace engine;

inline constexpr int kAccessories = 60;

// The packaged resources of the same build: bench/ and bin/ are siblings.
inline std::filesystem::path ResourcesDir() {
  // Two steps up from build/bench/<binary> is build, the folder that holds bin.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "Resources";
}

struct StartDesign {
  explicit StartDesign(int width, int height)
      : device(CreateDevice(DeviceKind::Headless, {width, height, "bench"})), engine([&] {
          EngineOptions options;
          options.resourcesDir = ResourcesDir();
          options.screenWidth = width;
          options.screenHeight = height;
          options.fixedFrameDelta = 1.0f / 60;
          return options;
        }()) {
    // Registration comes before the importer lookup and the AddComponent call below, which depend
    // on the registered types.
    RegisterRenderComponents(engine.registry());
    RegisterRenderResources(engine.resources());
    render = std::make_unique<RenderSystem>(engine, *device);
    Scene& scene = engine.scenes().persistentScene();
    GameObject& root = scene.CreateObject("3dScene");
    (*engine.registry().FindImporter("model"))(
        engine, root,
        nlohmann::json{{"kind", "model"}, {"path", "Models/Dress"}, {"node", "Model"},
                       {"renderersOff", {"Model/RotationHolder/Dress"}},
                       {"inactive", {"Model/ThumbDress", "Model/Decorations", "Model/ThumbDecorations"}}});
    for (const char* folder : {"DressTops", "DressBottoms", "DressBelts", "DressSleeves/DressLeftSleeves",
                               "DressSleeves/DressRightSleeves"}) {
      GameObject* parts = root.Find(std::string("Model/RotationHolder/Dress/") + folder);
      // A folder that is absent or has no children is passed over; in the others the first child
      // must carry a Renderer.
      if (parts && parts->transform().childCount() > 0) {
        parts->transform().GetChild(0)->gameObject().GetComponent<Renderer>()->SetEnabled(true);
      }
    }
    PlaceAccessories(scene, root);
    GameObject& cameraObject = scene.CreateObject("3DCamera");
    cameraObject.transform().SetPosition({0, 1.1f, 1.9f});
    // The half turn makes the camera, out at z = 1.9, look back at the front of the dress, where
    // the accessories sit at z = 0.14.
    cameraObject.transform().SetEulerAngles({0, 180, 0});
    auto* camera = cameraObject.AddComponent<Camera>();
    camera->SetFieldOfView(40);
    camera->SetClearFlags(CameraClearFlags::Gradient);
    camera->SetBackgroundColor({0.97f, 0.93f, 0.94f, 1});
  }

  // Templates are cloned onto the front of the dress, each with its own material, as placing does.
  void PlaceAccessories(Scene& scene, GameObject& root) {
    GameObject* templates = root.Find("Model/Decorations");
    // Leaving on an empty template list also keeps the remainder below from dividing by zero.
    if (!templates || templates->transform().childCount() == 0) return;
    for (int i = 0; i < kAccessories; ++i) {
      const GameObject& source =
          templates->transform().GetChild(std::size_t(i) % templates->transform().childCount())->gameObject();
      GameObject& copy = scene.Instantiate(source, root.Find("Model/RotationHolder"));
      copy.SetActive(true);
      // Rows of seven, filled from the bottom: i = 8 is column 1 of row 1, so x = -0.08 and y =
      // 0.96. Sixty copies make eight full rows and a ninth of four.
      copy.transform().SetLocalPosition({-0.12f + 0.04f * float(i % 7), 0.9f + 0.06f * float(i / 7), 0.14f});
      copy.transform().SetLocalScale(Vector3(3));
      for (auto* renderer : copy.GetComponentsInChildren<MeshRenderer>()) {
        std::vector<std::shared_ptr<Material>> own;
        // Copying each material, not just the pointer to it, means a change to one accessory's
        // material leaves the template and the other copies alone.
        for (const auto& material : renderer->sharedMaterials()) own.push_back(std::make_shared<Material>(*material));
        renderer->SetSharedMaterials(std::move(own));
      }
    }
  }

  // Members are destroyed in reverse order, so the render system goes before the engine and the
  // device it was built on. Keep this order of declaration.
  std::unique_ptr<Device> device;
  Engine engine;
  std::unique_ptr<RenderSystem> render;
};

}  // namespace bench
