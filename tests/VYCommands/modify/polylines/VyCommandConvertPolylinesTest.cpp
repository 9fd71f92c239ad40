/*
 * CONVERTPOLYLINE is run in both directions between OdDb2dPolyline (answer H) and OdDbPolyline
 * (answer L). The entities are handed over as a preselection, and the results are read back
 * through the same object ids, since a conversion must replace the object behind an id without
 * changing its handle, extended data or extension dictionary. The helper onlyLinesInPolyline is
 * checked on its own.
 */
#include "CVyUserIO.h"
#include "OdDbDictionary.h"
#include "OdResBuf.h"
#include "VyCommandConvertPolylines.h"
#include "VyOutsideReader.h"
#include "VyPEditTestUtils.h"

#include <QTemporaryDir>

namespace
{
// The application name has to be registered in the drawing before extended data can refer to it.
// The data is a chain that starts with the 1001 item naming the application, followed by its 1000
// string.
void giveXDataAndDictionary(CVyDatabase* db, OdDbObjectId id)
{
  db->registerApp(L"VYTEST");
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  OdResBufPtr xdata = OdResBuf::newRb(1001, OdString(L"VYTEST"));
  xdata->setNext(OdResBuf::newRb(1000, OdString(L"kept")));
  object->setXData(xdata.get());
  object->createExtensionDictionary();
}

bool keptXDataAndDictionary(OdDbObjectId id)
{
  // If the object does not open, xdata stays null and the chain of conditions ends before object
  // is used.
  OdDbObjectPtr object = id.openObject();
  OdResBufPtr xdata = object ? object->xData(L"VYTEST") : OdResBufPtr();
  return xdata && xdata->next() && xdata->next()->getString() == L"kept" && !object->extensionDictionary().isNull();
}

// H reports 1, as the old polyline already is of that kind and the line is no polyline. L then
// reports 2, because both are heavy by that time.
TEST(VyCommandConvertPolylinesTest, HeavyAndLightConvertTheirKindAndKeepIdentity)
{
  PEditDrawing d;
  const OdDbObjectId lw = d.lightweight({{0, 0}, {10, 0}, {10, 10}}, {0.5});
  const OdDbObjectId old = d.old({{0, 20}, {10, 20}});
  const OdDbObjectId line = d.line({0, 40, 0}, {10, 40, 0});
  giveXDataAndDictionary(d.db(), lw);
  giveXDataAndDictionary(d.db(), old);
  const OdDbHandle lwHandle = lw.getHandle(), oldHandle = old.getHandle();

  d.session.Document()->getUserIO()->SetPreselection({lw, old, line});
  const QString heavy = d.run({"CONVERTPOLYLINE", "H"});
  EXPECT_TRUE(heavy.contains("1 polyline entities converted.")) << qPrintable(heavy);
  ASSERT_TRUE(as<OdDb2dPolyline>(lw));
  EXPECT_TRUE(as<OdDb2dPolyline>(old));
  EXPECT_EQ(lwHandle, lw.getHandle());
  EXPECT_TRUE(keptXDataAndDictionary(lw));
  EXPECT_EQ(3u, as<OdDb2dPolyline>(lw)->numVerts());
  EXPECT_EQ(0.5, CVyPlineCommands::getBulgeAt(lw, 0));

  std::vector<OdDbObjectId> vertices;
  // The vertex ids are collected while the polyline is still heavy, since a lightweight one has no
  // vertex objects to list.
  as<OdDb2dPolyline>(lw)->ownedObjects(vertices);
  d.session.Document()->getUserIO()->SetPreselection({lw, old, line});
  const QString light = d.run({"CONVERTPOLYLINE", "L"});
  EXPECT_TRUE(light.contains("2 polyline entities converted.")) << qPrintable(light);
  ASSERT_TRUE(as<OdDbPolyline>(lw));
  ASSERT_TRUE(as<OdDbPolyline>(old));
  EXPECT_EQ(lwHandle, lw.getHandle());
  EXPECT_EQ(oldHandle, old.getHandle());
  EXPECT_TRUE(keptXDataAndDictionary(lw));
  EXPECT_TRUE(keptXDataAndDictionary(old));
  expectPoints({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, shapeOf(as<OdDbPolyline>(lw)).points);
  ASSERT_EQ(4u, vertices.size()) << "three vertices and the sequence end";
  for (OdDbObjectId vertex : vertices)
    EXPECT_TRUE(vertex.isErased()) << "the vertices left with their polyline";

  // The round trip leaves a drawing another reader takes.
  QTemporaryDir dir;
  const QString path = dir.filePath("converted.dxf");
  d.db()->writeFile(OdString(path.toStdWString().c_str()));
  EXPECT_EQ("", VyOutsideReaderVerdict(path).toStdString());

  // One undo takes back the L run alone, so both are heavy again, including the one that began as
  // lightweight.
  d.db()->undo();
  EXPECT_TRUE(as<OdDb2dPolyline>(lw));
  EXPECT_TRUE(as<OdDb2dPolyline>(old));
}

// Enter at the first question stands for heavy: the old polyline is already of that kind, so the
// count is 0 and it stays as it is.
TEST(VyCommandConvertPolylinesTest, NothingOfTheKindIsZeroAndEnterIsSilent)
{
  PEditDrawing d;
  const OdDbObjectId line = d.line({0, 0, 0}, {10, 0, 0});
  const OdDbObjectId old = d.old({{0, 20}, {10, 20}});
  d.session.Document()->getUserIO()->SetPreselection({line, old});
  const QString transcript = d.run({"CONVERTPOLYLINE", ""});
  EXPECT_TRUE(transcript.contains("0 polyline entities converted.")) << qPrintable(transcript);
  EXPECT_TRUE(as<OdDb2dPolyline>(old));

  // The first run printed "converted", so the transcript must be emptied before the second run is
  // checked for its absence.
  d.session.CommandLine().ClearTranscript();
  const QString empty = d.run({"CONVERTPOLYLINE", "L", ""});
  EXPECT_FALSE(empty.contains("converted")) << qPrintable(empty);
}

// The bulge test has no tolerance, so 1e-12 already counts as an arc. A polyline without vertices
// counts as having only lines.
TEST(VyCommandConvertPolylinesTest, OnlyLinesInPolyline)
{
  PEditDrawing d;
  EXPECT_TRUE(onlyLinesInPolyline(as<OdDbPolyline>(d.lightweight({{0, 0}, {1, 0}, {1, 1}}))));
  EXPECT_FALSE(onlyLinesInPolyline(as<OdDbPolyline>(d.lightweight({{0, 0}, {1, 0}, {1, 1}}, {0, 0.3}))));
  EXPECT_TRUE(onlyLinesInPolyline(OdDbPolyline::createObject()));
  EXPECT_TRUE(onlyLinesInPolyline(as<OdDb2dPolyline>(d.old({{0, 0}, {1, 0}}))));
  EXPECT_FALSE(onlyLinesInPolyline(as<OdDb2dPolyline>(d.old({{0, 0}, {1, 0}}, {0, 1e-12}))));
}
} // namespace
