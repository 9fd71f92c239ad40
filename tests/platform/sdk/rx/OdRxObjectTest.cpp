/*
 * Exercises the run-time class system on a small family of shapes: class descriptors and their
 * registry, counted smart pointers, cloning, and protocol extensions looked up through the parent
 * chain. The shapes count their live instances in one shared counter, which shows whether the
 * smart pointers free what they hold. Extensions are attached to class descriptors rather than to
 * objects, so the test that adds them also takes them off.
 */
#include "OdRxClass.h"
#include "OdRxObject.h"

#include <gtest/gtest.h>

namespace shapes
{
int g_alive = 0;

class Shape : public OdRxObject
{
  VYRX_DECLARE_MEMBERS(Shape);

public:
  Shape() { ++g_alive; }
  // Copies must be counted as well, because the destructor takes one off for every instance and
  // the counter would otherwise drop too low.
  Shape(const Shape& other) : OdRxObject(other), size(other.size) { ++g_alive; }
  ~Shape() override { --g_alive; }
  void copyFrom(const OdRxObject* source) override { size = Shape::cast(source)->size; }
  int size = 1;
};

class Square : public Shape
{
  VYRX_DECLARE_MEMBERS(Square);
};

class Circle : public Shape
{
  VYRX_DECLARE_MEMBERS(Circle);
};

// A protocol extension: the behaviour is added per class from outside.
class Namer : public OdRxObject
{
  VYRX_DECLARE_MEMBERS(Namer);

public:
  virtual const char* name() const { return "shape"; }
};

class SquareNamer : public Namer
{
public:
  const char* name() const override { return "square"; }
};

// Namer is defined as abstract, so its descriptor exists and can serve as a key for extensions,
// but create() on it throws.
VYRX_DEFINE_MEMBERS(Shape, OdRxObject)
VYRX_DEFINE_MEMBERS(Square, Shape)
VYRX_DEFINE_MEMBERS(Circle, Shape)
VYRX_DEFINE_ABSTRACT(Namer, OdRxObject)

typedef OdSmartPtr<Shape> ShapePtr;
typedef OdSmartPtr<Square> SquarePtr;
typedef OdSmartPtr<Circle> CirclePtr;
} // namespace shapes
using namespace shapes;

TEST(OdRxObject, ClassChainAndRegistry)
{
  SquarePtr square = Square::createObject();
  EXPECT_EQ(square->isA(), Square::desc());
  EXPECT_TRUE(square->isKindOf(Shape::desc()));
  EXPECT_TRUE(square->isKindOf(OdRxObject::desc()));
  EXPECT_FALSE(square->isKindOf(Circle::desc()));
  // The registry ignores case: "square" finds the class declared as Square.
  EXPECT_EQ(odrxClassDictionary().find(L"square"), Square::desc());
  EXPECT_EQ(Square::desc()->myParent(), Shape::desc());

  OdRxObjectPtr made = odrxClassDictionary().find(L"Circle")->create();
  EXPECT_TRUE(made->isKindOf(Circle::desc()));
  EXPECT_THROW(Namer::desc()->create(), OdError);
}

TEST(OdRxObject, SmartPointersCountAndCheckClasses)
{
  // Compared with the count at the start rather than with zero, so that shapes alive elsewhere do
  // not matter.
  const int before = g_alive;
  {
    ShapePtr shape = Square::createObject();
    EXPECT_EQ(shape->numRefs(), 1);
    {
      ShapePtr second = shape;
      EXPECT_EQ(shape->numRefs(), 2);
    }
    EXPECT_EQ(shape->numRefs(), 1);
    SquarePtr down = shape; // checked downcast succeeds
    EXPECT_EQ(down.get(), shape.get());
    // Assigning to the wrong pointer type throws, while cast() on the next line answers the same
    // mismatch with null.
    EXPECT_THROW(CirclePtr wrong = shape, OdError);
    EXPECT_TRUE(Circle::cast(shape.get()).isNull());
    ShapePtr empty;
    // Dereferencing an empty pointer throws an OdError instead of reading through null.
    EXPECT_THROW(empty->size, OdError);
  }
  EXPECT_EQ(g_alive, before);
}

TEST(OdRxObject, StaticObjectsIgnoreReferenceCounting)
{
  OdStaticRxObject<Square> onStack;
  {
    // Two pointers hold the object, yet the count stays at 1 and their end does not delete it;
    // deleting an object on the stack would be undefined behaviour.
    ShapePtr p(&onStack);
    ShapePtr q = p;
    EXPECT_EQ(onStack.numRefs(), 1);
  }
  onStack.size = 5; // still alive
  EXPECT_EQ(onStack.size, 5);
}

TEST(OdRxObject, CloneCopiesData)
{
  ShapePtr shape = Circle::createObject();
  shape->size = 7;
  ShapePtr copy = shape->clone();
  // The clone is made through a Shape pointer but keeps the real class, Circle.
  EXPECT_EQ(copy->isA(), Circle::desc());
  EXPECT_EQ(copy->size, 7);
  EXPECT_NE(copy.get(), shape.get());
}

TEST(OdRxObject, ProtocolExtensionsFollowTheParentChain)
{
  // Overrides nothing, so it answers with the inherited "shape".
  class ShapeNamer : public Namer
  {
  };
  OdRxObjectPtr forShapes(new ShapeNamer);
  OdRxObjectPtr forSquares(new SquareNamer);
  Shape::desc()->addX(Namer::desc(), forShapes);
  Square::desc()->addX(Namer::desc(), forSquares);

  // A temporary object passed in lives until the end of the full expression, long enough for the
  // name to be copied into the string.
  auto nameOf = [](const OdRxObject* obj) {
    OdSmartPtr<Namer> namer = obj->x(Namer::desc());
    return std::string(namer->name());
  };
  EXPECT_EQ(nameOf(Square::createObject()), "square");
  EXPECT_EQ(nameOf(Circle::createObject()), "shape"); // found on the parent

  Shape::desc()->delX(Namer::desc());
  // With the parent's extension gone, queryX gives null where x throws.
  EXPECT_EQ(Circle::createObject()->queryX(Namer::desc()), nullptr);
  EXPECT_THROW(Circle::createObject()->x(Namer::desc()), OdError);
  // The descriptors outlive this test, so an extension left here would be seen by later ones.
  Square::desc()->delX(Namer::desc());
}
