// What the export draws of entities: their colours, their linetypes' dashes and their texts.
#include "CVyDrawingBitmapDevice.h"
#include "CVyDrawingPaths.h"
#include "CVyEpsWriter.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabase.h"
#include "OdDbLayerTable.h"
#include "OdDbLine.h"
#include "OdDbLinetypeTable.h"
#include "OdDbText.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Builds a drawing in a database of its own. The object pointers the helpers return belong to that
// database, so a Drawing has to outlive the use of what it handed out.
class Drawing
{
public:
  OdDbObjectId Layer(const wchar_t* name, OdUInt16 color, bool off = false, bool frozen = false)
  {
    OdDbSymbolTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    OdCmColor c;
    c.setColorIndex(color);
    layer->setColor(c);
    layer->setIsOff(off);
    layer->setIsFrozen(frozen);
    return layers->add(layer);
  }
  // Follows the linetype convention: a positive length is a dash, a negative one a gap, and zero a
  // dot. The number of dashes is set first, since it makes the room that setDashLengthAt writes
  // into.
  OdDbObjectId Linetype(const wchar_t* name, const std::vector<double>& dashes)
  {
    OdDbSymbolTablePtr table = db->getLinetypeTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
    record->setName(name);
    record->setNumDashes(int(dashes.size()));
    for (size_t i = 0; i < dashes.size(); ++i)
      record->setDashLengthAt(int(i), dashes[i]);
    return table->add(record);
  }
  OdDbEntityPtr Add(OdDbEntityPtr entity, OdDbObjectId layer = OdDbObjectId())
  {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    entity->setDatabaseDefaults(db.get(), true);
    // Comes after setDatabaseDefaults, which gives the entity the database's current layer and
    // would overwrite an earlier choice. A null id keeps that default.
    if (!layer.isNull())
      entity->setLayer(layer);
    space->appendOdDbEntity(entity);
    return entity;
  }
  // The line is level and starts at x = 0, so the x of a point on it is the distance along it,
  // which the dash checks rely on. It is returned still writable, so that tests can change its
  // colour or linetype after the append.
  OdDbLinePtr Line(double y, OdDbObjectId layer = OdDbObjectId(), double length = 10)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, y, 0));
    line->setEndPoint(OdGePoint3d(length, y, 0));
    Add(line, layer);
    return line;
  }
  OdDbDatabasePtr db = new OdDbDatabase();
};

// The result holds bare pointers and owns nothing. The caller's smart pointers must keep the
// entities alive while the paths are built or the picture is rendered.
std::vector<const OdGiDrawable*> drawables(std::initializer_list<OdDbEntityPtr> entities)
{
  std::vector<const OdGiDrawable*> all;
  for (const OdDbEntityPtr& e : entities)
    all.push_back(e.get());
  return all;
}

// Lines are smoothed: a pixel of the colour's hue is enough.
bool hasPixel(const QImage& image, std::function<bool(const QColor&)> like)
{
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (like(QColor(image.pixel(x, y))))
        return true;
  return false;
}
} // namespace

TEST(CVyDrawingPaths, ColoursComeFromTheEntityOrItsLayerAndHiddenLayersDrawNothing)
{
  Drawing d;
  OdDbLinePtr byLayer = d.Line(0, d.Layer(L"Red", 1));
  // The entity's own colour 3 has to win over colour 5 of its layer.
  OdDbLinePtr green = d.Line(1, d.Layer(L"Blue", 5));
  green->setColorIndex(3);
  OdDbLinePtr truth = d.Line(2);
  OdCmColor rgb;
  rgb.setRGB(10, 20, 30);
  truth->setColor(rgb);
  OdDbLinePtr foreground = d.Line(3);
  foreground->setColorIndex(7);
  OdDbLinePtr off = d.Line(4, d.Layer(L"Off", 2, true));
  OdDbLinePtr frozen = d.Line(5, d.Layer(L"Frozen", 2, false, true));

  const CVyDrawingPaths paths(drawables({byLayer, green, truth, foreground, off, frozen}));
  // The paths keep the order of the entities passed in, so the indexes below match that list. The
  // ASSERT stops the test before a missing path is indexed.
  ASSERT_EQ(paths.Paths().size(), 4u) << "lines on a layer that is off or frozen are left out";
  EXPECT_EQ(paths.Paths()[0].color, QColor(255, 0, 0));
  EXPECT_EQ(paths.Paths()[1].color, QColor(0, 255, 0));
  EXPECT_EQ(paths.Paths()[2].color, QColor(10, 20, 30));
  EXPECT_FALSE(paths.Paths()[3].color.isValid()) << "colour 7 is the foreground of the target";

  CVyDrawingBitmapDevice device;
  // On black, smoothing only darkens a colour: the red line keeps green and blue at 0, and the
  // foreground shows as grey or white with three equal channels.
  device.SetBackgroundColor(Qt::black);
  QImage image;
  ASSERT_TRUE(device.RenderDrawables(drawables({byLayer, foreground}), 60, 40, image));
  EXPECT_TRUE(hasPixel(image, [](const QColor& c) { return c.red() > 100 && c.green() == 0 && c.blue() == 0; }));
  EXPECT_TRUE(hasPixel(image, [](const QColor& c) { return c.red() > 100 && c.green() == c.red() && c.blue() == c.red(); }))
    << "the foreground against a black background";
}

TEST(CVyDrawingPaths, LinetypesAreDrawnAsTheirDashesAtTheirScale)
{
  // The pattern is stretched by the drawing's scale times the entity's. A dash becomes a path of
  // two points and a dot a path of one. With a dash and a gap of 1 along 10 units the dashes are
  // 0-1, 2-3 and so on to 8-9, hence five pieces ending at x = 9. The finest pattern would need
  // five million dashes and is drawn as one line instead.
  struct Case
  {
    std::vector<double> pattern;
    double ltscale, entityScale;
    size_t pieces;
    size_t pointsEach;
    double lastX;
  } cases[] = {
    {{1.0, -1.0}, 1.0, 1.0, 5, 2, 9.0},   // 10 units: five dashes, the last gap at the end
    {{1.0, -1.0}, 2.0, 1.0, 3, 2, 10.0},  // the drawing's scale: 0-2, 4-6, 8-10
    {{1.0, -1.0}, 1.0, 2.0, 3, 2, 10.0},  // the entity's own scale
    {{0.0, -1.0}, 1.0, 1.0, 11, 1, 10.0}, // dots every unit, both ends included
    {{}, 1.0, 1.0, 1, 2, 10.0},           // continuous
    {{1e-6, -1e-6}, 1.0, 1.0, 1, 2, 10.0} // too fine to tell apart: continuous
  };
  for (const Case& c : cases)
  {
    // A new drawing for each case, as LTSCALE and the linetype called PATTERN are kept in the
    // database.
    Drawing d;
    d.db->setLTSCALE(c.ltscale);
    OdDbLinePtr line = d.Line(0);
    if (!c.pattern.empty())
      line->setLinetype(d.Linetype(L"PATTERN", c.pattern));
    line->setLinetypeScale(c.entityScale);
    const CVyDrawingPaths paths(drawables({line}));
    SCOPED_TRACE(testing::Message() << "first dash " << (c.pattern.empty() ? 0 : c.pattern[0]) << " ltscale "
                                    << c.ltscale << " entity scale " << c.entityScale);
    // Must hold before back() is used below, which is undefined on an empty list.
    ASSERT_EQ(paths.Paths().size(), c.pieces);
    for (const CVyDrawingPaths::Path& piece : paths.Paths())
      EXPECT_EQ(piece.points.size(), c.pointsEach);
    EXPECT_NEAR(paths.Paths().back().points.back().x, c.lastX, 1e-9);
  }

  // A linetype by layer is the layer's.
  Drawing d;
  const OdDbObjectId layer = d.Layer(L"Dashed", 7);
  {
    // The scope releases the layer record opened for write before the paths are built from it.
    OdDbLayerTableRecordPtr record = layer.safeOpenObject(OdDb::kForWrite);
    record->setLinetypeObjectId(d.Linetype(L"DASH", {1.0, -1.0}));
  }
  OdDbLinePtr line = d.Line(0, layer);
  line->setLinetype(d.db->getLinetypeByLayerId());
  // The same pattern and length as in the first case, so again five dashes, this time reached
  // through the layer.
  EXPECT_EQ(CVyDrawingPaths(drawables({line})).Paths().size(), 5u);
}

TEST(CVyDrawingPaths, TextsAreKeptWithTheirColourAndWrittenToEveryTarget)
{
  Drawing d;
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(0, 0, 0));
  text->setHeight(2.0);
  text->setTextString(L"A(b)");
  d.Add(text, d.Layer(L"Blue", 5));
  const CVyDrawingPaths paths(drawables({text}));
  ASSERT_EQ(paths.Texts().size(), 1u);
  EXPECT_EQ(paths.Texts()[0].text, QString("A(b)"));
  EXPECT_EQ(paths.Texts()[0].color, QColor(0, 0, 255));
  EXPECT_FALSE(paths.IsEmpty()) << "a text alone has extents";

  QImage image(200, 100, QImage::Format_RGB32);
  // A new QImage has undefined content, so it is filled before anything is painted; white also
  // lets the blue test below tell text from ground.
  image.fill(Qt::white);
  {
    // The painter ends with this scope, so that it has let go of the image before its pixels are
    // read.
    QPainter painter(&image);
    paths.Paint(painter, QSizeF(image.size()));
  }
  EXPECT_TRUE(hasPixel(image, [](const QColor& c) { return c.blue() > 128 && c.red() < 128; }))
    << "the text is painted in its colour";

  QTemporaryDir dir;
  const QString eps = dir.filePath("text.eps");
  ASSERT_TRUE(CVyEpsWriter::Write(eps, paths, QSizeF(200, 100)));
  QFile file(eps);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray content = file.readAll();
  // The layer's colour 5 is pure blue, written as components from 0 to 1.
  EXPECT_TRUE(content.contains("0 0 1 setrgbcolor")) << content.toStdString();
  // Parentheses delimit a PostScript string, so those within the text are written with a backslash
  // before them: A(b) becomes (A\(b\)).
  EXPECT_TRUE(content.contains("(A\\(b\\)) show")) << content.toStdString();
}
