/*
 * Checks what a new layer record holds, what a layer keeps over two saves, and in which order a
 * dictionary is walked. The saving test sends one drawing through a chain: database, first file,
 * second database, second file, third database. A field that reading loses, or keeps twice,
 * therefore shows in the second file or in the last database. Layers get into a drawing through
 * addLayer, which hands back an id, and callers open the record from that id for as long as they
 * need it.
 */
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbLayerTable.h"
#include "OdDbXrecord.h"
#include "VyOutsideReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Layer records: their defaults, and the fields a file carries as extended data.
namespace
{
OdDbObjectId addLayer(OdDbDatabase* db, const wchar_t* name)
{
  OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  return layers->add(layer);
}
} // namespace

TEST(OdDbLayerRecordTest, ANewLayerIsWhiteAndShown)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  EXPECT_EQ(layer->color().colorIndex(), 7);
  EXPECT_FALSE(layer->isHidden());
  EXPECT_TRUE(layer->materialId().isNull());
}

TEST(OdDbLayerRecordTest, TransparencyDescriptionAndMaterialSurviveTwoSaves)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbDictionaryPtr materials = db->getMaterialDictionaryId(true).safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId steel = materials->setAt(L"Steel", OdDbXrecord::createObject().get());
  // Lets go of the dictionary opened for write before the drawing is used further and saved. The
  // id in steel stays usable without it.
  materials = nullptr;
  const OdDbObjectId id = addLayer(db.get(), L"Glass");
  {
    // The block ends this write access before the drawing is written.
    OdDbLayerTableRecordPtr glass = id.safeOpenObject(OdDb::kForWrite);
    glass->setTransparency(OdCmTransparency(OdUInt8(127)));
    glass->setDescription(L"Windows");
    glass->setMaterialId(steel);
  }
  addLayer(db.get(), L"Plain");
  QTemporaryDir dir;
  const QString first = dir.filePath("first.dxf"), second = dir.filePath("second.dxf");
  db->writeFile(OdString(first));
  EXPECT_EQ(VyOutsideReaderVerdict(first), QString());
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(OdString(first));
  back->writeFile(OdString(second));
  QFile file(second);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Looks for the name followed directly by a 1071 group, so the bare name in the table of
  // applications is not counted. Glass alone has a transparency, hence one hit. Two would mean
  // that the reader kept the extended data beside the field and the writer put out both.
  EXPECT_EQ(file.readAll().count("AcCmTransparency\n1071"), 1) << "carried once, not kept twice";
  OdDbDatabasePtr again = new OdDbDatabase();
  again->readFile(OdString(second));
  OdDbLayerTablePtr layers = again->getLayerTableId().safeOpenObject();
  OdDbLayerTableRecordPtr glass = layers->getAt(L"Glass", OdDb::kForRead);
  ASSERT_TRUE(glass);
  EXPECT_EQ(glass->transparency().alpha(), 127);
  EXPECT_EQ(glass->description(), OdString(L"Windows"));
  // The id in steel belongs to the first database and cannot be compared with one from the third,
  // so the material is checked by its name.
  EXPECT_EQ(OdDbDictionaryPtr(again->getMaterialDictionaryId().safeOpenObject())->nameAt(glass->materialId()),
            OdString(L"Steel"));
  // The transparency has moved into its field, so it must not show as extended data as well.
  EXPECT_TRUE(glass->xData(L"AcCmTransparency").isNull());
  OdDbLayerTableRecordPtr plain = layers->getAt(L"Plain", OdDb::kForRead);
  // The layer that was given no transparency must not pick one up from its neighbour or from the
  // saves.
  EXPECT_TRUE(plain->transparency().isByLayer());
}

TEST(OdDbLayerRecordTest, DictionariesWalkSortedByNameWhenAsked)
{
  OdDbDatabasePtr db = new OdDbDatabase();
  OdDbDictionaryPtr root = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
  OdDbDictionaryPtr dict = OdDbDictionary::createObject();
  root->setAt(L"VY_SORT_TEST", dict.get());
  for (const wchar_t* name : {L"Global", L"ByLayer", L"aluminium", L"ByBlock"})
    dict->setAt(name, OdDbXrecord::createObject().get());
  QStringList collated, sorted;
  // Without an argument the iterator gives the entries in the order they were added.
  for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
    collated << it->name().toQString();
  // The sorted walk ignores case: "aluminium" comes first, though a comparison of character codes
  // would put its small a (97) after the G (71) of "Global". "ByBlock" precedes "ByLayer" because
  // they first differ at B and L.
  for (OdDbDictionaryIteratorPtr it = dict->newIterator(OdRx::kDictSorted); !it->done(); it->next())
    sorted << it->name().toQString();
  EXPECT_EQ(collated, QStringList({"Global", "ByLayer", "aluminium", "ByBlock"}));
  EXPECT_EQ(sorted, QStringList({"aluminium", "ByBlock", "ByLayer", "Global"}));
}
