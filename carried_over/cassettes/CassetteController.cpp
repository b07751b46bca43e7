/*
 * Finds or makes the single controller, loads its configuration once and hands out the random
 * generators. Instance() and Awake() share instance_, and whichever runs first fills it. Update()
 * waits for the asset bundles and a scene other than the start-up one, while GetRandom() seeds
 * both generators together.
 */
#include "carried_over/cassettes/CassetteController.h"

#include "carried_over/cassettes/CassettePlayer.h"
#include "core/VxGameManager.h"
#include "data/assets/AssetManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace StandardModules::VxFirebase::Cassettes {
namespace {

uint32_t Low32(int64_t ticks) { return static_cast<uint32_t>(static_cast<uint64_t>(ticks)); }

}  // namespace

CassetteController* CassetteController::Instance() {
  // Set here too: while a scene is being built the new component is awoken only after the builder.
  if (!instance_) instance_ = engine::GameObject::Create("CassetteController")->AddComponent<CassetteController>();
  return instance_.get();
}

void CassetteController::Awake() {
  if (!instance_) {
    instance_ = this;
  } else if (instance_.get() != this) {
    engine::Object::Destroy(gameObject());
  }
}

void CassetteController::Update() {
  if (initialized || !AssetManager::AssetBundlesReady()) return;
  if (engine::SceneManager::GetActiveScene().name() == "_preload") return;
  initialized = true;
  userCassetteConfig.emplace("Data/userCassettesConfig");
}

std::mt19937& CassetteController::GetRandom(bool isPlayer, bool isBossWave) {
  if (!syncedRandom || !otherRandom) {
    int64_t now = StandardModule::VxGameManager::GetUtcNowTicks();
    bool replaying = CassettePlayer::Instance && CassettePlayer::Instance->Use;
    // Seeds are taken just while a generator is empty, so a cassette must be in use, with its
    // metadata set, before the first draw for its recording_time to count.
    syncedRandom.emplace(Low32(replaying ? CassettePlayer::Instance->CassetteMetadata.recording_time : now));
    otherRandom.emplace(Low32(now));
  }
  return isBossWave && !isPlayer ? *syncedRandom : *otherRandom;
}

}  // namespace StandardModules::VxFirebase::Cassettes
