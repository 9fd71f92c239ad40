/*
 * Checks a filer that is passed to an object's dwgOut and keeps the ids of the hard pointers
 * written to it, dropping the other values. The tests drive it through an object with scripted
 * fields, through a real linetype record, and by direct calls that show its reads return fixed
 * defaults.
 */
#include "VyObjectDWGFiler.h"

#include "OdDbDatabase.h"
#include "OdDbFiler.h"
#include "OdDbLinetypeTable.h"
#include "OdDbSymbolTable.h"
#include "OdError.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// An object whose fields are what the test says, written as every class writes its own.
class ScriptedObject : public OdDbObject
{
public:
  // May be empty; then only the base fields are written. It is run from dxfOutFields although
  // collect calls dwgOut, so the tests depend on dwgOut reaching that method.
  std::function<void(OdDbDxfFiler*)> script;
  void dxfOutFields(OdDbDxfFiler* filer) const override
  {
    OdDbObject::dxfOutFields(filer);
    if (script)
      script(filer);
  }
};

// The error is swallowed on purpose: ids gathered before the throw stay in the filer and are
// returned, which the last scripted case relies on.
std::vector<OdDbObjectId> collect(const OdDbObject* object)
{
  OdRxObjectImpl<CVyObjectDWGFiler, CVyObjectDWGFiler> filer;
  try
  {
    object->dwgOut(&filer);
  }
  catch (const OdError&)
  {
  }
  return filer.m_hardPointerIdArray;
}
} // namespace

TEST(ObjectDWGFiler, CollectsOnlyHardPointersInTheOrderWritten)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  const OdDbObjectId a = db->getLayerZeroId(), b = db->getLinetypeContinuousId();
  const OdDbObjectId none;
  struct Case
  {
    const char* what;
    std::function<void(OdDbDxfFiler*)> script;
    std::vector<OdDbObjectId> ids;
  };
  // The group code decides what is kept. In the third case 330, 350 and 360 are dropped and only
  // the id under 345 remains, giving {b}. Kept ids are neither sorted nor made unique, and null
  // ids count.
  const Case cases[] = {
    {"nothing but values", [](OdDbDxfFiler* f) { f->wrString(1, OdString(L"x")); f->wrDouble(40, 2.5); f->wrInt16(70, 3); }, {}},
    {"repeats and null ids kept",
     [&](OdDbDxfFiler* f) { f->wrObjectId(340, a); f->wrObjectId(390, none); f->wrObjectId(341, a); f->wrObjectId(347, b); },
     {a, none, a, b}},
    {"soft pointers and both ownerships left out",
     [&](OdDbDxfFiler* f) { f->wrObjectId(330, a); f->wrObjectId(350, a); f->wrObjectId(360, b); f->wrObjectId(345, b); },
     {b}},
    {"an error keeps what came before",
     [&](OdDbDxfFiler* f) { f->wrObjectId(340, a); throw OdError(eInvalidInput); },
     {a}},
  };
  for (const Case& c : cases)
  {
    ScriptedObject object;
    object.script = c.script;
    EXPECT_EQ(collect(&object), c.ids) << c.what;
  }
}

TEST(ObjectDWGFiler, ALinetypeWithATextElementPointsToItsTextStyle)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  const OdDbObjectId style = db->getTextStyleStandardId();
  OdSmartPtr<OdDbLinetypeTableRecord> linetype = OdDbLinetypeTableRecord::createObject();
  linetype->setName(OdString(L"GAS"));
  linetype->setNumDashes(2);
  linetype->setDashLengthAt(0, 0.5);
  linetype->setDashLengthAt(1, -0.2);
  // Only dash 1 gets a text and a style. Dash 0 must not add even a null id, as the expected list
  // has exactly one entry.
  linetype->setTextAt(1, OdString(L"GAS"));
  linetype->setShapeStyleAt(1, style);
  EXPECT_EQ(collect(linetype.get()), std::vector<OdDbObjectId>{style});
}

TEST(ObjectDWGFiler, ReadsGiveFixedDefaultsAndNothingMoves)
{
  OdRxObjectImpl<CVyObjectDWGFiler, CVyObjectDWGFiler> filer;
  EXPECT_EQ(filer.numRefs(), 1);
  EXPECT_EQ(filer.filerType(), 1);
  // Written first to show that nothing is stored: the reads below still return empty or zero
  // values, and tell stays at 0 even after the seek to 40.
  filer.wrString(OdString(L"text"));
  filer.wrDouble(3.0);
  filer.seek(40, OdDbDwgFiler::kSeekFromStart);
  EXPECT_EQ(filer.tell(), 0u);
  EXPECT_TRUE(filer.rdString().isEmpty());
  EXPECT_EQ(filer.rdDbHandle().value(), 0u);
  EXPECT_EQ(filer.rdPoint3d(), OdGePoint3d(0, 0, 0));
  EXPECT_EQ(filer.rdVector3d(), OdGeVector3d(0, 0, 0));
  // The scale default is 1 on each axis, unlike the zeros of points and vectors.
  const OdGeScale3d scale = filer.rdScale3d();
  EXPECT_EQ(scale.sx, 1.0);
  EXPECT_EQ(scale.sy, 1.0);
  EXPECT_EQ(scale.sz, 1.0);
  EXPECT_TRUE(filer.rdHardPointerId().isNull());
  EXPECT_EQ(filer.filerStatus(), eOk);
  // Reading a hard pointer must not record one.
  EXPECT_TRUE(filer.m_hardPointerIdArray.empty());
}
