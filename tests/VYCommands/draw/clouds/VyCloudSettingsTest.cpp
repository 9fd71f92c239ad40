/*
 * Checks which settings the -CLOUD command starts with and which of them outlive a run. The radius
 * comes from CVyCloudBase::cloud_settings under the document's serial if there is an entry, then
 * from the drawing's CLOUDSETTINGS record, and last from MEASUREMENT. radiusShown reads the
 * outcome from the transcript of a run cancelled at once, so looking draws nothing.
 */
#include "CLOUDLINE_COMMAND_DATA.h"
#include "CVyCloudBase.h"
#include "CVyDocumentManager.h"
#include "CVySystemServices.h"
#include "OdDbDictionary.h"
#include "OdDbXrecord.h"
#include "VyCloudTestUtils.h"

#include <limits>

namespace
{
// Links the items in order into one chain: head holds the first buffer and tail is where the next
// one is attached. An empty list would leave head null, so the caller skips it.
void storeRecord(CVyDocument* document, std::vector<std::pair<int, double>> items)
{
  OdResBufPtr head, tail;
  for (const auto& item : items)
  {
    OdResBufPtr rb = item.first == 70 ? OdResBuf::newRb(70, OdInt32(item.second)) : OdResBuf::newRb(40, item.second);
    if (!head)
      head = rb;
    else
      tail->setNext(rb.get());
    tail = rb;
  }
  OdSmartPtr<OdDbXrecord> record = OdDbXrecord::createObject();
  record->setFromRbChain(head.get());
  OdDbDictionaryPtr nod = document->GetDatabase()->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
  nod->setAt(L"CLOUDSETTINGS", record.get());
}

// Cuts the text between "Radius = ", which is 9 characters long, and the next comma, so "Radius =
// 2.5000," gives "2.5000". An empty string means no radius was shown.
QString radiusShown(VyTestSession& session)
{
  const QString transcript = session.Run({"-CLOUD", "*Cancel*"});
  const int at = transcript.indexOf("Radius = ");
  return at < 0 ? QString() : transcript.mid(at + 9, transcript.indexOf(',', at) - at - 9);
}

TEST(VyCloudSettingsTest, RadiusFromStoreRecordOrMeasurement)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case
  {
    const char* name;
    int measurement;
    std::vector<std::pair<int, double>> record; // empty: none
    double stored;                              // store entry's radius, 0: no entry
    const char* shown;
  };
  // A record counts only if its first item is a usable radius: {70, 1} in front of {40, 2.5} makes
  // the imperial drawing fall back to 0.5, and -2 or NaN is passed over too. In the last case the
  // 3 of the store wins over the 2.5 of the record.
  const Case cases[] = {
    {"metric, nothing", 1, {}, 0, "10.0000"},
    {"imperial, nothing", 0, {}, 0, "0.5000"},
    {"record", 1, {{40, 2.5}}, 0, "2.5000"},
    {"record with another code first", 0, {{70, 1}, {40, 2.5}}, 0, "0.5000"},
    {"record of no use", 1, {{40, -2}}, 0, "10.0000"},
    {"record not a number", 0, {{40, nan}}, 0, "0.5000"},
    {"store over record", 1, {{40, 2.5}}, 3, "3.0000"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    VyTestSession session;
    session.Document()->GetDatabase()->setMEASUREMENT(c.measurement);
    if (!c.record.empty())
      storeRecord(session.Document(), c.record);
    if (c.stored > 0)
    {
      CLOUDLINE_COMMAND_DATA data;
      data.radius = c.stored;
      CVyCloudBase::cloud_settings[session.Document()->GetSerial()] = data;
    }
    EXPECT_EQ(QString(c.shown), radiusShown(session));
  }
}

TEST(VyCloudSettingsTest, WithoutADocumentTheFixedDefaults)
{
  VyTestSession session;
  CVyDocumentManager* manager = GetVySystemServices()->GetDocumentManager();
  ASSERT_TRUE(manager->CloseDocument(session.Document()));
  ASSERT_EQ(nullptr, ACTIVE_DOCUMENT());
  // Built only after the document is closed, so the radius is the fixed 1.0 and not the 10 or 0.5
  // that MEASUREMENT would give.
  const CLOUDLINE_COMMAND_DATA data;
  EXPECT_EQ(2, data.cloudType);
  EXPECT_EQ(1.0, data.radius);
  EXPECT_TRUE(data.lineColor.isByColor());
  EXPECT_EQ(255, data.lineColor.red());
  EXPECT_EQ(OdDb::kLnWtByLayer, data.lineWeight);
  EXPECT_EQ(QString("ByLayer"), data.lineType.toQString());
  EXPECT_TRUE(data.layer.isEmpty());
}

TEST(VyCloudSettingsTest, EachDocumentKeepsItsOwnSettingsAndANewOneStartsAfresh)
{
  VyTestSession session;
  session.Run({"-CLOUD", "RA", "4", "*Cancel*"});
  EXPECT_EQ(QString("4.0000"), radiusShown(session));
  // Kept because session.Document() gives the new document after NewDocument, while this one must
  // still be closed below.
  CVyDocument* first = session.Document();
  session.Host().NewDocument();
  ASSERT_NE(first, session.Document());
  EXPECT_EQ(QString("10.0000"), radiusShown(session));
  // A document made after one was closed never finds the closed one's settings.
  CVyDocumentManager* manager = GetVySystemServices()->GetDocumentManager();
  ASSERT_TRUE(manager->CloseDocument(first));
  ASSERT_TRUE(manager->CloseDocument(session.Document()));
  session.Host().NewDocument();
  EXPECT_EQ(QString("10.0000"), radiusShown(session));
}

TEST(VyCloudSettingsTest, TheDrawingKeepsTheRadiusOfAFinishedCloudOnly)
{
  VyTestSession session;
  session.Run({"-CLOUD", "RA", "2", "R", "0,0", "*Cancel*"});
  double radius = 0;
  EXPECT_FALSE(CLOUDLINE_COMMAND_DATA::ReadStoredRadius(session.Document()->GetDatabase(), radius));
  // No radius is typed here: the 2 comes from the settings left by the cancelled run, and
  // finishing the rectangle writes it to the drawing.
  session.Run({"-CLOUD", "R", "0,0", "4,4"});
  ASSERT_TRUE(CLOUDLINE_COMMAND_DATA::ReadStoredRadius(session.Document()->GetDatabase(), radius));
  EXPECT_EQ(2.0, radius);
}

TEST(VyCloudSettingsTest, AStoredLayerThatIsGoneBecomesTheCurrentOne)
{
  VyTestSession session;
  CLOUDLINE_COMMAND_DATA data;
  data.layer = CVyString(L"Gone");
  CVyCloudBase::cloud_settings[session.Document()->GetSerial()] = data;
  const QString transcript = session.Run({"-CLOUD", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Layer = 0,")) << qPrintable(transcript);
}
} // namespace
