/*
 * Turns touches into pointer events on UI objects. Process refreshes the canvases and takes each
 * touch through Press, Follow and Release, keeping one record per finger in shared static state.
 * Targets are found by a raycast from the topmost graphic down, then a climb through the parents
 * to the nearest object with a fitting handler. A released record moves to a second map until the
 * next Process, so the queries still answer in the frame of the release.
 */
#include "engine/ui/EventSystem.h"

#include <map>
#include <vector>

#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
namespace {

struct PointerState {
  PointerEventData data;
  Ref<GameObject> clickTarget;
  // Fixed at the press, unlike the raycast in data, which follows the finger.
  bool pressOverUi = false;
};

struct State {
  std::map<int, PointerState> pointers;
  std::map<int, PointerState> released;  // released this frame
  Ref<GameObject> selected;
  float dragThreshold = 10;
};

State& S() {
  static State s;
  return s;
}

template <class H>
std::vector<std::pair<Ref<Component>, H*>> HandlersOn(GameObject* go) {
  // Gathered before any call, because a handler may add or destroy components; the Ref shows
  // whether the component behind the raw pointer still exists.
  std::vector<std::pair<Ref<Component>, H*>> out;
  if (!go) return out;
  for (auto& c : go->components())
    if (auto* h = detail::FastCast<H>(c.get()); h && c->alive() && c->isActiveAndEnabled()) out.push_back({c.get(), h});
  return out;
}

// The nearest object, from `start` upward, with a live handler of kind H.
template <class H>
GameObject* HandlerObject(GameObject* start) {
  for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
    if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
  return nullptr;
}

template <class H, class F>
void Execute(GameObject* go, F call) {
  for (auto& [ref, handler] : HandlersOn<H>(go)) {
    if (!ref) continue;  // destroyed by an earlier handler
    // An exception is logged and goes no further, so the remaining handlers and touches still get
    // their turn.
    try {
      call(*handler);
    } catch (const std::exception& e) {
      Debug::LogException(e);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

Graphic* Raycast(Vector2 p) {
  std::vector<Canvas*> canvases = Canvas::SortedCanvases();
  // Canvases and graphics come in drawing order, so both loops run backwards to meet the topmost
  // first.
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    if ((*c)->renderMode() == RenderMode::WorldSpace) continue;
    std::vector<VisibleGraphic> graphics = CollectVisibleGraphics(*c);
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      if (!g->graphic->raycastTarget() || !g->groups.blocksRaycasts) continue;
      if (g->clipped && !g->clip.Contains(p.x, p.y)) continue;
      if (!RectTransformUtility::RectangleContainsScreenPoint(g->graphic->rectTransform(), p)) continue;
      if (g->graphic->Raycast(p)) return g->graphic;
    }
  }
  return nullptr;
}

GameObject* HitObject(Vector2 p) {
  Graphic* g = Raycast(p);
  return g ? g->gameObject() : nullptr;
}

bool ChainContains(GameObject* start, GameObject* target) {
  for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == target) return true;
  return false;
}

void Press(PointerState& st, const Touch& t) {
  State& s = S();
  st = {};
  PointerEventData& d = st.data;
  d.pointerId = t.fingerId;
  d.position = d.pressPosition = t.position;
  GameObject* hit = HitObject(t.position);
  d.pointerCurrentRaycast = hit;
  st.pressOverUi = hit != nullptr;
  // A press outside the selected object and its children, or on nothing, clears the selection.
  // This comes before the down handlers, so one of them may select its own object.
  if (s.selected && !ChainContains(hit, s.selected)) s.selected.reset();
  GameObject* press = HandlerObject<PointerDownHandler>(hit);
  GameObject* click = HandlerObject<PointerClickHandler>(hit);
  // With no down handler in the chain, the click target stands in as the pressed object and is the
  // one told of the release.
  d.pointerPress = press ? press : click;
  d.pointerDrag = HandlerObject<DragHandler>(hit);
  d.eligibleForClick = true;
  st.clickTarget = click;
  Execute<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
}

void Follow(PointerState& st, const Touch& t) {
  PointerEventData& d = st.data;
  d.delta = t.position - d.position;
  d.position = t.position;
  d.pointerCurrentRaycast = HitObject(t.position);
  // With a threshold of 10, a press at (100, 100) starts dragging at (106, 108), a distance of
  // exactly 10. The distance is taken from the press, so slow movement adds up.
  if (d.pointerDrag && !d.dragging && Vector2::Distance(t.position, d.pressPosition) >= S().dragThreshold) {
    d.dragging = true;
    Execute<BeginDragHandler>(d.pointerDrag, [&](BeginDragHandler& h) { h.OnBeginDrag(d); });
    if (d.pointerPress != d.pointerDrag) {
      // The drag takes over: the pressed widget lets go and will not click.
      Execute<PointerUpHandler>(d.pointerPress, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
      d.pointerPress.reset();
      d.eligibleForClick = false;
    }
  }
  // Also runs in the step that began the drag, so OnBeginDrag is followed at once by the movement
  // that triggered it.
  if (d.dragging && d.pointerDrag && !(d.delta == Vector2{}))
    Execute<DragHandler>(d.pointerDrag, [&](DragHandler& h) { h.OnDrag(d); });
}

void Release(PointerState& st, bool canceled) {
  PointerEventData& d = st.data;
  Execute<PointerUpHandler>(d.pointerPress, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
  // A click needs the release to resolve to the same click handler as the press; the graphic hit
  // may differ, as with the label and background of one button.
  if (!canceled && d.eligibleForClick && st.clickTarget &&
      HandlerObject<PointerClickHandler>(d.pointerCurrentRaycast) == st.clickTarget.get())
    Execute<PointerClickHandler>(st.clickTarget, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
  if (d.dragging && d.pointerDrag)
    Execute<EndDragHandler>(d.pointerDrag, [&](EndDragHandler& h) { h.OnEndDrag(d); });
  d.dragging = false;
}

PointerState* Find(std::map<int, PointerState>& m, int id) {
  // Negative ids ask about pointer 0.
  auto it = m.find(id < 0 ? 0 : id);
  return it == m.end() ? nullptr : &it->second;
}

}  // namespace

void EventSystem::Process() {
  State& s = S();
  s.released.clear();
  Canvas::ForceUpdateCanvases();
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    auto it = s.pointers.find(t.fingerId);
    // A touch first seen in a later phase is pressed too, so one that has already ended gets its
    // press and release in a single pass.
    if (t.phase == TouchPhase::Began || it == s.pointers.end()) {
      it = s.pointers.try_emplace(t.fingerId).first;
      Press(it->second, t);
    } else {
      Follow(it->second, t);
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      Release(it->second, t.phase == TouchPhase::Canceled);
      s.released[t.fingerId] = std::move(it->second);
      s.pointers.erase(t.fingerId);
    }
  }
}

void EventSystem::Reset() {
  State& s = S();
  s.pointers.clear();
  s.released.clear();
  s.selected.reset();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  State& s = S();
  PointerState* st = Find(s.pointers, pointerId);
  if (!st) st = Find(s.released, pointerId);
  return st && st->data.pointerCurrentRaycast;
}

bool EventSystem::PressBeganOverUI(int pointerId) {
  State& s = S();
  PointerState* st = Find(s.pointers, pointerId);
  if (!st) st = Find(s.released, pointerId);
  return st && st->pressOverUi;
}

Graphic* EventSystem::RaycastTopmost(Vector2 screenPoint) {
  // The UI may have changed since the last Process, so layout is refreshed before the rectangles
  // are tested.
  Canvas::ForceUpdateCanvases();
  return Raycast(screenPoint);
}

GameObject* EventSystem::currentSelectedGameObject() { return S().selected.get(); }
void EventSystem::SetSelectedGameObject(GameObject* go) { S().selected = go; }
float EventSystem::pixelDragThreshold() { return S().dragThreshold; }
void EventSystem::setPixelDragThreshold(float px) { S().dragThreshold = px > 0 ? px : 0; }

}  // namespace engine
