// How many elements a multiline style holds, and that a file of the largest style reads back
// here and elsewhere.
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbMline.h"
#include "OdDbMlineStyle.h"
#include "VyOutsideReader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// Makes a style with exactly the given number of elements and files it in the style dictionary,
// which is created if it is not there. The id returned is the one to open or to give to a
// multiline.
OdDbObjectId addStyle(OdDbDatabase* db, const OdString& name, int elements)
{
  OdDbMlineStylePtr style = OdDbMlineStyle::createObject();
  style->initMlineStyle();
  style->setName(name);
  // Whatever elements initMlineStyle leaves are taken out first, so the count depends on the
  // argument alone.
  while (style->numElements() > 0)
    style->removeElementAt(0);
  // Each element gets an offset of its own: for 127 elements they run from 0 to 63 in steps of
  // 0.5.
  for (int i = 0; i < elements; ++i)
    style->addElement(i * 0.5, OdCmColor(OdCmEntityColor::kByLayer), db->getLinetypeByLayerId());
  OdDbDictionaryPtr dict = db->getMLStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
  return dict->setAt(name, style);
}
} // namespace

TEST(OdDbMlineStyle, HoldsUpTo127ElementsAndRefusesMore)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  const OdDbObjectId id = addStyle(db.get(), L"WIDE", OdDbMlineStyle::kMaxElements);
  OdDbMlineStylePtr style = id.safeOpenObject(OdDb::kForWrite);
  EXPECT_EQ(127, style->numElements());
  // The offset -1.0 is not among those addStyle used, so the refusal comes from the count and not
  // from an offset already taken.
  EXPECT_THROW(style->addElement(-1.0, OdCmColor(OdCmEntityColor::kByLayer), db->getLinetypeByLayerId()), OdError);
  EXPECT_EQ(127, style->numElements()) << "a refused element changes nothing";
}

TEST(OdDbMlineStyle, AFileWithTheLargestStyleReadsBackHereAndElsewhere)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("wide.dxf");
  {
    OdDbDatabasePtr db = new OdDbDatabase();
    const OdDbObjectId style = addStyle(db.get(), L"WIDE", 127);
    OdDbMlinePtr mline = OdDbMline::createObject();
    mline->setDatabaseDefaults(db.get());
    mline->setStyle(style);
    mline->appendSeg({0, 0, 0});
    mline->appendSeg({10, 0, 0});
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    space->appendOdDbEntity(mline);
    // Both pointers are emptied before the file is written, so that neither the multiline nor
    // model space is still open then.
    mline = OdDbMlinePtr();
    space = OdDbBlockTableRecordPtr();
    db->writeFile(OdString(path));
  }
  OdDbDatabasePtr back = new OdDbDatabase(false);
  back->readFile(OdString(path));
  OdDbDictionaryPtr dict = back->getMLStyleDictionaryId().safeOpenObject();
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(dict->getAt(L"WIDE", OdDb::kForRead).get());
  ASSERT_TRUE(style);
  EXPECT_EQ(127, style->numElements());
  OdDbBlockTableRecordPtr space = back->getModelSpaceId().safeOpenObject();
  // An assertion, because the next line takes the first entry and needs one to be there.
  ASSERT_EQ(1u, space->entityIds().size());
  OdDbMlinePtr mline = OdDbMline::cast(space->entityIds().front().openObject().get());
  ASSERT_TRUE(mline);
  OdMLSegmentArray params;
  mline->getParametersAt(0, params);
  // The first vertex carries one set of parameters for each element of the style, so the style's
  // size has to come back in the multiline too.
  EXPECT_EQ(127u, params.size());

  EXPECT_EQ("", VyOutsideReaderVerdict(path).toStdString());
  const QString seen = VyOutsideReaderQuery(
    path, "m = doc.modelspace().query('MLINE')[0]\n"
          "print(len(doc.mline_styles.get('WIDE').elements), len(m.vertices[0].line_params))");
  // A null answer skips the comparison. An answer that is empty but not null is still compared,
  // and fails.
  if (!seen.isNull())
    EXPECT_EQ("127 127", seen.trimmed().toStdString());
}
