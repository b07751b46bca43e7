/*
 * Decides once, in Start, whether the object persists, is destroyed as a duplicate, or is left
 * alone after a logged setup error.
 */
#include "core/DDOL.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace StandardModule {

void DDOL::Start() {
  engine::GameObject* go = gameObject();
  if (!destroyDuplicates) {
    engine::DontDestroyOnLoad(go);
    return;
  }
  if (uniqueTagForThisDDOL.empty()) {
    engine::Debug::LogError("Forgot to define DDOL tag for " + go->name() + "!");
    return;
  }
  if (!go->CompareTag(uniqueTagForThisDDOL)) {
    engine::Debug::LogError("Forgot to tag " + go->name() + " with " + uniqueTagForThisDDOL + "!");
    return;
  }
  // This object carries the tag itself, so a count of 1 means no duplicate.
  if (engine::GameObject::FindGameObjectsWithTag(uniqueTagForThisDDOL).size() > 1) {
    engine::Object::Destroy(go);
    return;
  }
  engine::DontDestroyOnLoad(go);
}

}  // namespace StandardModule
