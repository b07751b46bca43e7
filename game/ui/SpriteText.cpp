/*
 * Copies the parent's sorting order and its own text into the renderers once, in Start; a later
 * change to either is not picked up.
 */
#include "game/ui/SpriteText.h"

#include "engine/render/Renderer.h"
#include "engine/ui/RichTextMesh.h"

void SpriteText::Start() {
  engine::Transform* parent = transform()->parent();
  auto* parentRenderer = parent ? parent->gameObject()->GetComponent<engine::Renderer>() : nullptr;
  if (auto* own = GetComponent<engine::Renderer>(); own && parentRenderer) own->setSortingOrder(parentRenderer->sortingOrder());
  if (auto* mesh = GetComponent<engine::RichTextMesh>()) mesh->setText(DisplayText);
}
