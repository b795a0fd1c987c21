// The pictures of a strip card, decoded on the strip's worker so a refill never waits
// for a PNG.
#include "game/browser/ScrollItem.h"
#include "game/browser/ScrollMenager.h"
#include "game/model/DressParts.h"
#include "game/model/EngineAccess.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/BackgroundLoads.h"

namespace game {

// Pairs a request with the callback that will take its texture. The callback stays here until
// Update() finds the request ready.
struct ScrollItem::PendingTexture {
  std::shared_ptr<engine::BackgroundLoads::Request> request;
  ShowTexture show;
};

void ScrollItem::Update() {
  if (pendingTextures_.empty()) return;
  // Taken out first: showing may start new loads or clear the card.
  std::vector<std::shared_ptr<PendingTexture>> arrived;
  std::erase_if(pendingTextures_, [&arrived](const std::shared_ptr<PendingTexture>& pending) {
    if (!pending->request->ready()) return false;
    arrived.push_back(pending);
    return true;
  });
  for (const auto& pending : arrived) pending->show(pending->request->asset<engine::Texture2D>());
}

// `show` may run before this returns: without a strip the texture is loaded on the spot, and a
// request that is already ready is served at once. Whatever the callback uses must be set up
// before the call.
void ScrollItem::ShowWhenLoaded(const std::string& path, ShowTexture show) {
  if (!scrollMenagerSctipt) return show(LoadTexture(path));
  auto request = scrollMenagerSctipt->cardLoads().Load<engine::Texture2D>(path);
  if (request->ready()) return show(request->asset<engine::Texture2D>());
  pendingTextures_.push_back(std::make_shared<PendingTexture>(PendingTexture{std::move(request), std::move(show)}));
}

// Each callback holds `part` by shared pointer, so the record outlives the load even if the card
// has let go of it.
void ScrollItem::LoadPartMaps(const std::shared_ptr<DressParts>& part) {
  ShowWhenLoaded(part->NormalMapPath(), [this, part](std::shared_ptr<engine::Texture2D> map) {
    // The record takes its map first, because the next line moves `map` away.
    part->normalMap = DrawnOnly(map);
    if (engine::Material* thumb = ThumbMaterial()) thumb->SetTexture("_BumpMap", std::move(map));
  });
  ShowWhenLoaded(part->AmbientOcclusionMapPath(), [this, part](std::shared_ptr<engine::Texture2D> map) {
    part->ambientOcclusionMap = DrawnOnly(map);
    if (engine::Material* thumb = ThumbMaterial()) thumb->SetTexture(OcclusionSlot(*part), std::move(map));
  });
}

}  // namespace game
