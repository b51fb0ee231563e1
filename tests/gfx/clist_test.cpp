/*
 * Checks CLIST, a doubly linked list walked by POSITION values, through its public calls. Of
 * builds a list from plain values, and Forward and Backward read it from either end, so comparing
 * both shows a link broken in one direction only. Several tests keep positions across a change to
 * see which element each still names. A null position marks both the end of a walk and a failed
 * search.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "gfx/clist.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// GetNext returns the element at pos and moves pos on, so the loop needs no step of its own. It
// ends when pos turns null after the tail, and an empty list gives an empty vector.
template <class T>
std::vector<T> Forward(const CLIST<T>& list) {
  std::vector<T> out;
  for (auto pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos));
  return out;
}

template <class T>
std::vector<T> Backward(const CLIST<T>& list) {
  std::vector<T> out;
  for (auto pos = list.GetTailPosition(); pos;) out.push_back(list.GetPrev(pos));
  return out;
}

CLIST<int> Of(std::initializer_list<int> values) {
  CLIST<int> list;
  for (int v : values) list.AddTail(v);
  return list;
}

}  // namespace

TEST(List, AddTailLinksBothWaysAndCounts) {
  CLIST<int> list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FALSE(list.GetHeadPosition());
  EXPECT_FALSE(list.GetTailPosition());
  const auto first = list.AddTail(1);
  EXPECT_EQ(list.GetHeadPosition(), first);
  EXPECT_EQ(list.GetTailPosition(), first);
  list.AddTail(2);
  list.AddTail(3);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetHead(), 1);
  EXPECT_EQ(list.GetTail(), 3);
  EXPECT_THAT(Forward(list), ElementsAre(1, 2, 3));
  EXPECT_THAT(Backward(list), ElementsAre(3, 2, 1));
}

TEST(List, GetNextAtTheTailEndsTheWalkAndAnEmptyWalkDoesNothing) {
  CLIST<int> list = Of({7});
  auto pos = list.GetHeadPosition();
  EXPECT_EQ(list.GetNext(pos), 7);
  EXPECT_FALSE(pos);
  CLIST<int> empty;
  EXPECT_THAT(Forward(empty), IsEmpty());
  // Misuse answers a default element instead of reading nowhere.
  EXPECT_EQ(empty.GetHead(), 0);
  // The walk over the first list left pos null, which is what makes this call a misuse.
  EXPECT_EQ(empty.GetNext(pos), 0);
  const CLIST<int>::POSITION none;
  empty.RemoveAt(none);
  empty.MoveUp(none);
}

// The cases remove the sole node, the head, the tail and a middle node. For {1, 2, 3} with removed
// 2, two GetNext calls bring pos to the 3, and 1, 2 must remain.
TEST(List, RemoveAtTheOnlyTheHeadAndTheTail) {
  struct Case {
    std::initializer_list<int> values;
    int removed;  // index of the node removed
    std::vector<int> left;
  };
  const Case cases[] = {
      {{1}, 0, {}},
      {{1, 2, 3}, 0, {2, 3}},
      {{1, 2, 3}, 2, {1, 2}},
      {{1, 2, 3}, 1, {1, 3}},
  };
  for (const Case& c : cases) {
    CLIST<int> list = Of(c.values);
    auto pos = list.GetHeadPosition();
    for (int i = 0; i < c.removed; ++i) list.GetNext(pos);
    list.RemoveAt(pos);
    EXPECT_EQ(Forward(list), c.left) << "removing " << c.removed;
    EXPECT_EQ(Backward(list), std::vector<int>(c.left.rbegin(), c.left.rend()));
    EXPECT_EQ(list.GetCount(), static_cast<int>(c.left.size()));
  }
}

TEST(List, FindStartsAtTheStartNodeItselfOrTheHead) {
  CLIST<int> list = Of({5, 6, 5, 7});
  const auto first = list.Find(5);
  ASSERT_TRUE(first);
  EXPECT_EQ(first, list.GetHeadPosition());
  // GetNext changes its argument, so a copy steps on while first stays at the head.
  auto next = first;
  list.GetNext(next);
  // The search starts at the 6, so it finds the 5 at index 2.
  const auto second = list.Find(5, next);
  ASSERT_TRUE(second);
  EXPECT_FALSE(second == first);
  EXPECT_EQ(list.Find(5, second), second);  // the start node is compared first
  EXPECT_FALSE(list.Find(9));
  EXPECT_FALSE(CLIST<int>().Find(5));
}

TEST(List, PointsAreFoundOnlyWhenBothCoordinatesAreExactlyEqual) {
  CLIST<QSD_POINT> list;
  list.AddTail({1.0, 2.0});
  EXPECT_TRUE(list.Find({1.0, 2.0}));
  // nextafter gives the neighbouring double, so even the smallest tolerance in the comparison
  // would fail here.
  EXPECT_FALSE(list.Find({std::nextafter(1.0, 2.0), 2.0}));
  EXPECT_FALSE(list.Find({1.0, std::nextafter(2.0, 0.0)}));
}

TEST(List, MoveUpAndDownExchangeNodesAndKeepPositionsWithTheirElements) {
  CLIST<int> list = Of({1, 2, 3});
  const auto head = list.GetHeadPosition();
  const auto tail = list.GetTailPosition();
  list.MoveUp(head);
  list.MoveDown(tail);
  EXPECT_THAT(Forward(list), ElementsAre(1, 2, 3));  // nothing at the ends
  list.MoveDown(head);
  EXPECT_THAT(Forward(list), ElementsAre(2, 1, 3));
  EXPECT_EQ(list.GetAt(head), 1);
  list.MoveDown(head);
  EXPECT_THAT(Forward(list), ElementsAre(2, 3, 1));
  EXPECT_EQ(list.GetTailPosition(), head);
  EXPECT_THAT(Backward(list), ElementsAre(1, 3, 2));
  // The first call turns 2, 3, 1 into 3, 2, 1; the second finds its node already at the head and
  // changes nothing.
  list.MoveUp(tail);
  list.MoveUp(tail);
  EXPECT_THAT(Forward(list), ElementsAre(3, 2, 1));
  EXPECT_EQ(list.GetHeadPosition(), tail);
  EXPECT_EQ(list.GetCount(), 3);

  // With two nodes, one exchange has to replace both the head and the tail.
  CLIST<int> two = Of({1, 2});
  two.MoveDown(two.GetHeadPosition());
  EXPECT_THAT(Forward(two), ElementsAre(2, 1));
  EXPECT_THAT(Backward(two), ElementsAre(1, 2));
}

TEST(List, SetAtReplacesInPlace) {
  CLIST<int> list = Of({1, 2, 3});
  auto pos = list.GetHeadPosition();
  list.GetNext(pos);
  const auto middle = pos;
  list.SetAt(middle, 20);
  EXPECT_THAT(Forward(list), ElementsAre(1, 20, 3));
  EXPECT_EQ(list.Find(20), middle);
}

namespace {
struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};
}  // namespace

TEST(List, EmptyingOrDestroyingAPointerListLeavesThePointedObjectsAlive) {
  auto object = std::make_unique<Counted>();
  {
    CLIST<Counted*> list;
    list.AddTail(object.get());
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    list.AddTail(object.get());
    list.Init();
    EXPECT_TRUE(list.IsEmpty());
    // The list goes out of scope still holding the pointer, so its destructor is tested on a
    // filled list. Had the list deleted the object, alive would be 0 below.
    list.AddTail(object.get());
  }
  EXPECT_EQ(Counted::alive, 1);
  CLIST<int> empty;
  empty.RemoveAll();
  EXPECT_TRUE(empty.IsEmpty());
}
