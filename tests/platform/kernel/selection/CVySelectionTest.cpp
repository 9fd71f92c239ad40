#include "CVyEntityIndex.h"
#include "CVyInputPointManager.h"
#include "CVyQueuedCommandLine.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbLayerTable.h"
#include "OdDbPolyline.h"
#include "VyTestShapes.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Five entities:
//   h: horizontal line (0,0)-(10,0)      v: vertical line (20,-5)-(20,5)
//   c: circle at (40,0) radius 3         d: diagonal line (0,10)-(10,20)
//   z: a closed square (30,10)-(36,16)
class Selection : public ::testing::Test
{
protected:
  void SetUp() override
  {
    db = new OdDbDatabase();
    h = vyAddLine(db.get(), OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    v = vyAddLine(db.get(), OdGePoint3d(20, -5, 0), OdGePoint3d(20, 5, 0));
    c = vyAddCircle(db.get(), OdGePoint3d(40, 0, 0), 3);
    d = vyAddLine(db.get(), OdGePoint3d(0, 10, 0), OdGePoint3d(10, 20, 0));
    z = vyAddChain(db.get(), {{30, 10, 0}, {36, 10, 0}, {36, 16, 0}, {30, 16, 0}, {30, 10, 0}});
    index = std::make_unique<CVyEntityIndex>(db.get());
    io.SetDatabase(db.get());
    io.SetEntityIndex(index.get());
    io.GetInputPointManager()->SetUnitsPerPixel(0.1); // pick box 0.3
  }

  std::vector<OdDbObjectId> select(const QStringList& typed, int expectedCode = kVyNormal)
  {
    line.Type(typed);
    CVySelectionSet set;
    EXPECT_EQ(io.GetSelection(CVyString(), &set), expectedCode) << typed.join('|').toStdString() << "\n" << line.Transcript().toStdString();
    EXPECT_EQ(line.Prompts().value(0), "Select entities: ");
    line.ClearTranscript();
    return set.Ids();
  }

  OdDbDatabasePtr db;
  OdDbObjectId h, v, c, d, z;
  std::unique_ptr<CVyEntityIndex> index;
  CVyQueuedCommandLine line;
  CVyUserIO io{&line};
};
} // namespace

TEST_F(Selection, EachModeSelectsWhatItShould)
{
  typedef std::vector<OdDbObjectId> Ids;
  struct Case
  {
    QStringList typed;
    Ids expected;
  };
  const Case cases[] = {
    {{"5,0.1", ""}, {h}},                              // pick on the line
    {{"5,0.1", "20.2,3", ""}, {h, v}},                 // two picks
    {{"40,3.1", ""}, {c}},                             // pick on the circle's edge
    {{"40,0", "45,5", ""}, {}},                        // inside the circle: a window that holds nothing
    {{"-1,-6", "25,6", ""}, {h, v}},                   // implicit window, drawn to the right
    {{"25,6", "5,-1", ""}, {h, v}},                    // implicit crossing, drawn to the left
    {{"W", "-1,-6", "15,21", ""}, {h, d}},
    {{"C", "5,-1", "21,1", ""}, {h, v}},
    {{"wp", "-1,-1", "11,-1", "11,21", "-1,21", "", ""}, {h, d}},
    {{"CP", "9,-1", "21,-1", "21,1", "9,1", "", ""}, {h, v}},
    {{"F", "5,-10", "5,30", "", ""}, {h, d}},
    {{"all", ""}, {h, v, c, d, z}},
    {{"L", ""}, {z}},
    {{"ALL", "R", "5,0", "20,0", ""}, {c, d, z}},
    {{"ALL", "R", "5,0", "A", "5,0", ""}, {v, c, d, z, h}},
    {{"5,0", "20,0", "U", ""}, {h}},
    {{"5,0", "5,0", ""}, {h}},                          // a duplicate enters once
    {{"W", "29,9", "37,17", ""}, {z}},
  };
  for (const Case& k : cases)
    EXPECT_EQ(select(k.typed, k.expected.empty() ? kVyNone : kVyNormal), k.expected) << k.typed.join('|').toStdString();
}

TEST_F(Selection, MessagesPreviousFiltersAndPreselection)
{
  select({"ALL", ""});
  CVySelectionSet previous;
  line.Type({"P", ""});
  EXPECT_EQ(io.GetSelection(CVyString(), &previous), kVyNormal);
  EXPECT_EQ(previous.Count(), 5);
  EXPECT_EQ(line.Messages(), QStringList{"5 found"});

  // Class filters keep other classes out; the circle and chains are all test shapes here, so
  // a filter of another class lets nothing in.
  CVySelectionSet filtered;
  filtered.AddClassFilter(OdDbLayerTableRecord::desc());
  line.Type({"ALL", ""});
  EXPECT_EQ(io.GetSelection(CVyString(), &filtered), kVyNone);
  EXPECT_TRUE(filtered.IsEmpty());
  filtered.ClearClassFilters();
  filtered.AddClassFilter(VyTestShape::desc());
  line.Type({"5,0", ""});
  EXPECT_EQ(io.GetSelection(CVyString(), &filtered), kVyNormal);
  EXPECT_EQ(filtered.Ids(), std::vector<OdDbObjectId>{h});

  // The document's selection is taken without asking.
  io.SetPreselection({v, c});
  line.ClearTranscript();
  CVySelectionSet set;
  EXPECT_EQ(io.GetSelection(CVyString(), &set), kVyNormal);
  EXPECT_EQ(set.Ids(), (std::vector<OdDbObjectId>{v, c}));
  EXPECT_TRUE(line.Prompts().isEmpty());

  // Junk asks again; cancel gives back the set as it was.
  line.ClearTranscript();
  CVySelectionSet kept;
  kept.Add(d);
  line.Type({"nonsense", QString(9000, 'x'), "5,0", "*Cancel*"});
  EXPECT_EQ(io.GetSelection(CVyString(), &kept), kVyCancel);
  EXPECT_EQ(kept.Ids(), std::vector<OdDbObjectId>{d});
  EXPECT_EQ(line.Messages().count("Invalid selection."), 1);

  // The command's own keywords come back as keyword replies.
  io.SetInputFlagsAndKeywords(0, CVyKeywordArray{L"_Settings", L"Settings"});
  line.Type("s");
  EXPECT_EQ(io.GetSelection(CVyString(), &set), kVyKeyword);
  EXPECT_EQ(io.GetInputKeyword(), L"_Settings");
}

TEST_F(Selection, GetEntityPicksOneOrNone)
{
  CVySelectionSet set;
  OdGePoint3d at;
  line.Type("20.1,2");
  EXPECT_EQ(io.GetEntity(L"Select entity: ", &set, at), kVyNormal);
  EXPECT_EQ(set.Ids(), std::vector<OdDbObjectId>{v});
  EXPECT_TRUE(at.isEqualTo(OdGePoint3d(20.1, 2, 0)));
  // A miss leaves the set empty; Enter is an error code; junk asks again.
  line.Type("100,100");
  EXPECT_EQ(io.GetEntity(L"Select entity: ", &set, at), kVyNormal);
  EXPECT_TRUE(set.IsEmpty());
  line.Type({"x", ""});
  EXPECT_EQ(io.GetEntity(L"Select entity: ", &set, at), kVyError);
  line.Pick(OdGePoint3d(7, 0.05, 0));
  EXPECT_EQ(io.GetEntity(L"Select entity: ", &set, at), kVyNormal);
  EXPECT_EQ(set.Ids(), std::vector<OdDbObjectId>{h});
  // Erased entities are not picked.
  h.openObject(OdDb::kForWrite)->erase(true);
  line.Type("7,0");
  EXPECT_EQ(io.GetEntity(L"Select entity: ", &set, at), kVyNormal);
  EXPECT_TRUE(set.IsEmpty());
}

// A wide polyline is drawn as a filled band: a pick anywhere on the band finds it, but a
// curve near the pick wins over the band it lies on.
TEST_F(Selection, PickInsideAFilledBand)
{
  OdDbObjectId inside = vyAddLine(db.get(), OdGePoint3d(0, -49.5, 0), OdGePoint3d(10, -49.5, 0));
  OdDbPolylinePtr band = OdDbPolyline::createObject();
  band->addVertexAt(0, OdGePoint2d(0, -50));
  band->addVertexAt(1, OdGePoint2d(10, -50));
  band->setConstantWidth(2);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId wide = space->appendOdDbEntity(band);
  index = std::make_unique<CVyEntityIndex>(db.get());
  io.SetEntityIndex(index.get());
  struct Case
  {
    const char* typed;
    OdDbObjectId expected;
  } cases[] = {{"5,-50", wide}, {"5,-50.8", wide}, {"5,-49.6", inside}, {"5,-51.5", {}}};
  for (const Case& c : cases)
  {
    CVySelectionSet set;
    OdGePoint3d at;
    line.Type(c.typed);
    EXPECT_EQ(io.GetEntity(L"Select entity: ", &set, at), kVyNormal) << c.typed;
    EXPECT_EQ(set.Ids(), c.expected.isNull() ? std::vector<OdDbObjectId>{} : std::vector<OdDbObjectId>{c.expected})
      << c.typed;
  }
}

TEST_F(Selection, RecordsTellHowEachStepSelected)
{
  line.Type({"5,0", "C", "19,-1", "25,1", "W", "29,9", "37,17", "CP", "39,-1", "45,-1", "45,1", "", "u", ""});
  CVySelectionSet set;
  ASSERT_EQ(io.GetSelection(CVyString(), &set), kVyNormal) << line.Transcript().toStdString();
  // The polygon step was undone, and its record with it.
  ASSERT_EQ(3, set.NumRecords());
  EXPECT_EQ(CVySelectionRecord::kPick, set.Record(0).method);
  EXPECT_TRUE(set.Record(0).points.empty());
  EXPECT_EQ(std::vector<OdDbObjectId>{h}, set.Record(0).ids);
  EXPECT_EQ(CVySelectionRecord::kCrossing, set.Record(1).method);
  const std::vector<OdGePoint3d> corners{{19, -1, 0}, {25, -1, 0}, {25, 1, 0}, {19, 1, 0}};
  EXPECT_EQ(corners, set.Record(1).points);
  EXPECT_EQ(std::vector<OdDbObjectId>{v}, set.Record(1).ids);
  EXPECT_EQ(CVySelectionRecord::kWindow, set.Record(2).method);
  EXPECT_EQ(std::vector<OdDbObjectId>{z}, set.Record(2).ids);

  // Cancel gives the set back as it was, records included.
  line.Type({"C", "-1,-1", "11,1", "*Cancel*"});
  EXPECT_EQ(io.GetSelection(CVyString(), &set), kVyCancel);
  EXPECT_EQ(3, set.NumRecords());
}

namespace
{
OdDbObjectId addLayer(OdDbDatabase* db, const wchar_t* name, bool off, bool frozen, bool locked)
{
  OdDbSymbolTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  layer->setIsOff(off);
  layer->setIsFrozen(frozen);
  layer->setIsLocked(locked);
  return layers->add(layer);
}

void putOnLayer(OdDbObjectId entity, OdDbObjectId layer)
{
  OdDbEntityPtr e = entity.safeOpenObject(OdDb::kForWrite);
  e->setLayer(layer);
}
} // namespace

// h frozen, v off, c locked: no mode finds what is frozen, picks and windows pass over what is
// off while ALL takes it, and a set for a command that changes entities refuses what is locked
// and says how many.
TEST_F(Selection, LayerStatesDecideWhatIsFound)
{
  putOnLayer(h, addLayer(db.get(), L"F", false, true, false));
  putOnLayer(v, addLayer(db.get(), L"O", true, false, false));
  putOnLayer(c, addLayer(db.get(), L"L", false, false, true));
  typedef std::vector<OdDbObjectId> Ids;
  struct Case
  {
    QStringList typed;
    Ids changing; // a set for a command that changes entities
    Ids reading;  // a set that allows locked layers
    const char* locked;
  };
  const Case cases[] = {
    {{"5,0", "20,0", "40,3", ""}, {}, {c}, "1 was on a locked layer."},
    {{"W", "-1,-6", "44,21", ""}, {d, z}, {c, d, z}, "1 was on a locked layer."},
    {{"C", "-1,-1", "41,1", ""}, {}, {c}, "1 was on a locked layer."},
    {{"F", "5,-10", "5,30", "20,30", "20,-10", "", ""}, {d}, {d}, nullptr},
    {{"ALL", ""}, {v, d, z}, {v, c, d, z}, "1 was on a locked layer."},
    {{"L", ""}, {z}, {z}, nullptr},
  };
  for (const Case& k : cases)
  {
    for (bool allowLocked : {false, true})
    {
      line.ClearTranscript();
      line.Type(k.typed);
      CVySelectionSet set;
      set.SetLockedLayersAllowed(allowLocked);
      const Ids& expected = allowLocked ? k.reading : k.changing;
      EXPECT_EQ(io.GetSelection(CVyString(), &set), expected.empty() ? kVyNone : kVyNormal);
      EXPECT_EQ(set.Ids(), expected) << k.typed.join('|').toStdString() << " allowLocked " << allowLocked;
      const bool told = line.Messages().contains(k.locked ? k.locked : "");
      EXPECT_EQ(told, k.locked && !allowLocked) << k.typed.join('|').toStdString() << "\n"
                                                << line.Transcript().toStdString();
    }
  }
  // Two refused at once are counted together.
  const OdDbObjectId second = vyAddCircle(db.get(), OdGePoint3d(50, 0, 0), 1);
  putOnLayer(second, OdDbEntityPtr(c.safeOpenObject())->layerId());
  line.ClearTranscript();
  line.Type({"ALL", ""});
  CVySelectionSet set;
  io.GetSelection(CVyString(), &set);
  EXPECT_TRUE(line.Messages().contains("2 were on a locked layer.")) << line.Transcript().toStdString();
}
