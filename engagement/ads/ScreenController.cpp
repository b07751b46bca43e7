/*
 * Rebuilds a screen as two stacked parts, with the old children in a content column and a coloured
 * strip below it for the banner. The strip's height comes from the banner's pixel height and the
 * canvas scale, and the strip is remembered so that it can be destroyed later.
 */
#include "engagement/ads/ScreenController.h"

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

float ScreenController::BannerHeightInPixels() {
  if (bannerSize == 0) bannerSize = 130;
  return bannerSize;
}

engine::Canvas* ScreenController::GetCanvas(engine::Transform* transform) {
  for (engine::Transform* t = transform; t; t = t->parent())
    if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>()) return canvas;
  return nullptr;
}

void ScreenController::SetupScreenToShowBannerAds() {
  engine::RectTransform* self = RectT();
  if (!self) return;
  const float h = self->rect().height;
  const float b = BannerHeightInPixels();
  engine::Canvas* canvas = GetCanvas(transform());
  const float s = canvas ? canvas->scaleFactor() : 1;
  // Pixels become canvas units, plus 20 units of margin: 130 pixels at scale 2 give 65 + 20 = 85.
  const float strip = b / s + 20;

  // The list is taken before screen_content is created, so the new column is not among the
  // children moved into it.
  std::vector<engine::Transform*> others = transform()->children();
  engine::RectTransform* content = engine::RectTransform::Create("screen_content", transform());
  content->gameObject()->AddComponent<engine::LayoutElement>()->preferredHeight = h - strip;
  // Last to first, each to the front: the order stays as it was.
  for (auto it = others.rbegin(); it != others.rend(); ++it) {
    (*it)->SetParent(content, false);
    (*it)->SetAsFirstSibling();
  }

  engine::RectTransform* placement = engine::RectTransform::Create("ad_placement", transform());
  placement->gameObject()->AddComponent<engine::LayoutElement>()->preferredHeight = strip;
  placement->gameObject()->AddComponent<engine::Image>()->setColor(bannerPlacementColor);
  placement->SetAsLastSibling();
  adPlacement = placement->gameObject();
  gameObject()->AddComponent<engine::VerticalLayoutGroup>();
}

void ScreenController::OnAdsRemoved() {
  if (adPlacement) engine::Object::Destroy(adPlacement.get());
}
