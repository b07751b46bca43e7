#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/math/Color.h"

// Covers the screen with a colour while it loads another scene, then clears
// and removes itself. The cover's parts are kept as data (alpha, colour,
// image and caption rectangles) for the front end to draw.
class Fader : public engine::Behaviour {
 public:
  static constexpr float ImageSize = 250;

  bool start = false;
  float fadeDamp = 0;
  std::string fadeScene;
  float alpha = 0;
  engine::Color fadeColor;
  bool isFadeIn = false;

  // Where the cover's image goes on a screen of this width (whole pixels).
  static int ImageX(int screenWidth) { return (screenWidth - static_cast<int>(ImageSize)) / 2; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  uint64_t sceneLoadedToken_ = 0;
};

// Starts fades.
class Initiate {
 public:
  static void Fade(const std::string& scene, engine::Color color, float damp);
};
