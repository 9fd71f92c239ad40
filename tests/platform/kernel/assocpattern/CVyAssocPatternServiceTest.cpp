/*
 * Tests the associative pattern service against live drawings, by creating, changing, replacing,
 * exploding, copying, undoing and saving patterns and then looking at the geometry that results.
 * The helpers walk the structure the tests rely on: a pattern is a block reference whose block
 * holds one block reference per item, and each item's block holds the entities shown. Most tests
 * build a Fixture, call the service through it, and compare the world start points from shownLines
 * with expected points through startsAre. Creation consumes the source line, so a test that needs
 * a second pattern makes a new line or a new Fixture. Block counts taken before and after a call
 * show whether blocks were left behind.
 */
#include "CVyAssocPatternUtils.h"
#include "CVyDocument.h"
#include "CVyProfileStore.h"
#include "CVySystemServices.h"
#include "OdDbBlockReference.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbIdMapping.h"
#include "OdDbLine.h"
#include "OdDbXrecord.h"
#include "OdRxDynamicLinker.h"
#include "VyOutsideReader.h"
#include "VyTestSession.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace
{
const double kTol = 1e-9;

// A drawing with one line from (10,0) to (11,0) and a path line along the x axis.
struct Fixture
{
  // The members depend on their order: the session has to exist before the service and the
  // database are fetched, and addLine, which makes the last member, reads db when no other
  // database is given.
  VyTestSession session;
  CVyAssocPatternUtils* service = CVyAssocPatternUtils::Get();
  OdDbDatabase* db = session.Document()->GetDatabase();
  OdDbObjectId line = addLine({10, 0, 0}, {11, 0, 0});

  // Appends a line to the model space of the given database, or of the fixture's own when into is
  // null. The space is open for write only until the method returns, so the returned id can be
  // opened freely by the caller.
  OdDbObjectId addLine(const OdGePoint3d& a, const OdGePoint3d& b, OdDbDatabase* into = nullptr)
  {
    into = into ? into : db;
    OdDbBlockTableRecordPtr space = into->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdSmartPtr<OdDbLine> l = OdDbLine::createObject();
    l->setDatabaseDefaults(into);
    l->setStartPoint(a);
    l->setEndPoint(b);
    return space->appendOdDbEntity(l);
  }
  // Makes a pattern of one level with base point (10,0,0), the start of the fixture's line, so
  // item offsets can be read straight from the line starts. Empty sources stand for the fixture's
  // line. The service reports through the id argument, so a refused creation comes back as a null
  // id.
  OdDbObjectId Rectangular(int rows, int columns, double rowSpacing, double columnSpacing, double angle = 0.0,
                           std::vector<OdDbObjectId> sources = {})
  {
    OdDbObjectId id;
    service->CreateRectangularPattern(sources.empty() ? std::vector<OdDbObjectId>{line} : sources, rows, 1, columns,
                                      &id, rowSpacing, 0.0, 1.0, columnSpacing, angle, OdGePoint3d(10, 0, 0),
                                      OdGeVector3d::kZAxis);
    return id;
  }
  // Makes a polar pattern about the origin with base point (10,0,0). The fill angle follows from
  // the step: 4 items at 90° span 90° * 3 = 270°, since the last item does not close the circle.
  // The direction flag here is counter-clockwise, the opposite sense to the clockwise flag in
  // SetPolarParams and GetPolarParams.
  OdDbObjectId Polar(int count, double between, bool rotate, bool ccw = true)
  {
    OdDbObjectId id;
    service->CreatePolarPattern({line}, 1, 1, count, rotate, 0.0, 0.0, 1.0, between, between * (count - 1), 0.0,
                                OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGeVector3d::kZAxis, ccw, &id);
    return id;
  }
};

// Gives the item references in the order the pattern's block holds them. The tests use positions
// in this list as item numbers, columns running fastest within a row.
std::vector<OdDbObjectId> itemsOf(OdDbObjectId pattern)
{
  OdDbBlockReferencePtr ref = pattern.safeOpenObject();
  OdDbBlockTableRecordPtr block = ref->blockTableRecord().safeOpenObject();
  return block->entityIds();
}

// The world start and end of every line the pattern shows, item by item.
std::vector<std::pair<OdGePoint3d, OdGePoint3d>> shownLines(OdDbObjectId pattern)
{
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> lines;
  OdDbBlockReferencePtr ref = pattern.safeOpenObject();
  for (OdDbObjectId itemId : itemsOf(pattern))
  {
    // An item is placed inside the pattern's block, so its own transform applies first and the
    // pattern's second; the product in this order takes a point of the item block to world
    // coordinates. Entities other than lines are passed over.
    OdDbBlockReferencePtr item = itemId.safeOpenObject();
    const OdGeMatrix3d x = ref->blockTransform() * item->blockTransform();
    OdDbBlockTableRecordPtr block = item->blockTableRecord().safeOpenObject();
    for (OdDbObjectId e : block->entityIds())
      if (OdSmartPtr<OdDbLine> l = OdDbLine::cast(e.openObject().get()))
        lines.push_back({x * l->startPoint(), x * l->endPoint()});
  }
  return lines;
}

::testing::AssertionResult startsAre(const std::vector<std::pair<OdGePoint3d, OdGePoint3d>>& lines,
                                     const std::vector<OdGePoint3d>& starts)
{
  // The sizes are compared first because the loop below indexes lines by the positions of starts.
  // Order matters, and only start points are compared; tests that care about direction or shape
  // look at the end points themselves.
  if (lines.size() != starts.size())
    return ::testing::AssertionFailure() << lines.size() << " lines, " << starts.size() << " expected";
  for (size_t i = 0; i < starts.size(); ++i)
    if (lines[i].first.distanceTo(starts[i]) > 1e-7)
      return ::testing::AssertionFailure() << "line " << i << " starts at (" << lines[i].first.x << ", "
                                           << lines[i].first.y << ", " << lines[i].first.z << ")";
  return ::testing::AssertionSuccess();
}

// The default radius of 10 is the distance of the fixture line's start from the origin, the centre
// Polar uses, so onCircle(90) is where that start lands after a quarter turn.
OdGePoint3d onCircle(double degrees, double radius = 10.0)
{
  const double a = degrees * M_PI / 180.0;
  return OdGePoint3d(radius * std::cos(a), radius * std::sin(a), 0.0);
}

// Counts every record the table iterator yields, the layout blocks included, so the number means
// something only when compared with another count from the same drawing.
int blockCount(OdDbDatabase* db)
{
  OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject();
  int n = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}
} // namespace

// Each case pairs a creation with the start points its items must show, in item order. Besides the
// places, the test checks that the source line is erased from model space and that the result is
// recognised as a pattern.
TEST(AssocPatternService, CreatesEachKindWithItsItemsInPlace)
{
  struct Case
  {
    const char* name;
    std::function<OdDbObjectId(Fixture&)> create;
    std::vector<OdGePoint3d> starts;
  };
  // In the 2 x 3 case the columns step by 2 along x and the second row repeats them 5 higher,
  // which fixes the order as row by row. Turned by a quarter, the column step of 2 runs along y
  // instead, giving (10,0), (10,2), (10,4).
  const std::vector<Case> cases = {
    {"rectangular 2 x 3", [](Fixture& f) { return f.Rectangular(2, 3, 5.0, 2.0); },
     {{10, 0, 0}, {12, 0, 0}, {14, 0, 0}, {10, 5, 0}, {12, 5, 0}, {14, 5, 0}}},
    {"rectangular turned a quarter", [](Fixture& f) { return f.Rectangular(1, 3, 1.0, 2.0, M_PI / 2); },
     {{10, 0, 0}, {10, 2, 0}, {10, 4, 0}}},
    {"polar rotated", [](Fixture& f) { return f.Polar(4, M_PI / 2, true); },
     {onCircle(0), onCircle(90), onCircle(180), onCircle(270)}},
    {"polar clockwise", [](Fixture& f) { return f.Polar(3, M_PI / 2, true, false); },
     {onCircle(0), onCircle(-90), onCircle(-180)}},
    {"polar not rotated", [](Fixture& f) { return f.Polar(2, M_PI, false); }, {onCircle(0), onCircle(180)}},
    {"path by distance", [](Fixture& f) {
       // The path starts at the source line's start, and items are set 10 apart along it, giving x
       // = 10, 20, 30. Two rows 4 apart then repeat that run at y = 4.
       OdDbObjectId path = f.addLine({10, 0, 0}, {40, 0, 0}), id;
       f.service->CreatePathPattern(path, {f.line}, 2, 1, 3, 4.0, 0.0, 1.0, 10.0, 0.0, 0.0, OdGePoint3d(11, 0, 0),
                                    OdGeVector3d::kZAxis, 0, true, &id);
       return id;
     },
     {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {10, 4, 0}, {20, 4, 0}, {30, 4, 0}}},
    {"path divided from its far end", [](Fixture& f) {
       // The base point (30,0) lies 1 from the path's end at x = 31 and 19 from its start, so the
       // items run backwards. With method 1 the spacing passed is 0 and comes from dividing the
       // path: 20 long over 2 gaps is 10, hence x = 10, 0, -10.
       OdDbObjectId path = f.addLine({11, 0, 0}, {31, 0, 0}), id;
       f.service->CreatePathPattern(path, {f.line}, 1, 1, 3, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, OdGePoint3d(30, 0, 0),
                                    OdGeVector3d::kZAxis, 1, false, &id);
       return id;
     },
     {{10, 0, 0}, {0, 0, 0}, {-10, 0, 0}}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A fresh drawing for each case, because the creation before it erased the source line.
    Fixture f;
    ASSERT_TRUE(f.service);
    const OdDbObjectId id = c.create(f);
    ASSERT_FALSE(id.isNull());
    EXPECT_TRUE(startsAre(shownLines(id), c.starts));
    EXPECT_TRUE(f.line.isErased()) << "the source moved into the item block";
    OdDbBlockReferencePtr ref = id.safeOpenObject();
    EXPECT_TRUE(f.service->IsAssocPattern(ref.get()));
  }
}

// Sets parameters on one pattern of each kind, reads them back through the getters, and checks
// that the items were regenerated to match. The values set differ from those used at creation, so
// a setter that stored nothing would show.
TEST(AssocPatternService, GettersAnswerWhatTheSettersStored)
{
  Fixture f;
  const OdDbObjectId rect = f.Rectangular(2, 2, 5.0, 2.0);
  ASSERT_TRUE(f.service->SetRectangularParams(rect, 3, 4, 6.0, 1.5, 0.25, OdGePoint3d(1, 2, 0)));
  // This second setter works on the same pattern and repeats the 3 rows at spacing 6, so the row
  // values read below agree with both calls.
  ASSERT_TRUE(f.service->SetLevelsAndRows(rect, 2, 3, 7.0, 6.0, -10.0));
  int rows = 0, columns = 0, levels = 0;
  double rowSpacing = 0, columnSpacing = 0, angle = 0, levelSpacing = 0, fifth = 0;
  OdGePoint3d base;
  ASSERT_TRUE(f.service->GetRectangularParams(rect, rows, rowSpacing, columns, columnSpacing, angle, base));
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(columns, 4);
  EXPECT_DOUBLE_EQ(rowSpacing, 6.0);
  EXPECT_DOUBLE_EQ(columnSpacing, 1.5);
  EXPECT_DOUBLE_EQ(angle, 0.25);
  EXPECT_TRUE(base.isEqualTo(OdGePoint3d(1, 2, 0)));
  ASSERT_TRUE(f.service->GetLevelsAndRows(rect, levels, levelSpacing, rows, rowSpacing, fifth));
  EXPECT_EQ(levels, 2);
  EXPECT_DOUBLE_EQ(levelSpacing, 7.0);
  EXPECT_DOUBLE_EQ(fifth, -10.0);
  // 2 levels of 3 rows of 4 columns make 24 items, so the level count from the second setter
  // multiplies the grid of the first.
  EXPECT_EQ(itemsOf(rect).size(), 24u);
  EXPECT_TRUE(f.service->IsRectangularPattern(OdDbEntityPtr(rect.safeOpenObject()).get()));
  EXPECT_FALSE(f.service->IsPolarPattern(OdDbEntityPtr(rect.safeOpenObject()).get()));
  // A base point moved leaves the items where they are.
  const auto before = shownLines(rect);
  ASSERT_TRUE(f.service->SetBasePoint(rect, OdGePoint3d(-3, 4, 0)));
  ASSERT_TRUE(f.service->GetRectangularParams(rect, rows, rowSpacing, columns, columnSpacing, angle, base));
  EXPECT_TRUE(base.isEqualTo(OdGePoint3d(-3, 4, 0)));
  std::vector<OdGePoint3d> starts;
  for (const auto& l : before)
    starts.push_back(l.first);
  EXPECT_TRUE(startsAre(shownLines(rect), starts));

  Fixture g;
  const OdDbObjectId polar = g.Polar(4, M_PI / 2, true);
  // The fourth argument tells whether the centre passed last is to be taken. It is true here,
  // moving the centre from the origin to (1,0); a later call passes false and the centre stays.
  ASSERT_TRUE(g.service->SetPolarParams(polar, true, 6, true, M_PI / 3, 5 * M_PI / 3, OdGePoint3d(12, 0, 0),
                                        OdGePoint3d(1, 0, 0)));
  ASSERT_TRUE(g.service->SetRotateItems(polar, false));
  // The flags start as the opposite of what is expected, so a getter that returns true without
  // writing them fails the checks.
  bool clockwise = false, rotate = true;
  double between = 0, fill = 0;
  int count = 0;
  OdGePoint3d centre;
  ASSERT_TRUE(g.service->GetPolarParams(polar, clockwise, between, fill, count, base, centre));
  EXPECT_TRUE(clockwise);
  EXPECT_EQ(count, 6);
  EXPECT_DOUBLE_EQ(between, M_PI / 3);
  EXPECT_DOUBLE_EQ(fill, 5 * M_PI / 3);
  EXPECT_TRUE(base.isEqualTo(OdGePoint3d(12, 0, 0)));
  EXPECT_TRUE(centre.isEqualTo(OdGePoint3d(1, 0, 0)));
  ASSERT_TRUE(g.service->GetRotateItems(polar, rotate));
  EXPECT_FALSE(rotate);
  OdGePoint3d axisCentre, axisBase;
  ASSERT_TRUE(g.service->GetPolarAxisPoints(polar, axisCentre, axisBase));
  EXPECT_TRUE(axisCentre.isEqualTo(centre));
  EXPECT_TRUE(axisBase.isEqualTo(base));
  // Not rotated, the base point (12,0) goes round the centre (1,0) clockwise: the second item's
  // line starts 11 * (cos -60°, sin -60°) away from where it started.
  const auto lines = shownLines(polar);
  ASSERT_EQ(lines.size(), 6u);
  // Clockwise by 60°, the base point goes to (1 + 5.5, -9.526) = (6.5, -9.526), a shift of (-5.5,
  // -9.526) from (12,0). An item that is not rotated only takes that shift, so its line starts at
  // about (4.5, -9.526).
  const OdGePoint3d moved = OdGePoint3d(1, 0, 0) + OdGeVector3d(11 * std::cos(-M_PI / 3), 11 * std::sin(-M_PI / 3), 0);
  EXPECT_TRUE(lines[1].first.isEqualTo(OdGePoint3d(10, 0, 0) + (moved - OdGePoint3d(12, 0, 0)), OdGeTol(1e-7)));
  // A centre that did not move is kept whatever is passed.
  ASSERT_TRUE(g.service->SetPolarParams(polar, true, 6, false, M_PI / 3, 5 * M_PI / 3, base, OdGePoint3d(50, 50, 0)));
  ASSERT_TRUE(g.service->GetPolarAxisPoints(polar, axisCentre, axisBase));
  EXPECT_TRUE(axisCentre.isEqualTo(OdGePoint3d(1, 0, 0)));

  Fixture h;
  const OdDbObjectId path = h.addLine({10, 0, 0}, {40, 0, 0});
  OdDbObjectId pathPattern;
  h.service->CreatePathPattern(path, {h.line}, 1, 1, 2, 0.0, 0.0, 1.0, 10.0, 0.0, 0.0, OdGePoint3d(11, 0, 0),
                               OdGeVector3d::kZAxis, 0, true, &pathPattern);
  // The count passed is 0 because method 2 works it out from the path: 30 / 7.5 is 4 steps, which
  // makes 5 items. With 2 rows that gives the 10 items checked below.
  ASSERT_TRUE(h.service->SetPathParams(pathPattern, 2, 0, 2, false, 7.5, 3.0, OdGePoint3d(12, 0, 0)));
  int method = 0;
  bool align = true;
  double distance = 0, length = 0;
  ASSERT_TRUE(h.service->GetPathParams(pathPattern, method, count, distance, base, rows, rowSpacing, align, length));
  EXPECT_EQ(method, 2);
  EXPECT_EQ(count, 5) << "measured: 30 long in steps of 7.5";
  EXPECT_DOUBLE_EQ(distance, 7.5);
  EXPECT_EQ(rows, 2);
  EXPECT_DOUBLE_EQ(rowSpacing, 3.0);
  EXPECT_FALSE(align);
  EXPECT_DOUBLE_EQ(length, 30.0);
  EXPECT_TRUE(base.isEqualTo(OdGePoint3d(12, 0, 0)));
  EXPECT_EQ(itemsOf(pathPattern).size(), 10u);
  EXPECT_TRUE(h.service->IsPathPattern(OdDbEntityPtr(pathPattern.safeOpenObject()).get()));
  // Setters of another kind refuse.
  EXPECT_FALSE(h.service->SetRectangularParams(pathPattern, 2, 2, 1, 1, 0, OdGePoint3d::kOrigin));
  EXPECT_FALSE(h.service->SetRotateItems(pathPattern, true));
}

// Builds a plain block reference that resembles a pattern as closely as possible and checks that
// neither the queries nor a setter take it for one. The second half separates a pattern from its
// items, which are block references too.
TEST(AssocPatternService, OnlyPatternsAreTakenForPatterns)
{
  Fixture f;
  OdDbBlockTablePtr table = f.db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr named = OdDbBlockTableRecord::createObject();
  named->setName(L"PLAIN");
  const OdDbObjectId namedId = table->add(named);
  // Lets go of the block table, which was open for write, before the drawing is worked on further.
  table = nullptr;
  OdDbBlockTableRecordPtr space = f.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockReferencePtr plain = OdDbBlockReference::createObject();
  plain->setBlockTableRecord(namedId);
  // The reference has to be in the database before it can be given an extension dictionary, and
  // the setter call further down needs its object id.
  space->appendOdDbEntity(plain);
  // An xrecord of another application in the extension dictionary.
  plain->createExtensionDictionary();
  OdDbDictionaryPtr dict = plain->extensionDictionary().safeOpenObject(OdDb::kForWrite);
  OdDbXrecordPtr other = OdDbXrecord::createObject();
  OdResBufPtr rb = OdResBuf::newRb(1, OdString(L"SomethingElse"));
  other->setFromRbChain(rb.get());
  // The record sits under the VY_ASSOC_PATTERN key but its content begins with another string, so
  // finding the key is not enough to call the reference a pattern.
  dict->setAt(L"VY_ASSOC_PATTERN", other);
  OdDbXrecordPtr unrelated = OdDbXrecord::createObject();
  dict->setAt(L"OTHER", unrelated);
  EXPECT_FALSE(f.service->IsAssocPattern(plain.get()));
  EXPECT_FALSE(f.service->IsRectangularPattern(plain.get()));
  EXPECT_FALSE(f.service->IsPolarPattern(plain.get()));
  EXPECT_FALSE(f.service->IsPathPattern(plain.get()));
  EXPECT_FALSE(f.service->IsAssocPattern(OdDbEntityPtr(f.line.safeOpenObject()).get()));
  EXPECT_FALSE(f.service->IsAssocPattern(nullptr));
  EXPECT_FALSE(f.service->SetRectangularParams(plain->objectId(), 2, 2, 1, 1, 0, OdGePoint3d::kOrigin));

  const OdDbObjectId pattern = f.Rectangular(1, 2, 1.0, 1.0);
  const OdDbObjectId item = itemsOf(pattern).front();
  // The two questions exclude each other here: an item answers as an item and not as a pattern,
  // although both are block references.
  EXPECT_TRUE(f.service->IsAssocPatternItem(OdDbEntityPtr(item.safeOpenObject()).get()));
  EXPECT_FALSE(f.service->IsAssocPatternItem(plain.get()));
  EXPECT_FALSE(f.service->IsAssocPattern(OdDbEntityPtr(item.safeOpenObject()).get()));
}

// Runs each changing call in an undo record of its own and expects one undo to restore geometry,
// block count and stored parameters together. Creation is checked separately at the end, where
// undo must also bring back the source line.
TEST(AssocPatternService, UndoGivesTheDrawingBackAfterEveryCall)
{
  struct Case
  {
    const char* name;
    std::function<bool(Fixture&, OdDbObjectId)> call;
  };
  const std::vector<Case> cases = {
    {"rectangular", [](Fixture& f, OdDbObjectId id) { return f.service->SetRectangularParams(id, 3, 1, 2, 2, 0.5, OdGePoint3d(4, 4, 0)); }},
    {"levels", [](Fixture& f, OdDbObjectId id) { return f.service->SetLevelsAndRows(id, 2, 1, 3, 1, 0); }},
    {"base point", [](Fixture& f, OdDbObjectId id) { return f.service->SetBasePoint(id, OdGePoint3d(9, 9, 0)); }},
    {"replace", [](Fixture& f, OdDbObjectId id) {
       // The replacement line is added inside the undo record, so the same undo removes it along
       // with the replaced item's block.
       const OdDbObjectId other = f.addLine({0, 0, 0}, {0, 1, 0});
       return f.service->ReplaceItems(id, f.db, {other}, {itemsOf(id)[1]}, OdGePoint3d::kOrigin);
     }},
    {"explode", [](Fixture& f, OdDbObjectId id) {
       std::vector<OdDbObjectId> made;
       // ExplodePattern answers 0 for success, hence the comparison that turns it into the bool a
       // case returns. It is handed the pattern already open for write.
       return f.service->ExplodePattern(OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite)).get(), made) == 0;
     }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Fixture f;
    const OdDbObjectId id = f.Rectangular(2, 2, 5.0, 2.0);
    const auto before = shownLines(id);
    const int blocks = blockCount(f.db);
    // Opened after the pattern is made, so the undo takes back only the call under test and the 2
    // x 2 pattern remains.
    f.db->startUndoRecord();
    ASSERT_TRUE(c.call(f, id));
    f.db->undo();
    // Matters most for the explode case, where the call erased the pattern; the checks that follow
    // open it by the same id.
    ASSERT_FALSE(id.isErased());
    std::vector<OdGePoint3d> starts;
    for (const auto& l : before)
      starts.push_back(l.first);
    EXPECT_TRUE(startsAre(shownLines(id), starts));
    EXPECT_EQ(blockCount(f.db), blocks);
    int rows = 0, columns = 0;
    // The angle starts at 1 so that the 0 expected below must have been written by the getter.
    double rs = 0, cs = 0, angle = 1;
    OdGePoint3d base;
    ASSERT_TRUE(f.service->GetRectangularParams(id, rows, rs, columns, cs, angle, base));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 2);
    EXPECT_DOUBLE_EQ(angle, 0.0);
    EXPECT_TRUE(base.isEqualTo(OdGePoint3d(10, 0, 0)));
  }
  // The creation itself.
  Fixture f;
  const int blocks = blockCount(f.db);
  // This time the record is opened before the creation, so undo has to erase the pattern, drop its
  // blocks and restore the source line the service erased.
  f.db->startUndoRecord();
  const OdDbObjectId id = f.Rectangular(2, 2, 5.0, 2.0);
  ASSERT_FALSE(id.isNull());
  f.db->undo();
  EXPECT_TRUE(id.isErased());
  EXPECT_FALSE(f.line.isErased());
  EXPECT_EQ(blockCount(f.db), blocks);
}

// Follows one replaced item through a replacement, a regeneration and a reset. End points are
// checked, because the start of the replacement falls where the start of the original line would
// be.
TEST(AssocPatternService, ReplacedItemsShowTheReplacementUntilReset)
{
  Fixture f;
  const OdDbObjectId id = f.Rectangular(1, 3, 1.0, 5.0);
  const OdDbObjectId other = f.addLine({100, 0, 0}, {100, 3, 0});
  const std::vector<OdDbObjectId> items = itemsOf(id);
  // The same item twice is replaced once.
  ASSERT_TRUE(f.service->ReplaceItems(id, f.db, {other}, {items[2], items[2]}, OdGePoint3d(100, 0, 0)));
  EXPECT_FALSE(other.isErased()) << "the replacement is copied";
  // The given base point (100,0) is put on the item's own base point. Items start at x = 10, 15
  // and 20, so the upright line of length 3 shows in the third from (20,0) to (20,3), while the
  // second keeps its source line from 15 to 16.
  auto lines = shownLines(id);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[2].first.isEqualTo(OdGePoint3d(20, 0, 0)));
  EXPECT_TRUE(lines[2].second.isEqualTo(OdGePoint3d(20, 3, 0))) << "item 3 shows the upright line";
  EXPECT_TRUE(lines[1].second.isEqualTo(OdGePoint3d(16, 0, 0)));
  // A regeneration keeps the replacement at its place.
  ASSERT_TRUE(f.service->SetRectangularParams(id, 2, 3, 1.0, 5.0, 0.0, OdGePoint3d(10, 0, 0)));
  // With a second row the third item keeps its index and its replacement. The sixth, at row 2 and
  // column 3, is new and shows the source line from (20,1) to (21,1), so a replacement belongs to
  // one item and not to its column.
  lines = shownLines(id);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_TRUE(lines[2].second.isEqualTo(OdGePoint3d(20, 3, 0)));
  EXPECT_TRUE(lines[5].second.isEqualTo(OdGePoint3d(21, 1, 0)));
  const int blocks = blockCount(f.db);
  ASSERT_TRUE(f.service->ResetPattern(id));
  lines = shownLines(id);
  EXPECT_TRUE(lines[2].second.isEqualTo(OdGePoint3d(21, 0, 0)));
  EXPECT_EQ(blockCount(f.db), blocks - 1) << "the replacement's block goes";
  // Items that are not the pattern's, or no replacement, replace nothing.
  EXPECT_FALSE(f.service->ReplaceItems(id, f.db, {other}, {other}, OdGePoint3d::kOrigin));
  EXPECT_FALSE(f.service->ReplaceItems(id, f.db, {}, {itemsOf(id)[0]}, OdGePoint3d::kOrigin));
}

TEST(AssocPatternService, ExplodeLeavesPlainEntitiesAndNoBlocks)
{
  Fixture f;
  // Counted before the pattern exists, so the equal count at the end means that the pattern's
  // block and the item block have both gone.
  const int blocks = blockCount(f.db);
  const OdDbObjectId id = f.Polar(3, M_PI / 2, true);
  std::vector<OdDbObjectId> made;
  ASSERT_EQ(f.service->ExplodePattern(OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite)).get(), made), 0);
  EXPECT_TRUE(id.isErased());
  ASSERT_EQ(made.size(), 3u);
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> lines;
  for (OdDbObjectId m : made)
  {
    OdSmartPtr<OdDbLine> l = OdDbLine::cast(m.openObject().get());
    ASSERT_TRUE(l);
    // The entities must belong to model space rather than to a block, and their own coordinates
    // must already be world ones: the points compared below are read from the lines with no
    // transform applied.
    EXPECT_EQ(l->ownerId(), f.db->getModelSpaceId());
    lines.push_back({l->startPoint(), l->endPoint()});
  }
  EXPECT_TRUE(startsAre(lines, {onCircle(0), onCircle(90), onCircle(180)}));
  EXPECT_EQ(blockCount(f.db), blocks);
}

// Copies a pattern in two ways, by a deep clone and by CopyPatterns, and each time changes the
// copy and checks that the original stays. That holds only if neither the pattern block nor the
// item block is shared.
TEST(AssocPatternService, AClonedPatternChangesWithoutTheOriginal)
{
  Fixture f;
  const OdDbObjectId id = f.Rectangular(1, 2, 1.0, 5.0);
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcCopy, f.db);
  f.db->deepCloneObjects({id}, f.db->getModelSpaceId(), *mapping);
  const OdDbObjectId copy = mapping->lookup(id);
  ASSERT_FALSE(copy.isNull());
  OdDbBlockReferencePtr a = id.safeOpenObject(), b = copy.safeOpenObject();
  EXPECT_NE(a->blockTableRecord(), b->blockTableRecord());
  OdDbBlockReferencePtr itemA = itemsOf(id)[0].safeOpenObject(), itemB = itemsOf(copy)[0].safeOpenObject();
  EXPECT_NE(itemA->blockTableRecord(), itemB->blockTableRecord()) << "the item block is the copy's own";
  // Releases all four references before the setter has to change the copy and its block.
  a = b = itemA = itemB = nullptr;
  ASSERT_TRUE(f.service->SetRectangularParams(copy, 3, 3, 1.0, 1.0, 0.0, OdGePoint3d(10, 0, 0)));
  EXPECT_EQ(itemsOf(copy).size(), 9u);
  EXPECT_TRUE(startsAre(shownLines(id), {{10, 0, 0}, {15, 0, 0}}));

  // COPY's way: displaced copies with blocks of their own.
  OdDbBlockTableRecordPtr space = f.db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  // No ids of the copies are taken from this call, so the loop below finds them by going through
  // model space and leaving out the two patterns already known.
  f.service->CopyPatterns(f.db, space.get(), {id}, OdGeVector3d(0, 100, 0), false);
  space = nullptr;
  int patterns = 0;
  OdDbBlockTableRecordPtr ms = f.db->getModelSpaceId().safeOpenObject();
  for (OdDbObjectId e : ms->entityIds())
    if (e != id && e != copy && f.service->IsAssocPattern(OdDbEntityPtr(e.safeOpenObject()).get()))
    {
      ++patterns;
      EXPECT_TRUE(startsAre(shownLines(e), {{10, 100, 0}, {15, 100, 0}}));
      // Shrinks the copy to one item; the original is checked after the loop and must still show
      // two.
      ASSERT_TRUE(f.service->SetRectangularParams(e, 1, 1, 1.0, 1.0, 0.0, OdGePoint3d(10, 100, 0)));
    }
  EXPECT_EQ(patterns, 1);
  EXPECT_TRUE(startsAre(shownLines(id), {{10, 0, 0}, {15, 0, 0}}));
}

TEST(AssocPatternService, RefusesWhatItCannotMakeAndLeavesNothing)
{
  Fixture f;
  const int blocks = blockCount(f.db);
  CVyProfileStore* profile = GetVySystemServices()->GetProfileStore();
  ASSERT_TRUE(profile);
  // The setting lives in the profile store and not in the fixture's drawing, so the old value is
  // kept here and put back on the last line of the test.
  const QVariant old = profile->Value("Patterns/MaxItems");
  // With a limit of 10, the 4 x 3 grid below asks for 12 items and is refused, and 0 x 3 is
  // refused for having none.
  profile->SetValue("Patterns/MaxItems", 10);
  OdDbObjectId id = OdDbObjectId::kNull;
  // Above the limit, and counts of no items, make nothing and leave no blocks.
  EXPECT_TRUE(f.Rectangular(4, 3, 1.0, 1.0).isNull());
  EXPECT_TRUE(f.Rectangular(0, 3, 1.0, 1.0).isNull());
  f.service->CreatePathPattern(OdDbObjectId(), {f.line}, 1, 1, 3, 0, 0, 1, 1, 0, 0, OdGePoint3d::kOrigin,
                               OdGeVector3d::kZAxis, 0, true, &id);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(blockCount(f.db), blocks);
  EXPECT_FALSE(f.line.isErased());
  // A regeneration above the limit leaves the pattern as it was.
  id = f.Rectangular(2, 5, 1.0, 1.0);
  // 2 x 5 is 10 items, exactly the limit, and is still made. The changes after it ask for 2 * 2 *
  // 5 = 20 and 3 * 5 = 15 and are refused.
  ASSERT_FALSE(id.isNull());
  EXPECT_FALSE(f.service->SetLevelsAndRows(id, 2, 2, 1.0, 1.0, 0.0));
  EXPECT_FALSE(f.service->SetRectangularParams(id, 3, 5, 1.0, 1.0, 0.0, OdGePoint3d(10, 0, 0)));
  EXPECT_EQ(itemsOf(id).size(), 10u);
  int levels = 0, rows = 0;
  double ls = 0, rs = 0, fifth = 0;
  // A refused change must not leave its numbers behind either: the stored levels and rows are
  // still 1 and 2, in step with the 10 items.
  ASSERT_TRUE(f.service->GetLevelsAndRows(id, levels, ls, rows, rs, fifth));
  EXPECT_EQ(levels, 1);
  EXPECT_EQ(rows, 2);
  profile->SetValue("Patterns/MaxItems", old);
}

TEST(AssocPatternService, APathPatternOutlivesItsPath)
{
  Fixture f;
  const OdDbObjectId path = f.addLine({10, 0, 0}, {40, 0, 0});
  OdDbObjectId id;
  f.service->CreatePathPattern(path, {f.line}, 1, 1, 3, 0, 0, 1, 10, 0, 0, OdGePoint3d(11, 0, 0),
                               OdGeVector3d::kZAxis, 0, true, &id);
  ASSERT_FALSE(id.isNull());
  OdDbObjectPtr(path.safeOpenObject(OdDb::kForWrite))->erase();
  // Its items stay; a regeneration is refused and changes nothing.
  EXPECT_TRUE(startsAre(shownLines(id), {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}}));
  EXPECT_FALSE(f.service->SetPathParams(id, 0, 5, 1, true, 5.0, 0.0, OdGePoint3d(11, 0, 0)));
  EXPECT_EQ(itemsOf(id).size(), 3u);
  int method = 0, count = 0, rows = 0;
  // The length starts at -1, so the 0 expected for a pattern whose path is erased must come from
  // the getter.
  double distance = 0, rowSpacing = 0, length = -1;
  bool align = false;
  OdGePoint3d base;
  ASSERT_TRUE(f.service->GetPathParams(id, method, count, distance, base, rows, rowSpacing, align, length));
  EXPECT_EQ(count, 3);
  EXPECT_DOUBLE_EQ(length, 0.0);
  // It still writes and reads back.
  QTemporaryDir dir;
  const OdString file = dir.filePath("path.dxf");
  // The pattern is written while its path is erased, so writing and reading have to cope with a
  // path that is no longer in the drawing.
  f.db->writeFile(file);
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(file);
  EXPECT_EQ(VyOutsideReaderVerdict(file.toQString()).toStdString(), "");
}

TEST(AssocPatternService, PatternsWriteAndReadBackWithTheirParameters)
{
  Fixture f;
  const OdDbObjectId rect = f.Rectangular(2, 3, 5.0, 2.0, 0.5);
  const OdDbObjectId other = f.addLine({100, 0, 0}, {100, 3, 0});
  // Index 4 in a 2 x 3 grid is the second item of the second row. Its replacement is what the end
  // point check after reading looks for.
  ASSERT_TRUE(f.service->ReplaceItems(rect, f.db, {other}, {itemsOf(rect)[4]}, OdGePoint3d(100, 0, 0)));
  // Making the rectangular pattern erased the fixture's line, so a new one takes its place as the
  // source of the next pattern. The same is done again before the path pattern.
  f.line = f.addLine({10, 0, 0}, {11, 0, 0});
  const OdDbObjectId polar = f.Polar(5, M_PI / 4, false);
  f.line = f.addLine({10, 0, 0}, {11, 0, 0});
  const OdDbObjectId path = f.addLine({10, 0, 0}, {40, 0, 0});
  OdDbObjectId pathPattern;
  f.service->CreatePathPattern(path, {f.line}, 2, 1, 3, 4, 0, 1, 10, 0, 0, OdGePoint3d(11, 0, 0),
                               OdGeVector3d::kZAxis, 0, true, &pathPattern);
  ASSERT_FALSE(pathPattern.isNull());
  const auto rectLines = shownLines(rect), polarLines = shownLines(polar), pathLines = shownLines(pathPattern);

  QTemporaryDir dir;
  const OdString file = dir.filePath("patterns.dxf");
  f.db->writeFile(file);
  EXPECT_EQ(VyOutsideReaderVerdict(file.toQString()).toStdString(), "");
  OdDbDatabasePtr back = new OdDbDatabase();
  back->readFile(file);
  // Object ids belong to one database, but handles are written to the file, so the handle finds
  // the counterpart of an object in the drawing read back.
  auto same = [&](OdDbObjectId id) { return back->getOdDbObjectId(id.getHandle()); };
  auto starts = [](const std::vector<std::pair<OdGePoint3d, OdGePoint3d>>& lines) {
    std::vector<OdGePoint3d> s;
    for (const auto& l : lines)
      s.push_back(l.first);
    return s;
  };
  EXPECT_TRUE(startsAre(shownLines(same(rect)), starts(rectLines)));
  EXPECT_TRUE(startsAre(shownLines(same(polar)), starts(polarLines)));
  EXPECT_TRUE(startsAre(shownLines(same(pathPattern)), starts(pathLines)));
  // Start points would agree even if the replacement were lost, since it starts where the source
  // line would. The end point tells the upright line from the original.
  EXPECT_TRUE(shownLines(same(rect))[4].second.isEqualTo(rectLines[4].second, OdGeTol(1e-7)));
  int rows = 0, columns = 0, count = 0, method = 0;
  double rs = 0, cs = 0, angle = 0, between = 0, fill = 0, distance = 0, length = 0;
  bool clockwise = true, align = false;
  OdGePoint3d base, centre;
  // The service object is the one from the fixture, yet it works on objects of the drawing read
  // back, because it is given their ids.
  ASSERT_TRUE(f.service->GetRectangularParams(same(rect), rows, rs, columns, cs, angle, base));
  EXPECT_EQ(columns, 3);
  EXPECT_DOUBLE_EQ(angle, 0.5);
  ASSERT_TRUE(f.service->GetPolarParams(same(polar), clockwise, between, fill, count, base, centre));
  EXPECT_FALSE(clockwise);
  EXPECT_EQ(count, 5);
  EXPECT_DOUBLE_EQ(between, M_PI / 4);
  ASSERT_TRUE(f.service->GetPathParams(same(pathPattern), method, count, distance, base, rows, rs, align, length));
  EXPECT_DOUBLE_EQ(length, 30.0) << "the path is found again";
  EXPECT_EQ(rows, 2);
  // And it is still a pattern that changes: the replacement survives the file.
  ASSERT_TRUE(f.service->SetRectangularParams(same(rect), 2, 3, 5.0, 2.0, 0.5, base));
  ASSERT_TRUE(f.service->ResetPattern(same(rect)));
}

TEST(AssocPatternService, TheServiceIsThereOnlyWithItsModule)
{
  VyTestSession session;
  ASSERT_TRUE(CVyAssocPatternUtils::Get());
  ASSERT_TRUE(odrxDynamicLinker()->unloadModule(L"VyAssocPattern"));
  EXPECT_EQ(CVyAssocPatternUtils::Get(), nullptr);
  // Loading the module again brings the service back, so the test ends in the state it began in.
  EXPECT_FALSE(odrxDynamicLinker()->loadModule(L"VyAssocPattern").isNull());
  EXPECT_TRUE(CVyAssocPatternUtils::Get());
}

// Takes a pattern out into a new drawing with wblock and then back in beside the original,
// checking at each step that items stay in place and that the blocks belong to the right drawing
// and the right pattern.
TEST(AssocPatternService, APatternTakenIntoAnotherDrawingKeepsItsItems)
{
  Fixture f;
  const OdDbObjectId id = f.Rectangular(1, 2, 1.0, 5.0);
  OdDbDatabasePtr other = f.db->wblock({id}, OdGePoint3d::kOrigin);
  OdDbObjectId copy;
  OdDbBlockTableRecordPtr space = other->getModelSpaceId().safeOpenObject();
  // wblock gives back only the new database, so the copy is found by looking for a pattern in its
  // model space.
  for (OdDbObjectId e : space->entityIds())
    if (f.service->IsAssocPattern(OdDbEntityPtr(e.safeOpenObject()).get()))
      copy = e;
  ASSERT_FALSE(copy.isNull());
  EXPECT_TRUE(startsAre(shownLines(copy), {{10, 0, 0}, {15, 0, 0}}));
  OdDbBlockReferencePtr ref = copy.safeOpenObject();
  EXPECT_EQ(ref->blockTableRecord().database(), other.get());
  // Taken in again, next to the original, it has blocks of its own.
  OdDbIdMappingPtr mapping = OdDbIdMapping::createObject(OdDb::kDcInsert, f.db);
  // kDrcIgnore keeps a record already in the target when names clash. The returning pattern must
  // still not end up on the original's block, which the comparison of block records checks.
  other->wblockCloneObjects({copy}, f.db->getModelSpaceId(), *mapping, OdDb::kDrcIgnore);
  const OdDbObjectId back = mapping->lookup(copy);
  ASSERT_FALSE(back.isNull());
  EXPECT_TRUE(startsAre(shownLines(back), {{10, 0, 0}, {15, 0, 0}}));
  OdDbBlockReferencePtr a = id.safeOpenObject(), b = back.safeOpenObject();
  EXPECT_NE(a->blockTableRecord(), b->blockTableRecord());
  a = b = nullptr;
  // Gives the returned pattern a third column; the original must keep its two items.
  ASSERT_TRUE(f.service->SetRectangularParams(back, 1, 3, 1.0, 5.0, 0.0, OdGePoint3d(10, 0, 0)));
  EXPECT_EQ(itemsOf(id).size(), 2u);
}
