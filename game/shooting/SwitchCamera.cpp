/*
 * Swaps between two camera objects and fades the keeper's materials and the wall to match: opaque
 * in the front view, alpha 0.4 in the reverse one.
 */
#include "game/shooting/SwitchCamera.h"

#include "game/shooting/Wall.h"

engine::Ref<SwitchCamera> SwitchCamera::share;

void SwitchCamera::Awake() { share = this; }

void SwitchCamera::OnDestroy() {
  if (share.get() == this) share.reset();
}

void SwitchCamera::setIsFront(bool front) {
  _isFront = front;
  if (_cameraFront) _cameraFront->SetActive(front);
  if (_cameraBack) _cameraBack->SetActive(!front);
  float alpha = front ? 1.0f : 0.4f;
  if (_matGK1) _matGK1->setShader(front ? "Diffuse" : "Transparent/Diffuse");
  for (auto* m : {_matGK1.get(), _matGK2.get(), _matGK3.get()}) {
    // Only the alpha changes; the colour is read first so that its red, green and blue survive.
    if (!m || !m->HasProperty("_Color")) continue;
    engine::Color c = m->GetColor("_Color");
    c.a = alpha;
    m->SetColor("_Color", c);
  }
  if (Wall::share) Wall::share->setWallAlpha(front);
}
