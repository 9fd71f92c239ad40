/*
 * Checks that undo restores all the fields of several entity types after a transform. A list of
 * makers builds one entity of each type with values set in many fields. Each entity is added to
 * model space, its fields are written out as text by fieldsOf, and the text is taken again after
 * the change and after undo. The undo record must start after the entity is added, so that undo
 * takes back the transform alone.
 */
#include "EntityTestSupport.h"
#include "OdDbAttribute.h"
#include "OdDbBlockTable.h"
#include "OdDbHatch.h"
#include "OdDbMInsertBlock.h"
#include "OdDbMText.h"
#include "OdDbMemoryFiler.h"
#include "OdDbOrdinateDimension.h"
#include "OdDbRotatedDimension.h"
#include "OdGeCircArc2d.h"
#include "OdGeMatrix3d.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Everything a file keeps of an entity, as text, with what it owns.
std::string fieldsOf(OdDbObjectId id)
{
  OdDbEntityPtr o = id.safeOpenObject();
  OdDbTagBuffer buf;
  OdDbMemoryFiler out(buf, o->database(), OdDbDxfFiler::kFileFiler);
  o->dxfOutFields(&out);
  std::string text;
  for (const OdDbTagBuffer::Tag& t : buf.tags)
  {
    text += std::to_string(t.code) + "=";
    switch (t.kind)
    {
    case OdDbTagBuffer::kInt: text += std::to_string(t.i); break;
    // to_string keeps six decimals, so smaller differences in a restored number do not show.
    case OdDbTagBuffer::kDouble: text += std::to_string(t.d); break;
    case OdDbTagBuffer::kLiteral: text += OdString(t.literal).toUtf8(); break;
    case OdDbTagBuffer::kString: text += buf.strings[size_t(t.stringIndex)].toUtf8(); break;
    // Ids and the remaining kinds are written as a fixed word. A change in what an id points to is
    // therefore not seen, only whether the field is there.
    default: text += "id"; break;
    }
    text += "\n";
  }
  // Owned objects are appended by recursion, so the attribute of the insert is compared together
  // with the insert.
  for (OdDbObjectId f : o->subDxfFollowers())
    text += fieldsOf(f);
  return text;
}
} // namespace

// A change undone gives every field back: what undo keeps of an object is all of it.
TEST(DbEntities3Undo, ChangesUndoneGiveTheFieldsBack)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbBlockTableRecordPtr btr = OdDbBlockTableRecord::createObject();
  btr->setName(L"B");
  const OdDbObjectId block = OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(btr);
  // Letting go of the record here closes it before the insert refers to it by id.
  btr = nullptr;
  std::vector<std::function<OdDbEntityPtr()>> makers = {
    [] {
      OdDbMTextPtr m = OdDbMText::createObject();
      m->setContents(L"{\\C1;a}\\Pb");
      m->setWidth(12);
      m->setAttachment(OdDbMText::kBottomRight);
      m->setBackgroundFill(true);
      m->setColumnType(OdDbMText::kStaticColumns);
      m->setColumnCount(2);
      return OdDbEntityPtr(m);
    },
    [] {
      OdDbHatchPtr h = OdDbHatch::createObject();
      h->setPattern(OdDbHatch::kPreDefined, L"ANSI31");
      h->setPatternScale(3);
      h->appendLoop(OdDbHatch::kExternal, {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 4)}, {0.2, 0, 0});
      h->appendLoop(0, OdDbHatch::EdgeArray{new OdGeCircArc2d(OdGePoint2d(3, 1), 0.5)});
      h->appendSeedPoint(OdGePoint2d(1, 1));
      h->setOriginPoint(OdGePoint2d(2, 2));
      return OdDbEntityPtr(h);
    },
    [block] {
      OdDbMInsertBlockPtr r = OdDbMInsertBlock::createObject();
      r->setBlockTableRecord(block);
      r->setColumns(2);
      r->setColumnSpacing(5);
      r->setScaleFactors(OdGeScale3d(2, 1, 1));
      OdDbAttributePtr a = OdDbAttribute::createObject();
      a->setTag(L"T");
      a->setTextString(L"v");
      r->appendAttribute(a);
      return OdDbEntityPtr(r);
    },
    [] {
      OdDbRotatedDimensionPtr d = OdDbRotatedDimension::createObject();
      d->setXLine2Point(OdGePoint3d(5, 0, 0));
      d->setDimLinePoint(OdGePoint3d(0, 3, 0));
      d->setRotation(0.2);
      d->setDimensionText(L"<>!");
      return OdDbEntityPtr(d);
    },
    [] {
      OdDbOrdinateDimensionPtr d = OdDbOrdinateDimension::createObject();
      d->setDefiningPoint(OdGePoint3d(5, 1, 0));
      d->setLeaderEndPoint(OdGePoint3d(5, 6, 0));
      d->setTextPosition(OdGePoint3d(5, 7, 0));
      return OdDbEntityPtr(d);
    },
  };
  OdGeMatrix3d change;
  change.setToRotation(0.7, OdGeVector3d::kZAxis, OdGePoint3d(1, 2, 0));
  // The right-hand factor acts first: the entity turns about (1, 2), then moves by (3, 0, 1). The
  // z part also changes fields that a turn in the plane leaves alone.
  change = OdGeMatrix3d::translation(OdGeVector3d(3, 0, 1)) * change;
  for (const auto& make : makers)
  {
    OdDbEntityPtr e = make();
    SCOPED_TRACE(e->isA()->name().toUtf8());
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = ms->appendOdDbEntity(e);
    // Both pointers are dropped so that the entity and model space are closed before fieldsOf and
    // the write below open them again.
    ms = nullptr;
    e = nullptr;
    const std::string before = fieldsOf(id);
    db->startUndoRecord();
    {
      // The scope closes the entity after the change, and the fields are read only then.
      OdDbEntityPtr w = id.safeOpenObject(OdDb::kForWrite);
      ASSERT_EQ(w->transformBy(change), eOk);
    }
    // If the transform changed no field, the comparison after undo would pass without proving
    // anything.
    ASSERT_NE(fieldsOf(id), before);
    db->undo();
    EXPECT_EQ(fieldsOf(id), before);
  }
}
