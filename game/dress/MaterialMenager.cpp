/*
 * Textures queued surfaces one at a time and blinks the material of a selected part. Awake fills
 * the shared registries, which the other methods look materials up in by name. Each FixedUpdate
 * lets GenerateTextures work on a copy of the queue head; the head leaves the queue once both
 * `removeDiffuse` and `removeNormal` are set, otherwise the copy is written back for the next
 * step. The blink runs beside the queue: ClickedOfMaterial stores the material and its rest
 * colour, and BlinkStep moves the colour until it is back there and releases the material.
 */
#include "game/dress/MaterialMenager.h"

#include <algorithm>
#include <string>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/model/Accessories.h"
#include "game/model/Dress.h"
#include "game/model/EngineAccess.h"
#include "game/model/GlobalVariables.h"
#include "game/model/MaterialColor.h"
#include "game/model/PartTypes.h"
#include "game/model/Pattern.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/pattern/PatternGenerator.h"

namespace game {
namespace {

// How much larger (fewer repeats) and deeper a fabric's weave is on a garment than its
// catalog values.
constexpr float kGarmentWeaveScale = 0.5f;
constexpr float kGarmentWeaveDepth = 2.0f;

// Stretches the step's length before it is looked up in `animCurve`: a 0.02 s step reads the curve
// at 0.16. On the default flat curve every reading is 0.2, so this matters only for a curve set in
// the scene.
constexpr float kBlinkTimeScale = 8;

engine::Material& RequireMaterial(const Pattern& pattern) {
  if (!pattern.material) throw std::runtime_error("queued surface has no material");
  return *pattern.material;
}

// Uses find() rather than operator[], so a missing name throws instead of adding an empty entry to
// the registry. LoadMaterials must have run first.
const engine::Material& SharedMaterial(const std::string& name) {
  const auto found = GlobalVariables::materials.find(name);
  if (found == GlobalVariables::materials.end() || !found->second) {
    throw std::runtime_error("shared material \"" + name + "\" is missing");
  }
  return *found->second;
}

bool IsBodyPart(const std::string& typeOfDress) {
  using namespace parttype;
  return typeOfDress == kDressTops || typeOfDress == kDressBelts || typeOfDress == kDressBottoms;
}

}  // namespace

// Without the setting the default flat curve stays. A curve that cannot be parsed is logged and
// does not stop the component.
void MaterialMenager::Configure(const engine::ComponentSettings& settings) {
  if (!settings.Has("animCurve")) return;
  std::string error;
  if (!engine::AnimationCurve::FromJson(settings.json()["animCurve"], animCurve, error)) {
    engine::LogError("{}: MaterialMenager \"animCurve\": {}", settings.sourceName(), error);
  }
}

void MaterialMenager::Awake() {
  menuMenagerScript = FindController<LoadingIndicatorLink>();
  blackTexture = LoadTexture("Textures/BlackTexture");
  // Must come before the loop below, which sets up the generators that LoadMaterials creates.
  LoadMaterials();
  endEmissionColor = {1, 0, 0, 1};
  // `endEmissionColor` stays the highlight red, while `endEmissionVec` is the moving target that
  // BlinkStep switches to the rest colour and back.
  endEmissionVec = endEmissionColor;
  listForGenerateTextures.clear();
  for (const auto& [name, generator] : GlobalVariables::proceduralMaterials) {
    generator->SetWorkerCount(engine::PatternGenerator::SuitableWorkerCount(generator->outputSize()));
  }
}

// Empties both registries first, so a second call rebuilds them instead of tripping over its own
// names. A material with the pattern shader is entered twice under one name: as a material and as
// a new generator.
void MaterialMenager::LoadMaterials() {
  GlobalVariables::materials = {};
  GlobalVariables::proceduralMaterials = {};
  auto* holder = RequireSceneObject("MaterialsHolder").GetComponent<engine::MeshRenderer>();
  if (!holder) throw std::runtime_error("\"MaterialsHolder\" has no mesh renderer");
  for (const auto& material : holder->sharedMaterials()) {
    if (!material) continue;
    // emplace leaves an existing entry alone and reports false. Surfaces are looked up by name, so
    // a duplicate would make the result depend on the renderer's order.
    if (!GlobalVariables::materials.emplace(material->name(), material).second) {
      throw std::runtime_error("two shared materials are named \"" + material->name() + "\"");
    }
    if (material->shaderName() == engine::PatternGenerator::kShaderName) {
      GlobalVariables::proceduralMaterials[material->name()] =
          std::make_shared<engine::PatternGenerator>(material->name());
    }
  }
}

void MaterialMenager::FixedUpdate() {
  // Read before the work below, so the indicator stays up through the step that finishes the last
  // surface and is hidden one step later.
  const bool waiting = !listForGenerateTextures.empty();
  if (menuMenagerScript) menuMenagerScript->HideLoading(!waiting);
  if (waiting) GenerateTextures();
  if (matForAnim) BlinkStep();
}

void MaterialMenager::GenerateTextures() {
  Pattern w;
  w.SetValues(*listForGenerateTextures.front());
  engine::Material& material = RequireMaterial(w);
  // Tried again on each step the head waits, so a matching accessory that becomes usable meanwhile
  // can still end the wait.
  const bool copied = CopyFromSameLookAccessory(w);
  engine::LogDebug("COPY {}", copied ? "True" : "False");
  if (!copied) {
    material.EnableKeyword("_NORMALMAP");
    if (w.numOfColors == 1) {
      DrawOneColor(w);
    } else {
      CreateDiffuse(w);
    }
    // Finishes within one call, while CreateDiffuse may need many steps. A one-colour surface is
    // therefore done in a single step.
    CreateNormal(w);
  }
  // Gloss and specular colour come last, from the surface's own fabric, and so replace the values
  // a copied look brought along.
  if (w.removeNormal && w.removeDiffuse) {
    material.SetFloat("_Glossiness", w.detailMap->smoothness);
    material.SetColor("_SpecColor", w.detailMap->specularColor);
    listForGenerateTextures.erase(listForGenerateTextures.begin());
  } else {
    listForGenerateTextures.front()->SetValues(w);
  }
}

// A look that a placed accessory already shows is taken by reference from its material.
// The first accessory with the same look ends the search, whether it could be used or not.
bool MaterialMenager::CopyFromSameLookAccessory(Pattern& w) const {
  if (!GlobalVariables::dress) return false;
  for (const auto& accessory : GlobalVariables::dress->lisOfAccessories) {
    if (!accessory->refToDressMat->IsSame(w)) continue;
    engine::GameObject* model = accessory->refToModel ? accessory->refToModel->Find("Model") : nullptr;
    auto* renderer = model ? model->GetComponent<engine::MeshRenderer>() : nullptr;
    const auto source = renderer ? renderer->sharedMaterial() : nullptr;
    // A source without a bump map cannot lend its look; the caller then draws the surface itself.
    if (!source || !source->GetTexture("_BumpMap")) return false;
    engine::Material& target = RequireMaterial(w);
    target.EnableKeyword("_NORMALMAP");
    target.SetColor("_Color", RequireMaterial(*accessory->refToDressMat).GetColor("_Color"));
    target.SetTexture("_MainTex", source->GetTexture("_MainTex"));
    // Occlusion is taken from the target's own pattern, not from the accessory whose look is
    // copied.
    target.SetTexture("_OcclusionMap", w.ambientOcclusionMap);
    target.SetFloat("_OcclusionStrength", w.aoIntensity);
    target.SetTexture("_BumpMap", source->GetTexture("_BumpMap"));
    target.SetColor("_SpecColor", source->GetColor("_SpecColor"));
    target.SetFloat("_Glossiness", source->GetFloat("_Glossiness"));
    target.SetTextureScale("_MainTex", source->GetTextureScale("_MainTex"));
    target.SetTextureScale("_BumpMap", source->GetTextureScale("_BumpMap"));
    // Both flags together let GenerateTextures drop the head in this same step.
    w.removeDiffuse = true;
    w.removeNormal = true;
    return true;
  }
  return false;
}

void MaterialMenager::DrawOneColor(Pattern& w) const {
  engine::Material& material = RequireMaterial(w);
  if (!w.color1) throw std::runtime_error("one-colour surface has no colour");
  // With no main texture left over from an earlier pattern, `_Color` alone gives the surface its
  // colour.
  material.SetTexture("_MainTex", nullptr);
  material.SetColor("_Color", w.color1->color);
  material.SetTexture("_OcclusionMap", w.ambientOcclusionMap);
  material.SetFloat("_OcclusionStrength", w.aoIntensity);
  w.removeDiffuse = true;
}

// Spreads one drawing over several steps. The first call that finds the generator idle hands over
// the properties and sets `setPropToDiffuse`; later calls return while Poll() reports it busy; the
// call that finds it idle again skips the start and takes the output. A surface that meets a busy
// generator just waits its turn.
void MaterialMenager::CreateDiffuse(Pattern& dressMat) {
  if (!dressMat.diffuseProcMat) throw std::runtime_error("\"PatternRGB\" is not a procedural material");
  engine::PatternGenerator& generator = *dressMat.diffuseProcMat;
  if (!generator.Poll() && !dressMat.removeDiffuse && !dressMat.setPropToDiffuse) {
    engine::LogInfo("CreateDiffuse");
    dressMat.SetDiffusePropertiesToProcedualMat();
    dressMat.setPropToDiffuse = true;
  }
  if (generator.Poll()) return;
  const auto& generated = generator.GetGeneratedTextures();
  const auto tex = generator.GetGeneratedTexture(generated.front()->name());
  // The generator is shared and will draw the next surface, so this one needs a texture of its
  // own.
  auto own = std::make_shared<engine::Texture2D>(tex->image(), engine::TextureColorSpace::Srgb, true);
  own->DropPixelsOnUpload();
  // Fine stripes and checks blend smoothly between mipmap levels instead of jumping.
  own->SetFilterMode(engine::FilterMode::Trilinear);
  engine::Material& material = RequireMaterial(dressMat);
  // The material must let go of its old texture before the unload, or that texture would still
  // count as used.
  if (material.GetTexture("_MainTex")) {
    material.SetTexture("_MainTex", nullptr);
    UnloadUnusedAssets();
  }
  // White leaves the texture's colours as drawn; a colour set earlier by DrawOneColor would tint
  // them.
  material.SetColor("_Color", {1, 1, 1, 1});
  material.SetTexture("_MainTex", std::move(own));
  material.SetTexture("_OcclusionMap", dressMat.ambientOcclusionMap);
  material.SetFloat("_OcclusionStrength", dressMat.aoIntensity);
  dressMat.removeDiffuse = true;
}

void MaterialMenager::CreateNormal(Pattern& dressMat) {
  engine::Material& material = RequireMaterial(dressMat);
  const DressMaterial& fabric = *dressMat.detailMap;
  material.SetTexture("_DetailNormal", fabric.detailNormalMap);
  // At phone sizes a weave as fine as the catalog's tile count averages out to a plain
  // surface: on a garment the weave is drawn larger and deeper, by the fabric's own
  // strength, so each fabric reads as itself.
  const float tile = fabric.detailNormalMapTile * kGarmentWeaveScale;
  // A catalog tile count of 20 becomes 10 repeats here, and an intensity of 0.5 becomes a depth of
  // 1.
  material.SetTextureScale("_DetailNormal", {tile, tile});
  material.SetFloat("_DetailNormalScale", fabric.intensity * kGarmentWeaveDepth);
  material.SetTexture("_BumpMap", dressMat.normalMap);
  material.SetTexture("_OcclusionMap", dressMat.ambientOcclusionMap);
  material.SetFloat("_OcclusionStrength", dressMat.aoIntensity);
  dressMat.removeNormal = true;
}

void MaterialMenager::ClickedOfMaterial(std::shared_ptr<engine::Material> materialForAnim, bool rhinestone,
                                        const std::string& typeOfDress) {
  typeOfDressPart = typeOfDress;
  // Set before AnimatedProperty() is called below, since the flag decides which colour property
  // blinks.
  isRhinestone = rhinestone;
  matForAnim = std::move(materialForAnim);
  if (!isRhinestone) {
    // The shader's name is kept in `blinkShader_`, because BlinkStep sets it once more when the
    // blink ends. Tops, belts and bottoms use the first material's shader, everything else the
    // "CullOff" one.
    blinkShader_ = SharedMaterial(IsBodyPart(typeOfDress) ? "StandardSpecularSetup" : "StandardSpecularSetupCullOff")
                       .shaderName();
    matForAnim->SetShaderName(blinkShader_);
    matForAnim->SetTexture("_Illum", blackTexture);
  }
  // A rhinestone blinks its own colour, which is where the blink comes back to; for the rest
  // the emission rests at black.
  startEmissionColor = isRhinestone ? matForAnim->GetColor("_Color") : engine::Vector4(0, 0, 0, 1);
  matForAnim->SetColor(AnimatedProperty(), startEmissionColor);
}

const char* MaterialMenager::AnimatedProperty() const { return isRhinestone ? "_Color" : "_EmissionColor"; }

// The colour moves a constant fraction towards red, turns back at red and ends at its rest colour.
void MaterialMenager::BlinkStep() {
  // Set here and not on the click, so the dump reports the blink only from the first fixed step
  // after it.
  animateMaterial = true;
  matForAnim->EnableKeyword("_EMISSION");
  engine::Vector4 v = matForAnim->GetColor(AnimatedProperty());
  const float f = animCurve.Evaluate(engine().time().deltaTime * kBlinkTimeScale);
  // Each step covers a share of the remaining distance: with a factor of 0.2, red climbs from 0 to
  // 0.2, 0.36, 0.488 and so on.
  v = engine::Lerp(v, endEmissionVec, f);
  matForAnim->SetColor(AnimatedProperty(), v);
  // Reaching red turns the target round, so the same interpolation now leads back to the rest
  // colour.
  if (engine::Equal(v, endEmissionVec)) endEmissionVec = startEmissionColor;
  if (!engine::Equal(v, startEmissionColor)) return;
  animateMaterial = false;
  if (!isRhinestone) matForAnim->SetShaderName(blinkShader_);
  // An empty `matForAnim` is what stops FixedUpdate from calling this again. The target then
  // returns to red for the next blink.
  matForAnim.reset();
  endEmissionVec = endEmissionColor;
}

void MaterialMenager::DumpState(nlohmann::json& dump) const {
  // The count includes the head that is being worked on.
  dump["listForGenerateTextures"] = listForGenerateTextures.size();
  // The part highlight holds strip refreshes back: scripts wait for it to end.
  dump["animateMaterial"] = animateMaterial;
}

}  // namespace game
