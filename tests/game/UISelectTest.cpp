/*
 * Builds a six-page scroll by hand and checks how the character selection reacts when the centred
 * page changes. The fixture wires the scroll, its content and the selecting component and runs one
 * frame; the tests then raise onPageChanged themselves instead of dragging. Page sizes, the
 * selected name, the clicked item's index and the log are read back.
 */
#include "game/ui/UISelect.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/ui/SelectionResizer.h"
#include "game/ui/UICharItem.h"
#include "testkit/EngineFixture.h"

using engine::RectTransform;

class UISelectTest : public testkit::EngineTest {
 protected:
  UISelectTest() {
    auto* canvas = engine::Canvas::Create("Canvas");
    RectTransform* view = RectTransform::Create("Scroll", canvas->rectTransform());
    view->setSizeDelta({300, 900});
    snap = view->gameObject()->AddComponent<engine::ScrollSnap>();
    snap->vertical = false;
    RectTransform* content = RectTransform::Create("Content", view);
    snap->content = content;
    // The pages are named Char0 to Char5 because the selection reports the name of the centred
    // object.
    for (int i = 0; i < 6; ++i) pages.push_back(RectTransform::Create("Char" + std::to_string(i), content));
    select = view->gameObject()->AddComponent<UISelect>();
    select->snap = snap;
    Frames(1);
  }
  engine::ScrollSnap* snap;
  std::vector<RectTransform*> pages;
  UISelect* select;
};

TEST_F(UISelectTest, TheCentredElementGrowsAndIsSelected) {
  // The arguments are the new page and the one left. The new page grows to 300 by 840, and the
  // next call shrinks the page left behind to 250 by 700.
  snap->onPageChanged(2, 0);
  EXPECT_EQ(pages[2]->sizeDelta(), (engine::Vector2{300, 840}));
  EXPECT_EQ(select->curSelectCharName, "Char2");
  snap->onPageChanged(3, 2);
  EXPECT_EQ(pages[2]->sizeDelta(), (engine::Vector2{250, 700}));
  EXPECT_EQ(pages[3]->sizeDelta(), (engine::Vector2{300, 840}));
  // Index 9 is beyond the six pages: it is logged, and the selection stays on Char3.
  snap->onPageChanged(9, 3);
  EXPECT_TRUE(log.Contains("Maybe No SnapTarget - Error Index9"));
  EXPECT_EQ(select->curSelectCharName, "Char3");
}

TEST_F(UISelectTest, TheResizerDoublesItsItemSize) {
  // The fixture's UISelect hears the same page event and would set 300 by 840, so the resizer's
  // size has to be the one that remains. For an item of 100 by 200 that is 200 by 400 when
  // centred.
  auto* resizer = snap->gameObject()->AddComponent<SelectionResizer>();
  resizer->snap = snap;
  resizer->itemWidth = 100;
  resizer->itemHeight = 200;
  Frames(1);
  snap->onPageChanged(1, 0);
  EXPECT_EQ(pages[1]->sizeDelta(), (engine::Vector2{200, 400}));
  snap->onPageChanged(4, 1);
  EXPECT_EQ(pages[1]->sizeDelta(), (engine::Vector2{100, 200}));
}

TEST_F(UISelectTest, AnItemClickGoesBackToTheFirstOrToAnotherOfTheFirstSix) {
  auto* item = pages[0]->gameObject()->AddComponent<UICharItem>();
  item->snap = snap;
  // Clicks alternate: from index 0 to one between 1 and 5, then back to 0. Ten rounds give the
  // choice several chances to leave that range.
  for (int i = 0; i < 10; ++i) {
    item->OnItemClick();
    EXPECT_GE(item->index, 1);
    EXPECT_LE(item->index, 5);
    item->OnItemClick();
    EXPECT_EQ(item->index, 0);
  }
}
