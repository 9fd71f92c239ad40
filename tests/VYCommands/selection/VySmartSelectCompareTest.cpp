/*
 * Checks the matching rules below the dialog and the command: what a fresh criterion holds, which
 * block references each reference kind accepts, how two values compare under an operator and a
 * precision, and how an entity's own value is fetched and compared. The first three parts call the
 * criterion and the comparison directly with made-up values. The last goes through a property
 * description, whose getter supplies the value, and takes the precision from the drawing.
 */
#include "CVyPropertyDescription.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "VySelectionTestUtils.h"
#include "VySmartSelectCompare.h"

#include <gtest/gtest.h>

using namespace VySelectionTest;
using Op = OperatorType;
using C = CVySmartSelectCompare;

// The smart select criterion and how an entity's value compares with the search value.
TEST(VySmartSelectCriterion, DefaultsAndReferenceKinds)
{
  const CVySmartSelectSearchItem item;
  EXPECT_TRUE(item.applyToDrawing && item.include && item.appendToSelection);
  EXPECT_FALSE(item.multipleTypes);
  EXPECT_EQ(item.objectClass, nullptr);
  EXPECT_EQ(item.property, nullptr);
  EXPECT_EQ(item.operation, Op::None);
  EXPECT_EQ(item.value.type(), CVyVariant::kEmpty);
  EXPECT_EQ(item.referenceType + item.dimensionType, 0);

  Session s;
  OdDbSymbolTablePtr blocks = s.doc()->GetDatabase()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  // The path name alone makes a block external here. The block record joins the table first,
  // because add returns the id that the reference needs.
  auto reference = [&](const wchar_t* name, bool xref) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    if (xref)
      block->setPathName(L"other.dwg");
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(blocks->add(block));
    s.append(ref.get());
    return ref;
  };
  OdDbBlockReferencePtr plain = reference(L"Door", false);
  OdDbBlockReferencePtr xref = reference(L"Site", true);
  // Never given a block record, so there is no block to open and judge.
  OdDbBlockReferencePtr orphan = OdDbBlockReference::createObject();
  // Kinds 0 and 3 accept both sorts, 1 only the block without a path, 2 only the external one; 7
  // shows that a kind outside this range behaves like 2.
  struct Case
  {
    int kind;
    bool plain, xref;
  } cases[] = {{0, true, true}, {3, true, true}, {1, true, false}, {2, false, true}, {7, false, true}};
  for (const Case& c : cases)
  {
    CVySmartSelectSearchItem k;
    k.referenceType = c.kind;
    EXPECT_EQ(k.isReferenceSuitable(plain), c.plain) << c.kind;
    EXPECT_EQ(k.isReferenceSuitable(xref), c.xref) << c.kind;
    EXPECT_FALSE(k.isReferenceSuitable(orphan)) << "a reference whose block does not open";
    EXPECT_FALSE(k.isReferenceSuitable(OdDbBlockReferencePtr()));
  }
}

TEST(VySmartSelectCompare, TheComparisonTable)
{
  OdCmColor red, yellow;
  red.setColorIndex(1);
  yellow.setColorIndex(2);
  // The last argument is the current index: 1 picks Wall-1 here, while 5 below points past a list
  // of one element.
  const CVyVariantCollection layers({CVyVariant(CVyString(L"0")), CVyVariant(CVyString(L"Wall-1"))}, 1);
  const CVyVariantCollection outside({CVyVariant(CVyString(L"Wall-1"))}, 5);
  // The numeric rows fit a tolerance of ten to the minus precision. With 4 that is 0.0001: 2.00005
  // is off by 0.00005 and equal, 2.0002 is off by 0.0002 and greater. With 0 it is 1, so 3.0 still
  // equals 2.0 and 3.01 does not.
  struct Case
  {
    const char* what;
    CVyVariant v, s;
    Op::Type op;
    int precision;
    bool result;
  } cases[] = {
    {"LUPREC 4: within the tolerance is equal", 2.00005, 2.0, Op::Equal, 4, true},
    {"LUPREC 4: within the tolerance is not greater", 2.00005, 2.0, Op::Greater, 4, false},
    {"LUPREC 4: beyond it is greater", 2.0002, 2.0, Op::Greater, 4, true},
    {"LUPREC 0: 2.9 equals 2", 2.9, 2.0, Op::Equal, 0, true},
    {"LUPREC 0: the bound is inclusive", 3.0, 2.0, Op::Equal, 0, true},
    {"LUPREC 0: 3.01 is greater", 3.01, 2.0, Op::Greater, 0, true},
    {"not equal outside the tolerance", 2.5, 2.0, Op::NotEqual, 4, true},
    {"less", 1.0, 2.0, Op::Less, 4, true},
    {"a wildcard ignores case", CVyString(L"Wall-1"), CVyString(L"WALL*"), Op::Wildcard, 4, true},
    {"a question mark is one character", CVyString(L"abc"), CVyString(L"A?C"), Op::Wildcard, 4, true},
    {"the whole text must match", CVyString(L"xA"), CVyString(L"A*"), Op::Wildcard, 4, false},
    {"texts are equal without regard to case", CVyString(L"walls"), CVyString(L"WALLS"), Op::Equal, 4, true},
    {"a collection gives its current element", CVyVariant(layers), CVyString(L"wall-1"), Op::Equal, 4, true},
    {"a collection index outside its list matches nothing", CVyVariant(outside), CVyString(L"Wall-1"), Op::Equal, 4,
     false},
    {"red is less than yellow", red, yellow, Op::Less, 4, true},
    {"integers", 3, 2, Op::Greater, 4, true},
    {"less with a text value is false", CVyString(L"a"), CVyString(L"b"), Op::Less, 4, false},
    {"None matches nothing", 2.0, 2.0, Op::None, 4, false},
    {"Specify All compares nothing", 2.0, 2.0, Op::SpecifyAll, 4, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(C::compareValues(c.v, c.s, c.op, c.precision), c.result) << c.what;
}

TEST(VySmartSelectCompare, TheEntityValueAndAMissingProperty)
{
  Session s;
  s.doc()->GetDatabase()->setLUPREC(2);
  OdDbCirclePtr circle = OdDbCircle::createObject();
  // The radius is 0.004 away from the 5.0 searched for: inside the 0.01 of LUPREC 2, outside the
  // 0.0001 of LUPREC 4. The item stays the same between the two checks, so the drawing's setting
  // alone turns the result.
  circle->setRadius(5.004);
  s.append(circle.get());
  // The item keeps only a pointer to this description, so it has to outlive the comparisons.
  const CVyPropertyDescription radius(
    CVyString(L"Radius"), CVyString(L"Geometry"),
    [](const OdDbEntity* e, const CVyVariant&) { return CVyVariant(OdDbCircle::cast(e)->radius()); }, nullptr, 2);
  CVySmartSelectSearchItem item;
  item.operation = Op::Equal;
  item.value = 5.0;
  EXPECT_FALSE(C::compareEntity(circle.get(), item)) << "no property: nothing matches";
  item.property = &radius;
  EXPECT_TRUE(C::compareEntity(circle.get(), item)) << "within the drawing's precision";
  s.doc()->GetDatabase()->setLUPREC(4);
  EXPECT_FALSE(C::compareEntity(circle.get(), item));
}
