/*
 * Builds the house-ad hosts and their creatives in code and registers them under the names by
 * which they are loaded. A host gets its own canvas, an area to hold creatives and one template
 * per promoted game; when it is activated, its Awake registers it. A tap on a creative finds the
 * host above it and is passed on there. Hosts are built inactive, because the kind, area and
 * creatives must be in place before registration.
 */
#include "engagement/ads/VxAdHosts.h"

#include "engagement/ads/AdPanel.h"
#include "engagement/ads/HouseAdPictures.h"
#include "engagement/ads/RandomVxAdPrefab.h"
#include "engine/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace {

namespace build = engine::uibuild;
using engine::Color;
using engine::Vector2;
using Games = GameLinking::Games;
using StandardModules::Ads::VxAdType;

// The hosts draw above every screen of the game.
constexpr int kBannerSortingOrder = 900, kInterstitialSortingOrder = 950;

// One game's wording and colours. The panel colour fills the creative and is used again for the
// text on the play button, which is filled with the accent, so the two must contrast.
struct Look {
  Games game;
  const char* tagline;
  Color panel, accent;
};

// Both kinds of host make one creative per entry, six each. Kelvara is left out, as HouseAdPicture
// has no picture for it. An entry needs a row in AppDict, or building its creative throws.
const Look kLooks[] = {
    {Games::Tessary, "Match the tiles, clear the board", {0.04f, 0.3f, 0.34f, 1}, {0.98f, 0.8f, 0.2f, 1}},
    {Games::Corvane, "Solitaire with a clever twist", {0.07f, 0.09f, 0.24f, 1}, {0.95f, 0.75f, 0.2f, 1}},
    {Games::Dunmere, "Classic rummy, new friends", {0.05f, 0.3f, 0.15f, 1}, {0.98f, 0.9f, 0.6f, 1}},
    {Games::Pelloran, "Spades night, every night", {0.32f, 0.05f, 0.12f, 1}, {0.98f, 0.82f, 0.45f, 1}},
    {Games::Fennick, "Guide the little fox home", {0.18f, 0.3f, 0.12f, 1}, {0.98f, 0.55f, 0.15f, 1}},
    {Games::Stallow, "Race your stallion to glory", {0.3f, 0.2f, 0.1f, 1}, {0.55f, 0.8f, 1, 1}},
};

engine::Text* Caption(engine::RectTransform* rect, const std::string& text, float size, Color colour, bool bold,
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
  auto* label = build::Label<engine::Text>(rect, text, size, colour, align);
  if (bold) label->setFontStyle(engine::FontStyle::Bold);
  return label;
}

// The creative as a whole takes the tap and hands it to its host.
engine::RectTransform* CreativeRoot(const Look& look, engine::GameObject*& root) {
  const std::string name = GameLinking::AppDict().at(look.game).AppName;
  engine::RectTransform* rect = build::Stretched(name, nullptr);
  root = rect->gameObject();
  root->SetActive(false);  // its host shows it
  // The tap handler holds a checked reference instead of the raw pointer, so a tap after the
  // creative is destroyed does nothing.
  engine::Ref<engine::GameObject> self(root);
  build::MakeButton(rect, look.panel, [self] {
    if (!self) return;
    // The host is searched for at the tap, because the creative is built without a parent and
    // comes under its host later.
    if (auto* host = self->GetComponentInParent<RandomVxAdPrefab>()) host->OnClick();
  });
  return rect;
}

engine::GameObject* FinishCreative(engine::GameObject* root, engine::Image* picture, Games game) {
  // StartAd fetches this component to set currentAd. Without it the host would take itself as
  // idle, and neither the back key nor a tap would work.
  auto* creative = root->AddComponent<StandardModules::Ads::VxAdPrefab>();
  creative->adImage = picture;
  creative->game = game;
  return root;
}

engine::Image* Picture(engine::RectTransform* rect, Games game) {
  engine::Image* image = build::Fill(rect, Color::white());
  // The sprite comes from a shared cache, so the banner and the full-screen card of a game use the
  // same picture.
  image->setSprite(HouseAdPicture(game));
  return image;
}

// A strip: the picture, the name and line, and a play button.
std::shared_ptr<engine::GameObjectTemplate> BannerCreative(const Look& look) {
  // The look is captured by value, so the template does not depend on the caller's reference. The
  // name ends in the game's number, for example "VxBanner/4" for Fennick.
  return std::make_shared<engine::GameObjectTemplate>("VxBanner/" + std::to_string(static_cast<int>(look.game)), [look] {
    engine::GameObject* root = nullptr;
    engine::RectTransform* strip = CreativeRoot(look, root);
    engine::Image* picture = Picture(build::Anchored("Picture", strip, {0, 0.5f}, {0, 0.5f}, {8, 0}, {72, 72}), look.game);
    const std::string name = GameLinking::AppDict().at(look.game).AppName;
    Caption(build::Anchored("Name", strip, {0, 0.5f}, {0, 0}, {92, -2}, {300, 34}), name, 26, look.accent, true,
            engine::TextAnchor::MiddleLeft);
    Caption(build::Anchored("Line", strip, {0, 0.5f}, {0, 1}, {92, -2}, {300, 28}), look.tagline, 17, Color::white(),
            false, engine::TextAnchor::MiddleLeft);
    auto* play = build::Anchored("Play", strip, {1, 0.5f}, {1, 0.5f}, {-12, 0}, {120, 48});
    build::Fill(play, look.accent);
    Caption(play, "PLAY", 22, look.panel, true);
    auto* badge = build::Anchored("Badge", strip, {1, 1}, {1, 1}, {-4, -4}, {30, 18});
    build::Fill(badge, {1, 1, 1, 0.85f});
    Caption(badge, "AD", 11, {0.2f, 0.2f, 0.2f, 1}, true);
    return FinishCreative(root, picture, look.game);
  });
}

// A card: the picture large, the name, the line and a big play button.
std::shared_ptr<engine::GameObjectTemplate> FullScreenCreative(const Look& look) {
  return std::make_shared<engine::GameObjectTemplate>("VxInterstitial/" + std::to_string(static_cast<int>(look.game)), [look] {
    engine::GameObject* root = nullptr;
    engine::RectTransform* whole = CreativeRoot(look, root);
    // Measured down from the top, the picture takes 150 to 550, the name 570 to 640 and the
    // tagline 640 to 680. A change to one height moves the offsets needed below it.
    engine::Image* picture =
        Picture(build::Anchored("Picture", whole, {0.5f, 1}, {0.5f, 1}, {0, -150}, {400, 400}), look.game);
    const std::string name = GameLinking::AppDict().at(look.game).AppName;
    Caption(build::Anchored("Name", whole, {0.5f, 1}, {0.5f, 1}, {0, -570}, {480, 70}), name, 56, look.accent, true);
    Caption(build::Anchored("Line", whole, {0.5f, 1}, {0.5f, 1}, {0, -640}, {480, 40}), look.tagline, 26,
            Color::white(), false);
    // Fixed to the foot instead of the top, so the space between the tagline and the button takes
    // up differences in screen height.
    auto* play = build::Anchored("Play", whole, {0.5f, 0}, {0.5f, 0}, {0, 110}, {360, 84});
    build::Fill(play, look.accent);
    Caption(play, "PLAY FREE", 36, look.panel, true);
    Caption(build::Anchored("Sponsor", whole, {0, 1}, {0, 1}, {20, -20}, {300, 30}), "From the makers of Doredazi", 18,
            {1, 1, 1, 0.8f}, false, engine::TextAnchor::MiddleLeft);
    return FinishCreative(root, picture, look.game);
  });
}

// A host on a canvas of its own, kept across scene loads; it registers itself
// when it is made.
engine::GameObject* Host(const std::string& name, int sortingOrder, VxAdType type, engine::RectTransform*& area,
                         RandomVxAdPrefab*& host) {
  engine::Canvas* canvas = engine::Canvas::Create(name, sortingOrder);
  engine::GameObject* go = canvas->gameObject();
  go->SetActive(false);  // registered once its fields are set
  host = go->AddComponent<RandomVxAdPrefab>();
  // Must come before activation: the field starts as VxBanner, so an interstitial host registered
  // too early would take the banner's place.
  host->type = type;
  area = build::Stretched("Area", canvas->transform());
  // Creatives are created under this area rather than the canvas itself, so shaping the area, as
  // BannerHost does, also shapes them.
  host->hostCanvas = area;
  engine::DontDestroyOnLoad(go);
  return go;
}

// Makes a banner host without a close button or backdrop; StartAd and StopAd test for both and
// skip them.
engine::GameObject* BannerHost(const std::string& name, bool top) {
  engine::RectTransform* area = nullptr;
  RandomVxAdPrefab* host = nullptr;
  engine::GameObject* go = Host(name, kBannerSortingOrder, VxAdType::VxBanner, area, host);
  // A strip across the screen's foot (or head).
  const float edge = top ? 1.0f : 0.0f;
  // Anchors and pivot share one edge value, so the strip spans the width and grows inward from
  // that edge, up from 0 or down from 1.
  area->setAnchorMin({0, edge});
  area->setAnchorMax({1, edge});
  area->setPivot({0.5f, edge});
  area->setAnchoredPosition({0, 0});
  // As high as the strip the screens keep clear for a banner.
  const float scale = go->GetComponent<engine::Canvas>()->scaleFactor();
  // The zero width adds nothing to the anchored span. The height is turned from pixels into canvas
  // units: 150 pixels at scale 1.5 give 100.
  area->setSizeDelta({0, static_cast<float>(StandardModule::AdPanel::GetBannerHeight()) / scale});
  for (const Look& look : kLooks) host->ads.push_back(BannerCreative(look));
  // Activation comes last, so the host is registered with its creatives loaded and StartAd does
  // not find an empty list.
  go->SetActive(true);
  return go;
}

engine::GameObject* InterstitialHost() {
  engine::RectTransform* area = nullptr;
  RandomVxAdPrefab* host = nullptr;
  engine::GameObject* go = Host("VxInterstitial", kInterstitialSortingOrder, VxAdType::VxInterstitial, area, host);
  // The backdrop takes every press the card leaves, as a full-screen ad does.
  auto* backdrop = build::Stretched("Backdrop", area);
  host->adBackdrop = build::Fill(backdrop, {0, 0, 0, 0.92f}, true);
  // The backdrop and the close button both start hidden; StartAd shows them with the creative and
  // StopAd hides them again.
  backdrop->gameObject()->SetActive(false);
  engine::Ref<RandomVxAdPrefab> self(host);
  auto* close = build::Anchored("Close", area, {1, 1}, {1, 1}, {-16, -16}, {64, 64});
  // Closing goes through StopAd, so the button and the back key end an ad in the same way, reward
  // included.
  host->closeButton = build::MakeButton(close, {0.12f, 0.12f, 0.14f, 0.9f}, [self] {
    if (self) self->StopAd();
  });
  Caption(close, "\u2715", 34, Color::white(), true);
  close->gameObject()->SetActive(false);
  for (const Look& look : kLooks) host->ads.push_back(FullScreenCreative(look));
  go->SetActive(true);
  return go;
}

}  // namespace

// Registers builders by name, so this must run before a host is asked for by one of these names.
// The two banner names share the kind VxBanner: while one of those hosts exists, a second destroys
// itself in Awake.
void RegisterVxAdHosts() {
  engine::Resources::RegisterTemplate("VxBannerBottom", [] { return BannerHost("VxBannerBottom", false); });
  engine::Resources::RegisterTemplate("VxBannerTop", [] { return BannerHost("VxBannerTop", true); });
  engine::Resources::RegisterTemplate("VxInterstitial", [] { return InterstitialHost(); });
}
