#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. Screen-space canvases cover the screen: their
// rectangle is the screen size over the scale factor, their world space is
// screen pixels. A camera-space canvas is laid out like an overlay (the
// camera maps its plane onto the screen); a world-space canvas keeps its own
// rectangle and takes no pointer input.
class Canvas : public Behaviour {
 public:
  Canvas();
  // A screen-overlay canvas object scaled from the 540 x 960 reference.
  static Canvas* Create(const std::string& name, int sortingOrder = 0);

  RenderMode renderMode() const { return renderMode_; }
  void setRenderMode(RenderMode m) { renderMode_ = m; }
  // Set by hand, or by a canvas scaler on the same object.
  float scaleFactor() const;
  void setScaleFactor(float s) { scaleFactor_ = s > 0 ? s : 1; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  // A nested canvas draws with the root canvas unless it overrides sorting.
  bool overrideSorting() const { return overrideSorting_; }
  void setOverrideSorting(bool on) { overrideSorting_ = on; }
  float planeDistance() const { return planeDistance_; }
  void setPlaneDistance(float d) { planeDistance_ = d; }
  // The camera of a camera-space canvas: the canvas is also drawn into the
  // pictures that camera renders into a texture.
  Camera* worldCamera() const { return worldCamera_.get(); }
  void setWorldCamera(Camera* camera) { worldCamera_ = camera; }

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The canvas whose draw list this one's graphics join.
  Canvas* sortingCanvas() const;
  RectTransform* rectTransform() const { return RectTransform::Of(gameObject()); }

  // Places the screen-space roots on the screen and runs the layout of
  // every canvas; pointer handling and drawing do it each frame.
  static void ForceUpdateCanvases();
  // Active canvases that own a draw list, lowest sorting order first; among
  // equals, the order of the scene.
  static std::vector<Canvas*> SortedCanvases();

 private:
  void PlaceOnScreen();

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  float scaleFactor_ = 1;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float planeDistance_ = 100;
  Ref<Camera> worldCamera_;
};

}  // namespace engine
