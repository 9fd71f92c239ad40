// INSERTSHAPE and CONVERTSHAPE typed at the Command prompt, on a drawing with two shape-file
// styles over tiny shape files written here.
#include "../lines/VyDrawTestUtils.h"
#include "CVySelectionSet.h"
#include "OdDbBlockReference.h"
#include "OdDbLine.h"
#include "OdDbShape.h"
#include "OdDbTextStyleTable.h"
#include "VyTestSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// A drawing with two shape styles, ready before each test body. SQUARE is in a.shp alone and TRI
// is in both files, so the tests can tell a unique name from an ambiguous one.
struct Shapes : ::testing::Test
{
  // The members are built before this body runs, so the folder and the drawing already exist here.
  // The files are written before the styles that name them, and styleB is added last, which the
  // test of the shared name TRI depends on.
  Shapes()
  {
    write("a.shp", "*1,6,SQUARE\n020,024,028,02C,0\n*2,3,TRI\n020,02C,0\n");
    write("b.shp", "*7,3,TRI\n024,028,0\n");
    styleA = addStyle(L"ShapesA", "a.shp");
    styleB = addStyle(L"ShapesB", "b.shp");
  }
  // ASSERT_TRUE returns from the function it is in, so this has to return void. A failure leaves
  // only this method and the constructor goes on. The file is closed when the local QFile goes out
  // of scope, so its text is on disk before a style refers to it.
  void write(const char* name, const char* text)
  {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  // The record goes into the text style table, and the shape-file flag is what sets it apart from
  // a font style. The file name is the full path in the temporary folder, so no search path is
  // involved.
  OdDbObjectId addStyle(const wchar_t* name, const char* file)
  {
    OdDbTextStyleTablePtr styles = db()->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdSmartPtr<OdDbTextStyleTableRecord> style = OdDbTextStyleTableRecord::createObject();
    style->setName(name);
    style->setFileName(OdString(dir.filePath(file)));
    style->setIsShapeFile(true);
    return styles->add(style);
  }
  // Uses styleA whatever the name, so name must be one of a.shp: SQUARE or TRI. The space can be
  // the model, a layout or a block definition, because all of them are block table records.
  // Rotation is in radians, unlike the degrees typed at the prompt.
  OdDbObjectId addShape(OdDbObjectId space, const wchar_t* name, const OdGePoint3d& at, double size, double rotation)
  {
    OdDbShapePtr shape = OdDbShape::createObject();
    shape->setDatabaseDefaults(db(), true);
    shape->setStyleId(styleA);
    shape->setName(name);
    shape->setPosition(at);
    shape->setSize(size);
    shape->setRotation(rotation);
    OdDbBlockTableRecordPtr owner = space.safeOpenObject(OdDb::kForWrite);
    return owner->appendOdDbEntity(shape);
  }
  // Collects the entities of class T in one block table record, in the order the iterator gives
  // them. Cast yields null for other classes, and erased entities are skipped by default, so a
  // replaced shape no longer counts.
  template <class T>
  std::vector<OdSmartPtr<T>> in(OdDbObjectId space)
  {
    std::vector<OdSmartPtr<T>> found;
    OdDbBlockTableRecordPtr owner = space.safeOpenObject();
    for (OdDbObjectIteratorPtr it = owner->newIterator(); !it->done(); it->step())
      if (OdSmartPtr<T> entity = T::cast(it->entity()))
        found.push_back(entity);
    return found;
  }
  // Gives a null id when the table has no such name, which is how the tests see that a block was
  // never made or was undone.
  OdDbObjectId blockNamed(const wchar_t* name)
  {
    OdDbBlockTablePtr blocks = db()->getBlockTableId().safeOpenObject();
    return blocks->getAt(name);
  }
  OdDbObjectId newBlock(const wchar_t* name)
  {
    OdDbBlockTablePtr blocks = db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    return blocks->add(block);
  }
  OdDbDatabase* db() { return session.Document()->GetDatabase(); }
  OdDbObjectId model() { return db()->getModelSpaceId(); }
  // Stands in for picking before the command starts. The ids go into the document's current
  // selection, so a test that preselects twice clears it in between.
  void preselect(std::vector<OdDbObjectId> ids) { session.Document()->GetCurrentSelection()->AddIds(ids); }

  // Declared before the session and so destroyed after it: the shape files outlast the drawing
  // that refers to them.
  QTemporaryDir dir;
  VyTestSession session;
  OdDbObjectId styleA, styleB;
};

TEST_F(Shapes, InsertShapeByNameWithPositionHeightAndRotation)
{
  // No prompt asks for thickness, so the 0.5 expected on the shape below can come only from this
  // drawing setting.
  db()->setTHICKNESS(0.5);
  // The answers are name, position, height, height again and rotation. The 0 is refused and the
  // height asked once more, so 2 becomes the size and 30 degrees becomes pi/6 radians. The
  // lower-case name still finds SQUARE.
  const QString transcript = session.Run({"INSERTSHAPE", "square", "1,2", "0", "2", "30"});
  EXPECT_TRUE(transcript.contains("Value must be positive and nonzero.")) << "height 0: " << qPrintable(transcript);
  const auto shapes = entitiesIn<OdDbShape>(session.Document());
  ASSERT_EQ(1u, shapes.size()) << qPrintable(transcript);
  EXPECT_EQ(QString("SQUARE"), CVyString(shapes[0]->name()).toQString()) << "the file's spelling";
  EXPECT_EQ(styleA, shapes[0]->styleId());
  EXPECT_TRUE(samePoint(OdGePoint3d(1, 2, 0), shapes[0]->position()));
  EXPECT_DOUBLE_EQ(2.0, shapes[0]->size());
  EXPECT_NEAR(kPi / 6, shapes[0]->rotation(), 1e-12);
  EXPECT_DOUBLE_EQ(0.5, shapes[0]->thickness());
}

TEST_F(Shapes, ANameOfTwoFilesTakesTheLaterStyleAndEnterTakesTheDefaults)
{
  // Both files define TRI and styleB was added second, so it wins. The two empty answers accept
  // height 1 and rotation 0.
  session.Run({"INSERTSHAPE", "TRI", "0,0", "", ""});
  const auto shapes = entitiesIn<OdDbShape>(session.Document());
  ASSERT_EQ(1u, shapes.size());
  EXPECT_EQ(styleB, shapes[0]->styleId());
  EXPECT_DOUBLE_EQ(1.0, shapes[0]->size());
  EXPECT_DOUBLE_EQ(0.0, shapes[0]->rotation());
}

TEST_F(Shapes, AMissingNameIsSaidAndAskedAgain)
{
  const QString transcript = session.Run({"INSERTSHAPE", "Nope", "*Cancel*"});
  EXPECT_TRUE(transcript.contains("Shape Nope not found.")) << qPrintable(transcript);
  // One prompt comes from the start and one follows the refusal; the cancel then answers the
  // second.
  EXPECT_EQ(2, transcript.count("Specify name")) << qPrintable(transcript);
  EXPECT_TRUE(entitiesIn<OdDbShape>(session.Document()).empty());
}

TEST_F(Shapes, ListingByPattern)
{
  // An empty pattern lists everything, with a heading for each of the two styles, and TRI is
  // counted once per file.
  const QString all = session.Run({"INSERTSHAPE", "?", ""});
  EXPECT_EQ(2, all.count("Available shapes:")) << qPrintable(all);
  EXPECT_TRUE(all.contains("a.shp")) << qPrintable(all);
  EXPECT_EQ(2, all.count("TRI")) << qPrintable(all);
  // The pattern ignores case. It matches SQUARE in a.shp and nothing in b.shp, so one heading and
  // one refusal are expected.
  const QString some = session.Run({"INSERTSHAPE", "?", "sq*"});
  EXPECT_EQ(1, some.count("Available shapes:")) << qPrintable(some);
  EXPECT_TRUE(some.contains("SQUARE"));
  EXPECT_EQ(1, some.count("No matching shapes found")) << "once for b.shp: " << qPrintable(some);
  EXPECT_TRUE(entitiesIn<OdDbShape>(session.Document()).empty());
}

TEST_F(Shapes, ConvertShapeReplacesEveryShapeOfTheNameInTheLayouts)
{
  const OdDbObjectId first = addShape(model(), L"SQUARE", OdGePoint3d(10, 0, 0), 2, 0);
  addShape(model(), L"SQUARE", OdGePoint3d(20, 0, 0), 5, 0.5);
  addShape(db()->getPaperSpaceId(), L"SQUARE", OdGePoint3d(30, 0, 0), 5, 1.0);
  const OdDbObjectId holder = newBlock(L"HOLDER");
  addShape(holder, L"SQUARE", OdGePoint3d(0, 0, 0), 3, 0);
  // Selected together with a SQUARE, this makes the selection ambiguous, so the command can't
  // settle on a shape name by itself.
  const OdDbObjectId other = addShape(model(), L"TRI", OdGePoint3d(40, 0, 0), 1, 0);
  preselect({first, other});
  const QString transcript = session.Run({"CONVERTSHAPE", ""});
  EXPECT_TRUE(transcript.contains("Specify shape")) << "two names: the shape is asked " << qPrintable(transcript);
  session.Document()->GetCurrentSelection()->Clear();

  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 1, 0));
  addEntity(session.Document(), line);
  // A line is no shape, so it is dropped from the selection. One shape name remains, nothing has
  // to be asked about it, and Enter takes that name for the block.
  preselect({line->objectId(), first});
  const QString converted = session.Run({"CONVERTSHAPE", ""});
  EXPECT_FALSE(converted.contains("Specify shape")) << qPrintable(converted);
  EXPECT_FALSE(session.Document()->GetCurrentSelection()->Contains(line->objectId()));
  // Three shapes are replaced, but the message comes once for the whole command.
  EXPECT_EQ(1, converted.count("Shape converted to block \"SQUARE\"")) << qPrintable(converted);
  const OdDbObjectId blockId = blockNamed(L"SQUARE");
  ASSERT_FALSE(blockId.isNull());
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
  EXPECT_EQ(QString("Created from shape \"SQUARE\" "), CVyString(block->comments()).toQString());
  // The base point is the position of the selected shape. The definition is drawn at size 1, so
  // each reference can carry its own shape's size as its scale.
  EXPECT_TRUE(samePoint(OdGePoint3d(10, 0, 0), block->origin()));
  EXPECT_EQ(4u, in<OdDbLine>(blockId).size()) << "the square at size 1";

  // The layout's references are appended after those of the model, which fixes the order of the
  // expected values: 2 and 5 from the model, then 5 at rotation 1.0 from the layout.
  std::vector<OdSmartPtr<OdDbBlockReference>> references = in<OdDbBlockReference>(model());
  const auto paper = in<OdDbBlockReference>(db()->getPaperSpaceId());
  references.insert(references.end(), paper.begin(), paper.end());
  ASSERT_EQ(3u, references.size());
  const double scales[] = {2, 5, 5}, rotations[] = {0, 0.5, 1.0};
  for (int i = 0; i < 3; ++i)
  {
    EXPECT_NEAR(scales[i], references[i]->scaleFactors().sx, 1e-12) << i;
    EXPECT_NEAR(rotations[i], references[i]->rotation(), 1e-12) << i;
  }
  EXPECT_EQ(1u, paper.size()) << "the layout's shape is replaced in its layout";
  const auto left = entitiesIn<OdDbShape>(session.Document());
  ASSERT_EQ(1u, left.size());
  EXPECT_EQ(QString("TRI"), CVyString(left[0]->name()).toQString());
  EXPECT_TRUE(in<OdDbShape>(db()->getPaperSpaceId()).empty());
  EXPECT_EQ(1u, in<OdDbShape>(holder).size()) << "shapes inside blocks stay";

  session.Run({"U"});
  // The model has its two SQUARE shapes and the TRI again. One undo step covers the shapes, the
  // references and the new block definition.
  EXPECT_EQ(3u, entitiesIn<OdDbShape>(session.Document()).size()) << "undo brings the shapes back";
  EXPECT_EQ(1u, in<OdDbShape>(db()->getPaperSpaceId()).size());
  EXPECT_TRUE(in<OdDbBlockReference>(model()).empty());
  EXPECT_TRUE(blockNamed(L"SQUARE").isNull());
}

TEST_F(Shapes, OverwritingAnExistingDefinitionKeepsItsId)
{
  const OdDbObjectId old = newBlock(L"MARK");
  {
    OdDbBlockTableRecordPtr block = old.safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(9, 9, 0));
    block->appendOdDbEntity(line);
    OdDbBlockTableRecordPtr space = model().safeOpenObject(OdDb::kForWrite);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setDatabaseDefaults(db(), true);
    reference->setBlockTableRecord(old);
    space->appendOdDbEntity(reference);
  }
  const OdDbObjectId shape = addShape(model(), L"SQUARE", OdGePoint3d(0, 0, 0), 1, 0);
  preselect({shape});
  // Each MARK raises the overwrite question. N and Enter both mean no and lead back to the name
  // prompt, and Y at the third question goes through.
  const QString transcript = session.Run({"CONVERTSHAPE", "MARK", "N", "MARK", "", "MARK", "Y"});
  EXPECT_EQ(3, transcript.count("Do you want to overwrite the existing \"MARK\" block definition?"))
    << qPrintable(transcript);
  // The definition is refilled in place, so the reference made above still points to it and the
  // new one brings the count to 2.
  EXPECT_EQ(old, blockNamed(L"MARK"));
  OdDbBlockTableRecordPtr block = old.safeOpenObject();
  EXPECT_TRUE(CVyString(block->comments()).isEmpty());
  EXPECT_EQ(4u, in<OdDbLine>(old).size()) << "the old line gone, the square in";
  EXPECT_EQ(2u, in<OdDbBlockReference>(model()).size());
}

TEST_F(Shapes, RefusedBlockNamesAreAskedAgain)
{
  const OdDbObjectId shape = addShape(model(), L"SQUARE", OdGePoint3d(0, 0, 0), 1, 0);
  preselect({shape});
  // A layout's own block, a name starting with an asterisk and one with a vertical bar are each
  // refused, and the fourth answer is accepted. A refusal does not end the command.
  const QString transcript = session.Run({"CONVERTSHAPE", "*Model_Space", "*U3", "site|block", "Good"});
  EXPECT_EQ(3, transcript.count("Invalid block name.")) << qPrintable(transcript);
  EXPECT_FALSE(blockNamed(L"Good").isNull());
  EXPECT_EQ(1u, in<OdDbBlockReference>(model()).size());
}

TEST_F(Shapes, AShapeWhoseReferenceFailsStays)
{
  const OdDbObjectId shape = addShape(model(), L"SQUARE", OdGePoint3d(0, 0, 0), 1, 0);
  // The position is the same as that of the ordinary shape, so only the huge size sets the two
  // apart.
  addShape(model(), L"SQUARE", OdGePoint3d(0, 0, 0), 1e308, 0);
  preselect({shape});
  const QString transcript = session.Run({"CONVERTSHAPE", "Huge"});
  // The ordinary shape is still replaced, but the success message is left out because the other
  // one could not be. The failed shape must stay, or its geometry would be lost without a
  // reference in its place.
  EXPECT_FALSE(transcript.contains("Shape converted")) << qPrintable(transcript);
  const auto left = entitiesIn<OdDbShape>(session.Document());
  ASSERT_EQ(1u, left.size());
  EXPECT_DOUBLE_EQ(1e308, left[0]->size());
  EXPECT_EQ(1u, in<OdDbBlockReference>(model()).size());
}
} // namespace
