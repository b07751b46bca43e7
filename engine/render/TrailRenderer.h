#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A streak behind a moving object: every frame it leaves a point where its
// object is, and each point lives `time` seconds. With a time of 0 there is
// no streak, so a teleported object leaves none.
class TrailRenderer : public Renderer {
 public:
  struct Point {
    Vector3 position;
    double time;  // when it was left
  };

  float time() const { return time_; }
  void setTime(float seconds) { time_ = seconds < 0 ? 0 : seconds; }
  bool emitting() const { return emitting_; }
  void setEmitting(bool on) { emitting_ = on; }
  float minVertexDistance() const { return minVertexDistance_; }
  void setMinVertexDistance(float d) { minVertexDistance_ = d; }
  float startWidth() const { return startWidth_; }
  void setStartWidth(float w) { startWidth_ = w; }
  float endWidth() const { return endWidth_; }
  void setEndWidth(float w) { endWidth_ = w; }

  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const { return points_.at(static_cast<size_t>(index)).position; }
  const std::vector<Point>& points() const { return points_; }  // oldest first
  void Clear() { points_.clear(); }

  Bounds bounds() const override;
  void LateUpdate() override;

 private:
  float time_ = 5;
  bool emitting_ = true;
  float minVertexDistance_ = 0.1f;
  float startWidth_ = 1, endWidth_ = 0;
  std::vector<Point> points_;
};

}  // namespace engine
