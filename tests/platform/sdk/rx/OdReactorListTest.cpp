#include "OdReactorList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
struct Reactor
{
  std::string name;
  std::function<void()> whenTold;
};
} // namespace

TEST(ReactorList, HoldsEachReactorOnceAndRefusesNull)
{
  OdReactorList<Reactor> list;
  Reactor a{"a", {}}, b{"b", {}};
  EXPECT_TRUE(list.add(&a));
  EXPECT_FALSE(list.add(&a));
  EXPECT_FALSE(list.add(nullptr));
  EXPECT_TRUE(list.add(&b));
  EXPECT_EQ(list.size(), 2u);
  EXPECT_TRUE(list.remove(&a));
  EXPECT_FALSE(list.remove(&a));
  EXPECT_FALSE(list.contains(&a));
  EXPECT_TRUE(list.contains(&b));
}

TEST(ReactorList, AReactorMayChangeTheListWhileItIsTold)
{
  OdReactorList<Reactor> list;
  Reactor first{"first", {}}, second{"second", {}}, late{"late", {}};
  // The first removes itself and the second and adds a new one: the second is not told, the
  // new one only from the next notification on.
  first.whenTold = [&] {
    list.remove(&first);
    list.remove(&second);
    list.add(&late);
  };
  list.add(&first);
  list.add(&second);
  std::string told;
  const auto tell = [&](Reactor* r) {
    told += r->name + " ";
    if (r->whenTold)
      r->whenTold();
  };
  list.fire(tell);
  EXPECT_EQ(told, "first ");
  told.clear();
  list.fire(tell);
  EXPECT_EQ(told, "late ");
}
