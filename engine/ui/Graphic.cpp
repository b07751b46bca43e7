/*
 * Finds the canvas a graphic belongs to: the nearest enabled one, from its own object upward, or
 * null.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFrame.h"

namespace engine {

Graphic::Graphic() { UiFrame::Install(); }

Canvas* Graphic::canvas() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

}  // namespace engine
