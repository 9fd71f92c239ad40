// Class filters of a selection set: a filter of an entity type takes that type, a filter of a
// family of types takes all of them.
#include "CVySelectionSet.h"
#include "OdDbArc.h"
#include "OdDbCircle.h"
#include "OdDbLine.h"
#include "OdDbRay.h"

#include <QString>
#include <gtest/gtest.h>

// A class of a plug-in built on circles without a file type of its own: still a circle.
class FilterTestMarkedCircle : public OdDbCircle
{
public:
  VYRX_DECLARE_MEMBERS(FilterTestMarkedCircle);
};
VYRX_DEFINE_MEMBERS(FilterTestMarkedCircle, OdDbCircle);

TEST(ClassFilter, ATypeTakesItselfAndAFamilyTakesItsKinds)
{
  const OdDbEntityPtr circle = OdDbCircle::createObject();
  const OdDbEntityPtr arc = OdDbArc::createObject();
  const OdDbEntityPtr ray = OdDbRay::createObject();
  const OdDbEntityPtr xline = OdDbXline::createObject();
  const OdDbEntityPtr line = OdDbLine::createObject();
  const OdDbEntityPtr marked = FilterTestMarkedCircle::createObject();
  struct Case
  {
    OdRxClass* filter;
    const OdDbEntity* entity;
    bool passes;
  };
  const Case cases[] = {
    {OdDbCircle::desc(), circle.get(), true},  {OdDbCircle::desc(), arc.get(), false},
    {OdDbArc::desc(), arc.get(), true},        {OdDbArc::desc(), circle.get(), false},
    {OdDbRay::desc(), xline.get(), false},     {OdDbXline::desc(), xline.get(), true},
    {OdDbCircle::desc(), marked.get(), true},  {OdDbCurve::desc(), arc.get(), true},
    {OdDbCurve::desc(), xline.get(), true},    {OdDbEntity::desc(), line.get(), true},
    {OdDbCircle::desc(), line.get(), false},
  };
  for (const Case& c : cases)
  {
    CVySelectionSet set;
    set.AddClassFilter(c.filter);
    EXPECT_EQ(set.Passes(c.entity), c.passes) << c.filter->name().toQString().toStdString() << " with "
                                              << c.entity->isA()->name().toQString().toStdString();
  }
  // Several filters: any one of them lets an entity in.
  CVySelectionSet both;
  both.AddClassFilter(OdDbCircle::desc());
  both.AddClassFilter(OdDbArc::desc());
  EXPECT_TRUE(both.Passes(arc.get()));
  EXPECT_TRUE(both.Passes(circle.get()));
  EXPECT_FALSE(both.Passes(line.get()));
}
