/*
 * Drives the UI layer as a player would and checks what comes out. The fixture makes one canvas,
 * the helpers place widgets by their offset from its centre, and pointer events pushed into Input
 * reach the widgets when frames are advanced. Results are read from click counters, from world
 * rectangles and from the draw list that UiRenderList::Build returns. World positions are screen
 * pixels with y growing upwards, and the expected numbers assume a 540 x 960 screen unless a test
 * changes it. Tests with layout groups call Canvas::ForceUpdateCanvases before they read a
 * rectangle, so that the children have been placed.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/RichTextMesh.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderList.h"
#include "testkit/EngineFixture.h"

using namespace engine;

namespace {

// GoogleTest constructs the fixture anew for each TEST_F, so each test begins with a canvas of its
// own and counts clicks only on widgets it made itself.
class UiTest : public testkit::EngineTest {
 protected:
  UiTest() { canvas = Canvas::Create("Canvas"); }

  // An image child with a rectangle of `size` at `pos` from the canvas centre.
  template <class T = Image>
  T* Widget(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
    // With a parent given, `pos` counts from that parent's centre instead of the canvas centre,
    // because the anchors are left at their centred default.
    RectTransform* rt = RectTransform::Create(name, parent ? parent : canvas->transform());
    rt->setAnchoredPosition(pos);
    rt->setSizeDelta(size);
    return rt->gameObject()->AddComponent<T>();
  }
  Button* ButtonAt(const std::string& name, Vector2 pos, Vector2 size, int* clicks, Transform* parent = nullptr) {
    // The image is the surface a raycast can hit; the button beside it on the same object turns
    // the hit into a click.
    Image* img = Widget(name, pos, size, parent);
    auto* b = img->gameObject()->AddComponent<Button>();
    // The listener keeps the pointer, so the counter must outlive every tap on the button. The
    // tests meet this with locals of the test body.
    b->onClick.Add([clicks] { ++*clicks; });
    return b;
  }
  // Screen point for a position from the canvas centre (screen 540 x 960, scale 1).
  static Vector2 At(Vector2 fromCentre) { return Vector2{270, 480} + fromCentre; }
  // Press and release go into separate frames, so the press is fully handled before the release
  // arrives. `screen` is in pixels, which is why callers convert with At first.
  void Tap(Vector2 screen) {
    Input::Push({InputEvent::Kind::PointerDown, 0, screen});
    Frames(1);
    Input::Push({InputEvent::Kind::PointerUp, 0, screen});
    Frames(1);
  }

  // Parent of the widgets that are created without one.
  Canvas* canvas;
};

}  // namespace

TEST_F(UiTest, ClickGoesToTheTopmostRaycastTarget) {
  int under = 0, over = 0;
  ButtonAt("Under", {0, 0}, {200, 100}, &under);
  ButtonAt("Over", {50, 0}, {200, 100}, &over);  // later sibling: drawn on top
  // Under spans -100 to 100 and Over -50 to 150 from the centre, so 80 lies in both and only the
  // drawing order decides.
  Tap(At({80, 0}));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  Tap(At({-80, 0}));  // only the lower one there
  EXPECT_EQ(under, 1);
  Tap(At({0, 300}));  // nothing there
  // The total is still one click each from the first two taps, so the tap on empty space reached
  // neither button.
  EXPECT_EQ(under + over, 2);
}

TEST_F(UiTest, NonTargetsLetPressesThroughAndChildrenSitOnTop) {
  int clicks = 0;
  Button* b = ButtonAt("Button", {0, 0}, {200, 100}, &clicks);
  // As a later sibling with the same rectangle this would cover the whole button if it stayed a
  // raycast target.
  Image* label = Widget("Decoration", {0, 0}, {200, 100});
  label->setRaycastTarget(false);
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);
  // A child of the button is hit first and the click bubbles up to the button.
  Widget("Icon", {0, 0}, {50, 50}, b->transform());
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, HigherSortingOrderCanvasIsOnTop) {
  int low = 0, high = 0;
  Canvas* top = Canvas::Create("Popup", 10);
  ButtonAt("OnTop", {0, 0}, {100, 100}, &high, top->transform());
  // Within one canvas a later widget wins, so creating this one last shows that the canvas order
  // is compared before the order of creation.
  ButtonAt("Below", {0, 0}, {100, 100}, &low);  // made later, but on the lower canvas
  Tap(At({0, 0}));
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
  // The fixture's canvas has a default order between -1 and 10, so this moves the popup beneath
  // it. The next tap must already see the new order.
  top->setSortingOrder(-1);
  Tap(At({0, 0}));
  EXPECT_EQ(low, 1);
}

TEST_F(UiTest, ReleaseElsewhereOrNotInteractableDoesNotClick) {
  int clicks = 0;
  Button* b = ButtonAt("Button", {0, 0}, {100, 100}, &clicks);
  Input::Push({InputEvent::Kind::PointerDown, 0, At({0, 0})});
  Frames(1);
  EXPECT_TRUE(b->isPressed());
  // The release is 300 above the centre while the button reaches only 50, so press and release do
  // not share a target and no click is made.
  Input::Push({InputEvent::Kind::PointerUp, 0, At({0, 300})});
  Frames(1);
  EXPECT_EQ(clicks, 0);

  b->setInteractable(false);
  // Both halves of this tap land on the button, so only the interactable flag can hold the click
  // back.
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 0);
  // Still a target: it blocks the press from what lies under it.
  EXPECT_TRUE(EventSystem::RaycastTopmost(At({0, 0})) != nullptr);
  b->setInteractable(true);
  // Enabled is a separate switch from interactable. The latter is turned back on first, so that a
  // missing click can only come from the disabled component.
  b->setEnabled(false);
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 0);
  b->setEnabled(true);
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, CanvasGroupGatesInteractionAndHits) {
  int inside = 0, under = 0;
  ButtonAt("Under", {0, 0}, {100, 100}, &under);
  RectTransform* panel = RectTransform::Create("Panel", canvas->transform());
  // The panel fills the canvas, so its centre is the canvas centre and Inside lands exactly over
  // Under.
  panel->Stretch();
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  ButtonAt("Inside", {0, 0}, {100, 100}, &inside, panel);

  group->interactable = false;
  Tap(At({0, 0}));
  EXPECT_EQ(inside + under, 0);  // hit but not interactable; the lower button is covered

  group->interactable = true;
  // Unlike interactable, this takes the whole group out of hit testing, so the press finds the
  // button beneath. The other flag is on again, which keeps the two effects apart.
  group->blocksRaycasts = false;
  Tap(At({0, 0}));
  EXPECT_EQ(inside, 0);
  EXPECT_EQ(under, 1);  // presses pass through the group

  group->blocksRaycasts = true;
  // Alpha changes only how the group is drawn; at one half its button must still take the click.
  group->setAlpha(0.5f);
  Tap(At({0, 0}));
  EXPECT_EQ(inside, 1);
  UiRenderList list = UiRenderList::Build();
  ASSERT_EQ(list.canvases.size(), 1u);
  // Only the two button images are drawn. The panel has no graphic of its own and adds no item.
  ASSERT_EQ(list.canvases[0].items.size(), 2u);
  EXPECT_FLOAT_EQ(list.canvases[0].items[0].color.a, 1.0f);
  // The second item is Inside, whose alpha of 1 is multiplied by the group's 0.5. Under lies
  // outside the group and keeps 1.
  EXPECT_FLOAT_EQ(list.canvases[0].items[1].color.a, 0.5f);
}

TEST_F(UiTest, PointerOverUiIsKnownToGameCode) {
  int clicks = 0;
  ButtonAt("Button", {0, 0}, {100, 100}, &clicks);
  bool overDuringPress = false, beganOver = true;
  Input::Push({InputEvent::Kind::PointerDown, 0, At({0, 0})});
  Frames(1);
  // Read between press and release, while the pointer is still down on the button.
  overDuringPress = EventSystem::IsPointerOverGameObject();
  Input::Push({InputEvent::Kind::PointerUp, 0, At({0, 0})});
  Frames(1);
  EXPECT_TRUE(overDuringPress);
  // This answers for where the press started, not for where the pointer is now, so game code that
  // acts on a release can still tell that the UI owned it.
  EXPECT_TRUE(EventSystem::PressBeganOverUI(0));  // still known in the release frame
  // One frame after the release the pointer no longer counts as being over anything.
  Frames(1);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

  // The second press starts on empty canvas, so it must replace the answer remembered from the
  // first one.
  Input::Push({InputEvent::Kind::PointerDown, 0, At({0, 300})});
  Frames(1);
  beganOver = EventSystem::PressBeganOverUI();
  EXPECT_FALSE(beganOver);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
  // Ends the open press, so that no pointer is left down when the test finishes.
  Input::Push({InputEvent::Kind::PointerUp, 0, At({0, 300})});
  Frames(1);
}

TEST_F(UiTest, ExceptionInAListenerIsLoggedAndGoesNoFurther) {
  int clicks = 0;
  Button* b = ButtonAt("Button", {0, 0}, {100, 100}, &clicks);
  b->onClick.Add([] { throw std::runtime_error("listener broke"); });
  // Listeners run in the order they were added and this one follows the throwing one, so it is not
  // reached. If it were, each tap would count two.
  b->onClick.Add([&clicks] { ++clicks; });
  // The exception has to be caught inside the frame; if it escaped, it would leave Frames and the
  // release would not be finished.
  EXPECT_NO_THROW(Tap(At({0, 0})));
  EXPECT_TRUE(log.Contains("listener broke"));
  EXPECT_EQ(clicks, 1);  // the listener before it ran
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 2);  // the button still works
}

// A rectangle's size is the span between its anchors plus sizeDelta. Its pivot point sits at the
// same fraction of the anchor span, moved by anchoredPosition. With equal anchors the span is zero
// and sizeDelta is the whole size; with spread anchors a negative sizeDelta is an inset.
TEST_F(UiTest, AnchorsAndPivotsPlaceRectangles) {
  // Parent 400 x 200 at the canvas centre: world x 70..470, y 380..580.
  RectTransform* parent = RectTransform::Create("Parent", canvas->transform());
  parent->setSizeDelta({400, 200});
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // world rectangle
  };
  // The last row traced: anchors 0.25 to 0.75 of 400 give x 170 to 370, a span of 200, so the
  // width is 200 + 10 = 210 and x is 170 + 5 = 175. In y they cover the lower half, 380 to 480, so
  // the height is 100 and y is 380 + 5 = 385.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455, 100, 50}},
      {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {80, 400, 100, 50}},
      {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {360, 520, 100, 50}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {70, 380, 400, 200}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {80, 400, 380, 160}},
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {70, 550, 400, 30}},
      {{0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {5, 5}, {10, 0}, {175, 385, 210, 100}},
  };
  for (const Case& c : cases) {
    // The children pile up under one parent, which is harmless here: without a layout group they
    // do not move one another.
    RectTransform* rt = RectTransform::Create("Child", parent);
    rt->setAnchorMin(c.anchorMin);
    rt->setAnchorMax(c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setAnchoredPosition(c.anchoredPosition);
    rt->setSizeDelta(c.sizeDelta);
    // Read straight after the setters with no frame or forced update between, so the rectangle
    // must already reflect them.
    Rect r = rt->worldRect();
    // The expected origin is printed on failure to show which row of the table it was.
    EXPECT_NEAR(r.x, c.expected.x, 0.01f) << c.expected.x << "," << c.expected.y;
    EXPECT_NEAR(r.y, c.expected.y, 0.01f) << c.expected.x << "," << c.expected.y;
    EXPECT_NEAR(r.width, c.expected.width, 0.01f);
    EXPECT_NEAR(r.height, c.expected.height, 0.01f);
  }
}

TEST_F(UiTest, ChildrenFollowTheParentAndWorldMovesKeepAnchors) {
  RectTransform* parent = RectTransform::Create("Parent", canvas->transform());
  parent->setSizeDelta({400, 200});
  RectTransform* child = RectTransform::Create("Child", parent);
  child->setAnchorMin({1, 1});
  child->setAnchorMax({1, 1});
  child->setSizeDelta({20, 20});
  // The parent's top right corner is at 270 + 200 = 470 and 480 + 100 = 580. The child is centred
  // on it, so it starts at x 460 and y 570.
  EXPECT_NEAR(child->worldRect().x, 460, 0.01f);
  parent->setSizeDelta({600, 200});  // the corner moves out by 100
  EXPECT_NEAR(child->worldRect().x, 560, 0.01f);
  // Moving through the transform position shows in the anchored position.
  child->setPosition(child->position() + Vector3{0, 25, 0});
  // The anchors stay at the corner, so the whole move of 25 has to appear as an offset from them.
  EXPECT_NEAR(child->anchoredPosition().y, 25, 0.01f);
  EXPECT_NEAR(child->worldRect().y, 570 + 25, 0.01f);
  auto corners = child->GetWorldCorners();
  EXPECT_NEAR(corners[1].y - corners[0].y, 20, 0.01f);  // bottom left to top left
  // The child now covers x 560 to 580 and y 595 to 615. The first point is its centre, the second
  // lies 20 to the left of its edge.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(child, {570, 605}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(child, {540, 605}));
}

TEST_F(UiTest, CanvasScalerFitsTheReferenceResolution) {
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  EXPECT_FLOAT_EQ(scaler->ScaleFor({540, 960}), 1.0f);
  // Twice the first size in both directions, so the factor is 2 whichever side is matched.
  EXPECT_FLOAT_EQ(scaler->ScaleFor({1080, 1920}), 2.0f);
  scaler->matchWidthOrHeight = 1;
  // At 1 only the height counts: 960 is the reference height, so the doubled width has no effect.
  EXPECT_FLOAT_EQ(scaler->ScaleFor({1080, 960}), 1.0f);
  scaler->matchWidthOrHeight = 0.5f;
  // The width asks for 2 and the height for 0.5. The blend is geometric, the root of 2 times the
  // root of 0.5, which is 1; a plain average would give 1.25.
  EXPECT_NEAR(scaler->ScaleFor({1080, 480}), 1.0f, 1e-5f);
  // In this mode the reference resolution plays no part and scaleFactor alone sets the scale.
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  Canvas::ForceUpdateCanvases();
  Rect r = canvas->rectTransform()->rect();
  EXPECT_FLOAT_EQ(r.width, 270);  // the screen over the scale factor
  // The canvas is 270 units wide in its own space, but times the scale of 2 it still covers the
  // full screen.
  EXPECT_FLOAT_EQ(canvas->rectTransform()->worldRect().width, 540);
}

TEST_F(UiTest, VerticalLayoutGroupStacksChildren) {
  RectTransform* column = RectTransform::Create("Column", canvas->transform());
  column->setSizeDelta({300, 500});
  auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom. Rows therefore start 10 in from the left, are 300 - 10
  // - 10 = 280 wide and begin 20 below the top.
  group->padding = {10, 10, 20, 0};
  group->spacing = 5;
  // Without this the spare height would be shared out and the rows would not keep their preferred
  // heights.
  group->childForceExpandHeight = false;
  float heights[] = {100, 50, 80};
  std::vector<RectTransform*> rows;
  for (float h : heights) {
    RectTransform* row = RectTransform::Create("Row", column);
    row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = h;
    rows.push_back(row);
  }
  Canvas::ForceUpdateCanvases();
  // Column top is at 480 + 250 = 730; left at 270 - 150 = 120.
  float top = 730 - 20;
  for (size_t i = 0; i < rows.size(); ++i) {
    Rect r = rows[i]->worldRect();
    EXPECT_NEAR(r.yMax(), top, 0.01f) << i;
    EXPECT_NEAR(r.height, heights[i], 0.01f) << i;
    EXPECT_NEAR(r.x, 130, 0.01f);
    EXPECT_NEAR(r.width, 280, 0.01f);  // width expands to the padding
    // The next row starts below this one and the spacing: 710, then 710 - 100 - 5 = 605, then 605
    // - 50 - 5 = 550.
    top -= heights[i] + 5;
  }
  // Axis 1 is the vertical one. The sum is the top padding, the three rows and two gaps of 5,
  // which makes 260; the column's actual height of 500 does not enter.
  EXPECT_NEAR(group->PreferredSize(1), 20 + 100 + 50 + 80 + 10, 0.01f);

  // Flexible rows share what is left; an inactive row takes no room.
  rows[2]->gameObject()->SetActive(false);
  group->childForceExpandHeight = true;
  Canvas::ForceUpdateCanvases();
  // Two rows remain, so there is one gap: 500 - 20 - 150 - 5 = 325 is left over. Each row gets
  // 162.5 on top of its preferred height, giving 262.5 and 212.5.
  float left = 500 - 20 - 150 - 5;
  EXPECT_NEAR(rows[0]->worldRect().height, 100 + left / 2, 0.01f);
  EXPECT_NEAR(rows[1]->worldRect().height, 50 + left / 2, 0.01f);
}

TEST_F(UiTest, ContentColumnAboveAReservedStrip) {
  // A screen split as the banner layout does: content and an 85-unit strip.
  RectTransform* screen = RectTransform::Create("Screen", canvas->transform());
  screen->Stretch();
  // Valid only after Stretch, which gives the screen the canvas height of 960.
  float h = screen->rect().height;
  RectTransform* content = RectTransform::Create("screen_content", screen);
  // 960 - 85 = 875, so the two preferred heights fill the column exactly and no spare height is
  // left to be shared out.
  content->gameObject()->AddComponent<LayoutElement>()->preferredHeight = h - 85;
  RectTransform* strip = RectTransform::Create("ad_placement", screen);
  strip->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 85;
  screen->gameObject()->AddComponent<VerticalLayoutGroup>();
  Canvas::ForceUpdateCanvases();
  // Children stack from the top in the order they were created, so the strip, made second, ends on
  // the bottom edge and the content begins where it stops.
  EXPECT_NEAR(strip->worldRect().y, 0, 0.01f);
  EXPECT_NEAR(strip->worldRect().height, 85, 0.01f);
  EXPECT_NEAR(content->worldRect().y, 85, 0.01f);
  EXPECT_NEAR(content->worldRect().yMax(), 960, 0.01f);
}

TEST_F(UiTest, TextPreferredSizesAndGlyphsOnScreen) {
  // The width of 100 is also the width at which the text wraps, which the height checks below
  // depend on.
  Text* text = Widget<Text>("Score", {0, 0}, {100, 40});
  text->setFontSize(20);
  text->setText("Best");
  float shortWidth = text->preferredWidth();
  text->setText("Best : 42");
  EXPECT_GT(text->preferredWidth(), shortWidth);
  float oneLine = text->preferredHeight();
  text->setText("Lead your team to victory in the final");
  // The small allowance lets a text of exactly two lines pass as well.
  EXPECT_GT(text->preferredHeight(), 2 * oneLine - 0.01f);  // wrapped at 100
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_NEAR(text->preferredHeight(), oneLine, 0.01f);
  // Measured after the switch to overflow and with the text unchanged, so that only the bold style
  // can make the next width larger.
  float normal = text->preferredWidth();
  text->setFontStyle(FontStyle::Bold);
  EXPECT_GT(text->preferredWidth(), normal);

  RichText* rich = Widget<RichText>("Title", {0, 200}, {400, 100});
  rich->setFontSize(30);
  rich->setColor(Color::white());
  // The closing tag repeats the colour value and must still end the coloured part, so that the
  // rest falls back to the widget's white.
  rich->setText("<color=#FF0000>Your Data</color=#FF0000> now");
  UiRenderList list = UiRenderList::Build();
  // Points into `list`, so the list has to stay alive and unchanged while the item is used.
  const UiDrawItem* item = nullptr;
  // The Score text is on the same canvas, so the item is found by its graphic instead of by
  // position.
  for (auto& i : list.canvases[0].items)
    if (i.graphic == Ref<Graphic>(rich)) item = &i;
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->text.size(), 2u);
  EXPECT_EQ(item->text[0].color, Color::red());
  EXPECT_EQ(item->text[1].color, Color::white());
  EXPECT_FLOAT_EQ(item->text[0].pixelSize, 30);
  // Glyphs sit inside the widget's rectangle on the screen.
  const Vector2 first = item->text[0].glyphs[0].position;
  EXPECT_GE(first.x, item->screenRect.xMin());
  EXPECT_LE(first.y, item->screenRect.yMax());
  EXPECT_GE(first.y, item->screenRect.yMin());
}

TEST_F(UiTest, RenderListFollowsHierarchyAndSkipsHidden) {
  Image* back = Widget("Back", {0, 0}, {100, 100});
  Image* front = Widget("Front", {0, 0}, {50, 50});
  Image* hidden = Widget("Hidden", {0, 0}, {50, 50});
  hidden->gameObject()->SetActive(false);
  auto tex = std::make_shared<Texture2D>(4, 4);
  // The draw item takes its texture from this sprite, which is why the same pointer is expected in
  // it.
  front->setSprite(Sprite::Create(tex));
  front->setType(Image::Type::Filled);
  front->setFillMethod(FillMethod::Horizontal);
  // Out of range on purpose: the fill amount is limited to 1 when it is set.
  front->setFillAmount(1.5f);
  EXPECT_FLOAT_EQ(front->fillAmount(), 1.0f);
  front->setFillAmount(0.25f);
  UiRenderList list = UiRenderList::Build();
  // Three images were made, but the inactive one gives no item. The other two keep sibling order,
  // back before front.
  ASSERT_EQ(list.canvases[0].items.size(), 2u);
  EXPECT_TRUE(list.canvases[0].items[0].graphic == Ref<Graphic>(back));
  const UiDrawItem& f = list.canvases[0].items[1];
  EXPECT_EQ(f.texture, tex);
  EXPECT_TRUE(f.filled);
  EXPECT_FLOAT_EQ(f.fillAmount, 0.25f);
  // 270 - 50 / 2 = 245. The rectangle is the full widget; a fill of 0.25 does not shrink it but
  // travels separately in the item.
  EXPECT_NEAR(f.screenRect.x, 245, 0.01f);
}

TEST_F(UiTest, WorldRichTextAndCaseStyles) {
  // This label lives on a plain game object outside any canvas, so its layout must work without
  // one.
  auto* mesh = GameObject::Create("Label")->AddComponent<RichTextMesh>();
  mesh->setText("GOAL");
  float upper = mesh->preferredWidth();
  mesh->setText("goal");
  // The capitals are wider in this font, so the width shows which case was really laid out.
  EXPECT_LT(mesh->preferredWidth(), upper);
  mesh->setFontStyle(FontStyles::UpperCase);
  // The text is still the lower-case one; equal widths mean that the style changes the letters
  // before they are measured.
  EXPECT_NEAR(mesh->preferredWidth(), upper, 0.01f);
  // Tags survive the case change.
  mesh->setText("<color=red>go</color>al");
  const TextLayoutResult& l = mesh->layout();
  // One run for the two red letters and one for the rest, so the tag was read as a tag and not
  // shown as text.
  ASSERT_EQ(l.runs.size(), 2u);
  EXPECT_EQ(l.runs[0].color, Color::red());
  EXPECT_EQ(l.runs[0].glyphs[0].character, U'G');
}

TEST_F(UiTest, ScaledCanvasHitsInScreenPixels) {
  Application::Facts().screenWidth = 1080;
  Application::Facts().screenHeight = 1920;
  int clicks = 0;
  RectTransform* rt = ButtonAt("Play", {0, 0}, {100, 100}, &clicks)->GetComponent<Image>()->rectTransform();
  ASSERT_NE(rt, nullptr);
  // The canvas was created while the screen still had its old size, so it has to be updated before
  // the new scale shows.
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  EXPECT_NEAR(rt->worldRect().width, 200, 0.01f);
  // At assumes the smaller screen, so the pixels are written out from the new centre 540, 960. The
  // 100-unit button is 200 pixels wide and reaches 100 to each side: 90 hits and 110 misses.
  // Unscaled it would reach only 50.
  Tap({540 + 90, 960});
  EXPECT_EQ(clicks, 1);
  Tap({540 + 110, 960});
  EXPECT_EQ(clicks, 1);
}
