/*
 * Runs a fade as a small state machine: alpha rises until the scene load is requested, the
 * scene-loaded event flips isFadeIn, and alpha then falls until the object is destroyed.
 */
#include "core/Fader.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"

void Fader::OnEnable() {
  sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add(
      [self = engine::Ref<Fader>(this)](engine::Scene, engine::LoadSceneMode) {
        if (Fader* f = self.get()) f->isFadeIn = true;
      },
      this);
}

void Fader::OnDisable() { engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_); }

void Fader::Update() {
  if (!start) return;
  // The targets lie beyond 0 and 1 because each step covers just a fraction of the remaining
  // distance. From alpha 0 with t 0.2, the first step gives 0.22.
  float target = isFadeIn ? -0.1f : 1.1f;
  float t = engine::Mathf::Clamp01(fadeDamp * engine::Time::deltaTime());
  alpha += (target - alpha) * t;
  if (alpha >= 1 && !isFadeIn) {
    engine::DontDestroyOnLoad(gameObject());
    engine::SceneManager::LoadScene(fadeScene);
  } else if (alpha <= 0 && isFadeIn) {
    engine::Object::Destroy(gameObject());
  }
}

void Initiate::Fade(const std::string& scene, engine::Color color, float damp) {
  auto* fader = engine::GameObject::Create("Fader")->AddComponent<Fader>();
  fader->fadeScene = scene;
  fader->fadeDamp = damp;
  fader->fadeColor = color;
  fader->start = true;
}
