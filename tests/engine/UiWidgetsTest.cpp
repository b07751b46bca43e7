/*
 * Exercises the controls that keep state between events: toggle, slider, text input, paged
 * carousel and clamped scroll list. Pointer events go into Input one per frame, so each control
 * reacts to an event before the next one arrives, and listeners record the changes they are told
 * about. How many moves a drag is split into sets its speed, which is what separates a slow drag
 * from a flick. Scroll tests then run further frames after the release so that the content can
 * come to rest before positions are read.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

// Each test gets a fresh fixture and so a canvas of its own, which serves as parent for widgets
// made without one.
class UiWidgetsTest : public testkit::EngineTest {
 protected:
  UiWidgetsTest() { canvas = Canvas::Create("Canvas"); }

  template <class W>
  W* Widget(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
    RectTransform* rt = RectTransform::Create(name, parent ? parent : canvas->transform());
    rt->setAnchoredPosition(pos);
    rt->setSizeDelta(size);
    // The image gives the control a surface that a raycast can hit; the control itself sits beside
    // it on the same object.
    rt->gameObject()->AddComponent<Image>();
    return rt->gameObject()->AddComponent<W>();
  }
  static Vector2 At(Vector2 fromCentre) { return Vector2{270, 480} + fromCentre; }
  void Push(InputEvent::Kind kind, Vector2 screen) {
    Input::Push({kind, 0, screen});
    // Advancing here keeps events apart. Two pushed into one frame would leave no moment between
    // them to look at the control.
    Frames(1);
  }
  void Tap(Vector2 screen) {
    Push(InputEvent::Kind::PointerDown, screen);
    Push(InputEvent::Kind::PointerUp, screen);
  }
  // `steps` is the number of frames spent moving, so it sets the speed: 200 units in 20 steps is
  // 10 a frame, 80 units in 2 steps is 40 a frame.
  void Drag(Vector2 from, Vector2 to, int steps = 5) {
    Push(InputEvent::Kind::PointerDown, from);
    // Counting from 1 to `steps` makes the last move land exactly on `to`, where the release
    // follows. The cast to float keeps the fraction from being cut to zero by integer division.
    for (int i = 1; i <= steps; ++i) Push(InputEvent::Kind::PointerMove, from + (to - from) * (float(i) / steps));
    Push(InputEvent::Kind::PointerUp, to);
  }

  Canvas* canvas;
};

}  // namespace

TEST_F(UiWidgetsTest, ToggleFlipsOnClickAndTellsListeners) {
  auto* toggle = Widget<Toggle>("Sound", {0, 0}, {80, 80});
  Image* check = Widget<Image>("Check", {0, 0}, {40, 40}, toggle->transform());
  check->setRaycastTarget(false);
  toggle->graphic = check;
  std::vector<bool> seen;
  toggle->onValueChanged.Add([&](bool on) { seen.push_back(on); });
  Tap(At({0, 0}));
  Tap(At({0, 0}));
  // The first value is false because a new toggle starts switched on.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(check->enabled());
  // The state and its graphic change, but the listeners are not called, so `seen` keeps its two
  // entries.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check->enabled());
  toggle->setIsOn(false);  // no change, no call
  EXPECT_EQ(seen.size(), 2u);
  toggle->setInteractable(false);
  // The toggle is off at this point, so a tap that got through would show as on.
  Tap(At({0, 0}));
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(UiWidgetsTest, SliderFollowsPressAndDragWithinItsRange) {
  auto* slider = Widget<Slider>("Speed", {0, 0}, {200, 40});
  RectTransform* fill = RectTransform::Create("Fill", slider->transform());
  fill->Stretch();
  slider->fillRect = fill;
  slider->setMinValue(10);
  slider->setMaxValue(20);
  std::vector<float> seen;
  slider->onValueChanged.Add([&](float v) { seen.push_back(v); });
  Push(InputEvent::Kind::PointerDown, At({50, 0}));  // three quarters along
  // The slider spans -100 to 100, so 50 is 150 / 200 = 0.75 along, and 10 + 0.75 * 10 = 17.5.
  EXPECT_NEAR(slider->value(), 17.5f, 0.01f);
  // The fill is resized through its right anchor, which holds the fraction from 0 to 1 and not the
  // value itself.
  EXPECT_NEAR(fill->anchorMax().x, 0.75f, 0.001f);
  // The pointer has left the slider's rectangle, yet the drag goes on and the value stops at the
  // minimum.
  Push(InputEvent::Kind::PointerMove, At({-200, 0}));  // past the left end
  Push(InputEvent::Kind::PointerUp, At({-200, 0}));
  EXPECT_FLOAT_EQ(slider->value(), 10);
  ASSERT_FALSE(seen.empty());
  EXPECT_FLOAT_EQ(seen.back(), 10);
  slider->setWholeNumbers(true);
  slider->setValue(13.6f);
  // Whole numbers round to the nearest, 13.6 to 14, instead of cutting the fraction off.
  EXPECT_FLOAT_EQ(slider->value(), 14);
  slider->setValue(1e9f);
  EXPECT_FLOAT_EQ(slider->value(), 20);
}

TEST_F(UiWidgetsTest, InputFieldTypesWithinItsLimitAndEndsEditing) {
  auto* field = Widget<InputField>("Nickname", {0, 0}, {300, 60});
  Text* shown = Widget<Text>("Text", {0, 0}, {300, 60}, field->transform());
  Text* hint = Widget<Text>("Placeholder", {0, 0}, {300, 60}, field->transform());
  shown->setRaycastTarget(false);
  hint->setRaycastTarget(false);
  field->textComponent = shown;
  field->placeholder = hint;
  field->setCharacterLimit(5);
  std::vector<std::string> changes, ends;
  field->onValueChanged.Add([&](std::string t) { changes.push_back(t); });
  field->onEndEdit.Add([&](std::string t) { ends.push_back(t); });
  Frames(1);
  EXPECT_TRUE(hint->enabled());

  // TypeText is static and goes to whichever field has the focus; false reports that no field took
  // the text.
  EXPECT_FALSE(InputField::TypeText("x"));  // nothing focused yet
  Tap(At({0, 0}));
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(InputField::TypeText("Mañana!"));
  // The ñ takes two bytes in UTF-8, so a limit of five bytes would have stopped after "Maña".
  EXPECT_EQ(field->text(), "Mañan");  // five characters, not five bytes
  EXPECT_EQ(shown->text(), "Mañan");
  EXPECT_FALSE(hint->enabled());
  Input::Push({InputEvent::Kind::KeyDown, 0, {}, KeyCode::Backspace});
  Frames(1);
  EXPECT_EQ(field->text(), "Maña");
  // No frame is run for this event; it is handled in the first frame of the tap below.
  Input::Push({InputEvent::Kind::KeyUp, 0, {}, KeyCode::Backspace});
  Tap(At({0, 300}));  // a press elsewhere ends the edit
  EXPECT_FALSE(field->isFocused());
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], "Maña");
  // The typed string counts as one change, whatever its length, and the backspace as the second.
  EXPECT_EQ(changes, (std::vector<std::string>{"Mañan", "Maña"}));

  field->setText("line\none");
  // The line break becomes a space, which is the fifth character, so the limit drops the rest.
  EXPECT_EQ(field->text(), "line ");
  field->setInteractable(false);
  Tap(At({0, 0}));
  EXPECT_FALSE(field->isFocused());
}

namespace {

// Five pages of 300 x 200 side by side in a 300-wide view at the canvas centre.
struct Carousel {
  ScrollSnap* snap;
  std::vector<RectTransform*> pages;
};

// Builds view, content and pages. The row places the pages side by side and the fitter widens the
// content to their sum, 5 * 300 = 1500. A frame must run before positions are read, since that is
// when the layout takes effect.
Carousel MakeCarousel(Transform* canvas) {
  RectTransform* view = RectTransform::Create("Scroll", canvas);
  view->setSizeDelta({300, 200});
  view->gameObject()->AddComponent<Image>();
  view->gameObject()->AddComponent<RectMask2D>();
  auto* snap = view->gameObject()->AddComponent<ScrollSnap>();
  snap->vertical = false;
  RectTransform* content = RectTransform::Create("Content", view);
  // Anchored to the view's left edge over its full height, with the pivot on the left, so the
  // content grows to the right as the fitter widens it.
  content->setAnchorMin({0, 0});
  content->setAnchorMax({0, 1});
  content->setPivot({0, 0.5f});
  content->setSizeDelta({0, 0});
  auto* row = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->childForceExpandWidth = false;
  content->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  snap->content = content;
  Carousel c{snap, {}};
  for (int i = 0; i < 5; ++i) {
    RectTransform* page = RectTransform::Create("Page" + std::to_string(i), content);
    page->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 300;
    // Presses pass through the page and land on the view's image, which lets the carousel take the
    // drag.
    page->gameObject()->AddComponent<Image>()->setRaycastTarget(false);
    c.pages.push_back(page);
  }
  return c;
}

float CentreX(RectTransform* rt) {
  Rect r = rt->worldRect();
  return r.x + r.width / 2;
}

}  // namespace

TEST_F(UiWidgetsTest, ScrollSnapSettlesOnTheNearestPage) {
  Carousel c = MakeCarousel(canvas->transform());
  std::vector<std::pair<int, int>> changes;
  c.snap->onPageChanged.Add([&](int now, int before) { changes.push_back({now, before}); });
  Frames(1);
  EXPECT_NEAR(CentreX(c.pages[0]), 270, 0.5f);

  // A slow drag of 200 to the left leaves page 1 nearest.
  Drag(At({100, 0}), At({-100, 0}), 20);
  Frames(120);
  // The content moved 200 of a page's 300, so page 1 is 100 from the centre and page 0 is 200
  // away.
  EXPECT_EQ(c.snap->currentPage(), 1);
  EXPECT_FALSE(c.snap->isSnapping());
  EXPECT_NEAR(CentreX(c.pages[1]), 270, 0.5f);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::make_pair(1, 0));

  EXPECT_TRUE(c.snap->GoToPage(4, false));
  // False asks for no animation, so the page is centred at once, with no frame run in between.
  EXPECT_NEAR(CentreX(c.pages[4]), 270, 0.5f);
  // Valid pages are 0 to 4. A request outside them is refused and leaves the current page as it
  // was.
  EXPECT_FALSE(c.snap->GoToPage(5));
  EXPECT_FALSE(c.snap->GoToPage(-1));
  EXPECT_EQ(c.snap->currentPage(), 4);

  // Dragging past the last page pulls back to it.
  Drag(At({100, 0}), At({-100, 0}), 20);
  Frames(120);
  EXPECT_EQ(c.snap->currentPage(), 4);
  EXPECT_NEAR(CentreX(c.pages[4]), 270, 0.5f);
}

TEST_F(UiWidgetsTest, FlickMovesOnePageAndDragsDoNotClick) {
  Carousel c = MakeCarousel(canvas->transform());
  int clicks = 0;
  auto* button = c.pages[0]->gameObject()->AddComponent<Button>();
  Image* face = c.pages[0]->GetComponent<Image>();
  ASSERT_NE(face, nullptr);
  // MakeCarousel switches this off for each page, and without it the button would take no press.
  face->setRaycastTarget(true);
  button->onClick.Add([&] { ++clicks; });
  Frames(1);
  Drag(At({40, 0}), At({-40, 0}), 2);  // short and quick
  Frames(120);
  // The drag covers 80 of 300, so page 0 is still the nearest. It is the speed that carries it on
  // to the next page.
  EXPECT_EQ(c.snap->currentPage(), 1);
  // The press began on the button, but once it has become a drag the release must not count as a
  // click.
  EXPECT_EQ(clicks, 0);
  // Outside the view's mask the pages take no presses.
  EXPECT_EQ(EventSystem::RaycastTopmost(At({200, 0})), nullptr);
}

TEST_F(UiWidgetsTest, ClampedScrollStaysInsideTheView) {
  RectTransform* view = RectTransform::Create("List", canvas->transform());
  view->setSizeDelta({200, 300});
  view->gameObject()->AddComponent<Image>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  RectTransform* content = RectTransform::Create("Content", view);
  // Content and pivot hang from the view's top edge, so the anchored y is simply how far the list
  // has been scrolled.
  content->setAnchorMin({0, 1});
  content->setAnchorMax({1, 1});
  content->setPivot({0.5f, 1});
  content->setSizeDelta({0, 900});
  scroll->content = content;
  Frames(1);
  EXPECT_NEAR(scroll->normalizedPosition().y, 1, 0.001f);  // at the top
  Drag(At({0, -100}), At({0, 1000}), 10);
  Frames(60);
  // The drag covers 1100, but 900 of content in a view of 300 leaves only 600 to scroll.
  EXPECT_NEAR(content->anchoredPosition().y, 600, 0.5f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0, 0.001f);
  scroll->setNormalizedPosition({0, 0.5f});
  // Normalized y runs from 1 at the top to 0 at the bottom, so one half is 300 of the 600.
  EXPECT_NEAR(content->anchoredPosition().y, 300, 0.5f);
}
