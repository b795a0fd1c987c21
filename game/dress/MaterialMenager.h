#pragma once
// The texture queue on "ScriptsHolder". Every change of a surface is appended to
// `listForGenerateTextures`; each fixed step works on the head for one step: it copies
// the textures of a placed accessory that already shows the same look, sets a solid
// colour for one-colour patterns, or runs the shared pattern generator, waits until it
// is no longer busy and copies its output into a texture of the surface's own. The same
// component fills the registry's shared materials when it is created (before the
// catalogs load) and plays the highlight blink of a selected part or accessory.

#include <memory>
#include <string>
#include <vector>

#include "game/dress/links/LoadingIndicatorLink.h"
#include "game/model/links/TextureQueueLink.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/math/Math.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace game {

class Pattern;

class MaterialMenager : public engine::Component, public TextureQueueLink {
  ENGINE_COMPONENT(MaterialMenager)

 public:
  /// Reads "animCurve": [[time, value], ...], the blink's interpolation factor by time.
  void Configure(const engine::ComponentSettings& settings) override;
  void Awake() override;
  void FixedUpdate() override;
  void DumpState(nlohmann::json& dump) const override;

  /// Fills the registry's shared materials from the renderer of "MaterialsHolder".
  void LoadMaterials();
  /// Works on the queue head for one step.
  void GenerateTextures();
  void CreateDiffuse(Pattern& dressMat);
  void CreateNormal(Pattern& dressMat);
  /// Starts the highlight blink on `materialForAnim`.
  void ClickedOfMaterial(std::shared_ptr<engine::Material> materialForAnim, bool isRhinestone,
                         const std::string& typeOfDress);

  std::shared_ptr<engine::Material> matForAnim;
  /// Keys (time, value) of the blink's factor curve, linear between keys.
  engine::AnimationCurve animCurve = engine::AnimationCurve::Linear(0, 0.2f, 1, 0.2f);
  engine::Color endEmissionColor{1, 0, 0, 1};
  engine::Color startEmissionColor{0, 0, 0, 1};
  engine::Vector4 endEmissionVec{1, 0, 0, 1};
  bool animateMaterial = false;
  std::shared_ptr<engine::Texture2D> blackTexture;
  bool isRhinestone = false;
  std::vector<std::shared_ptr<Pattern>> listForGenerateTextures;
  void QueueTextureWork(std::shared_ptr<Pattern> surface) override { listForGenerateTextures.push_back(std::move(surface)); }
  std::string typeOfDressPart;
  engine::ObjectRef<LoadingIndicatorLink> menuMenagerScript;

 private:
  bool CopyFromSameLookAccessory(Pattern& w) const;
  void DrawOneColor(Pattern& w) const;
  void BlinkStep();
  const char* AnimatedProperty() const;

  std::string blinkShader_;
};

}  // namespace game
