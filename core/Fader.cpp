#include "core/Fader.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "engine/text/Font.h"

namespace {

// The caption's font, when the game ships it; the default font otherwise.
std::shared_ptr<engine::Font> CaptionFont() {
  static const std::shared_ptr<engine::Font> font = [] {
    auto file = engine::Resources::Resolve("Fonts/LilitaOne-Regular", {".ttf", ".otf"});
    return file ? engine::Font::FromFile("LilitaOne-Regular", file->string()) : engine::Font::Default();
  }();
  return font;
}

}  // namespace

void Fader::OnEnable() {
  sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add(
      [self = engine::Ref<Fader>(this)](engine::Scene, engine::LoadSceneMode) {
        if (Fader* f = self.get()) f->isFadeIn = true;
      },
      this);
}

void Fader::OnDisable() { engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_); }

void Fader::OnGUI() {
  if (!start) return;
  Draw();
  Step();
}

void Fader::Draw() {
  engine::Color c = engine::GUI::color();
  c.a = alpha;
  engine::GUI::setColor(c);
  if (!cover_) {
    cover_ = std::make_shared<engine::Texture2D>(1, 1);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(v) * 255)); };
    cover_->SetPixels(1, 1, {byte(fadeColor.r), byte(fadeColor.g), byte(fadeColor.b), byte(fadeColor.a)});
  }
  const int width = engine::Screen::width();
  const auto w = static_cast<float>(width);
  engine::GUI::DrawTexture({0, 0, w, static_cast<float>(engine::Screen::height())}, cover_);
  engine::GUI::DrawTexture({static_cast<float>(ImageX(width)), 400, ImageSize, ImageSize},
                           engine::Resources::Load<engine::Texture2D>("Sprites/Items/Cat/Cat"));
  engine::GUIStyle style;
  style.font = CaptionFont();
  style.fontSize = 60;
  style.textColor = engine::Color::white();
  style.alignment = engine::TextAnchor::LowerCenter;
  engine::GUI::Label({10, 160, w, 100}, "Loading ...", style);
}

void Fader::Step() {
  // The targets lie beyond 0 and 1, so the thresholds are reached.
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
