/*
 * Makes sure the persistent object's scene is loaded before development continues.
 */
#include "core/DevPreLoad.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

void DevPreLoad::Awake() {
  if (!engine::GameObject::Find("__app")) engine::SceneManager::LoadScene("_preload");
}
