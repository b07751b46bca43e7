#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/assets/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/ui/GUI.h"

// Covers the screen with a colour, an image and a caption while it loads
// another scene, then clears and removes itself. Drawn in immediate mode.
class Fader : public engine::GuiBehaviour {
 public:
  static constexpr int ImageSize = 250;

  bool start = false;
  float fadeDamp = 0;
  std::string fadeScene;
  float alpha = 0;
  engine::Color fadeColor;
  bool isFadeIn = false;

  // Where the cover's image goes on a screen of this width (whole pixels).
  static int ImageX(int screenWidth) { return (screenWidth - ImageSize) / 2; }

  void OnEnable() override;
  void OnDisable() override;
  void OnGUI() override;

 private:
  void Draw();
  void Step();

  uint64_t sceneLoadedToken_ = 0;
  std::shared_ptr<engine::Texture2D> cover_;  // 1 x 1 of the fade colour
};

// Starts fades.
class Initiate {
 public:
  static void Fade(const std::string& scene, engine::Color color, float damp);
};
