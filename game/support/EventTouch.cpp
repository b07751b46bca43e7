/*
 * Follows the mouse position and button 0 and raises events for press, move, hold, release, tap
 * and swipe. Update picks the phase each frame, Sample records the last change of position, and
 * Released uses that record to tell taps and swipes. Listeners receive the object itself and read
 * its public fields, so these are filled in before an event goes out. The generic eventTouch comes
 * last, after the specific ones.
 */
#include "game/support/EventTouch.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Time.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

// A function-local static is built at first use, so it is ready however early share() is called.
engine::Ref<EventTouch>& EventTouch::_instance() {
  static engine::Ref<EventTouch> instance;
  return instance;
}

EventTouch* EventTouch::share() {
  // Awake of the new component fills in the instance that the next line returns.
  if (!_instance()) engine::GameObject::Create("EventTouchSingleTon")->AddComponent<EventTouch>();
  return _instance().get();
}

void EventTouch::Awake() {
  if (!_instance()) _instance() = this;
}

void EventTouch::OnDestroy() {
  if (_instance().get() == this) _instance().reset();
}

void EventTouch::Start() {
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  _screenDiagonalSize = std::sqrt(w * w + h * h);
  // On a 1080 x 1920 screen the diagonal is about 2203 pixels, so the default 0.1 gives about 220.
  _minSwipeDistancePixels = _minSwipeDistance * _screenDiagonalSize;
}

void EventTouch::OnApplicationQuit() { engine::Object::Destroy(gameObject()); }

void EventTouch::Sample(Vector2 position) {
  float now = engine::Time::time();
  // A still pointer keeps the last delta and its time, so _deltaTime spans from one change of
  // position to the next, not one frame.
  if ((position - _currentPos).sqrMagnitude() < 1e-10f) return;
  _previousPos = _currentPos;
  _currentPos = position;
  _deltaPos = _currentPos - _previousPos;
  _deltaTime = now - _currentTime;
  _currentTime = now;
  if ((_currentPos - _touchStartPos).magnitude() >= _minSwipeDistancePixels) _isMoved = true;
}

void EventTouch::Released() {
  _phase = TouchPhase::Ended;
  eventTouchEnded(this);
  // A tap is judged by distance and a swipe by speed, so a short quick flick can raise both.
  if (!_isMoved) eventTap(this);
  // Zero when the pointer has not moved since the press; there is no speed to divide out, hence no
  // swipe.
  if (_deltaTime <= 0) return;
  float vx = _deltaPos.x / _deltaTime, vy = _deltaPos.y / _deltaTime;
  // The larger axis decides: 30 pixels right and 10 up within 0.02 s is 1500 pixels per second
  // sideways, a right swipe.
  if (std::fabs(_deltaPos.x) > std::fabs(_deltaPos.y) && std::fabs(vx) >= _touchThresHold) {
    if (_deltaPos.x > 0)
      eventSwipeRight(this);
    else
      eventSwipeLeft(this);
  } else if (std::fabs(vy) > _touchThresHold) {
    if (_deltaPos.y > 0)
      eventSwipeUp(this);
    else
      eventSwipeDown(this);
  }
}

void EventTouch::Update() {
  int touches = Input::touchCount();
  if (touches > 1 && !_isMultiTouchBegan) {
    _isMultiTouchBegan = true;
    eventTouchMultiTouchBegan(this);
  } else if (touches <= 1 && _isMultiTouchBegan) {
    _isMultiTouchBegan = false;
    eventTouchMultiTouchEnded(this);
  }
  Vector2 pos = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    _phase = TouchPhase::Began;
    _touchStartPos = _previousPos = _currentPos = pos;
    _deltaPos = {};
    _deltaTime = 0;
    _currentTime = engine::Time::time();
    _isMoved = false;
    eventTouchBegan(this);
    eventTouch(this);
  } else if (Input::GetMouseButtonUp(0)) {
    // Takes in a last movement that arrives with the release, so that it counts for the swipe.
    Sample(pos);
    Released();
    eventTouch(this);
  } else if (Input::GetMouseButton(0)) {
    Vector2 before = _currentPos;
    Sample(pos);
    bool moved = _currentPos != before;
    _phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    if (moved)
      eventTouchMoved(this);
    else
      eventTouchStationary(this);
    eventTouch(this);
  }
}
