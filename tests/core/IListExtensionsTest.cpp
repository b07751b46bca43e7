/*
 * Checks the list helpers for removing, reading, copying and shuffling, mainly at the edges.
 * Shuffling runs under the engine fixture, while the rest needs plain lists.
 */
#include "core/utils/IListExtensions.h"

#include <algorithm>
#include <string>

#include "testkit/EngineFixture.h"

namespace {

using Corvane::Game::Extensions::IListExtensions;

TEST(IListExtensionsTest, PopAtAndPop) {
  std::vector<std::string> list{"a", "b", "c"};
  // An index equal to the size yields a default value and leaves the list alone, whereas -1 below
  // throws.
  EXPECT_EQ(IListExtensions::PopAt(list, 3), "");
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(IListExtensions::PopAt(list, 1), "b");
  EXPECT_EQ(list, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(IListExtensions::Pop(list), "c");
  EXPECT_EQ(IListExtensions::Last(list), "a");
  EXPECT_THROW(IListExtensions::PopAt(list, -1), std::out_of_range);
  list.clear();
  // On an empty list Pop throws, but Last returns a default value.
  EXPECT_THROW(IListExtensions::Pop(list), std::out_of_range);
  EXPECT_EQ(IListExtensions::Last(list), "");
}

TEST(IListExtensionsTest, CopyIsIndependent) {
  std::vector<int> list{1, 2};
  auto copy = IListExtensions::Copy(list);
  copy.push_back(3);
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

class ShuffleTest : public testkit::EngineTest {};

TEST_F(ShuffleTest, KeepsTheElementsAndMovesThem) {
  std::vector<int> original(20);
  for (int i = 0; i < 20; ++i) original[static_cast<size_t>(i)] = i;
  auto list = original;
  IListExtensions::Shuffle(list);
  // With 20 distinct elements, an unchanged order has a chance of 1 in 20!, so this can't
  // realistically fail by luck.
  EXPECT_NE(list, original);
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, original);
  std::vector<int> one{5};
  IListExtensions::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{5});
}

}  // namespace
