/*
 * Declares a shared pointer tracker whose events pass the tracker itself. Listeners read the
 * position, delta and phase from its fields during the call, since later frames overwrite them.
 */
#pragma once
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"

// Turns the primary pointer into touch and swipe events.
class EventTouch final : public engine::Behaviour {
 public:
  using EventTouchDelegate = engine::Event<EventTouch*>;

  // Creates the object on first use, so no scene has to contain one.
  static EventTouch* share();

  EventTouchDelegate eventTouch, eventSwipeLeft, eventSwipeRight, eventSwipeUp, eventSwipeDown, eventTap,
      eventTouchBegan, eventTouchStationary, eventTouchMoved, eventTouchEnded, eventTouchMultiTouchBegan,
      eventTouchMultiTouchEnded;

  engine::Vector2 _previousPos, _currentPos, _deltaPos;
  // _currentTime is when the position last changed, or the press if it has not.
  float _deltaTime = 0, _currentTime = 0;
  engine::TouchPhase _phase = engine::TouchPhase::Ended;
  float _touchThresHold = 50;  // swipe speed, pixels per second
  float _screenDiagonalSize = 0;
  // Worked out in Start from the screen size at that moment.
  float _minSwipeDistancePixels = 0;
  // Stays set until the next press, even if the pointer returns to its start; a release with it
  // set is no tap.
  bool _isMoved = false;
  engine::Vector2 _touchStartPos;
  float _minSwipeDistance = 0.1f;  // of the screen diagonal
  bool _isMultiTouchBegan = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void Sample(engine::Vector2 position);
  void Released();
  static engine::Ref<EventTouch>& _instance();
};
