// PASTE of an image file named on the clipboard: its definition in the image dictionary and
// the image placed where the user says.
#include "CVyDocument.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbRasterImage.h"
#include "OdDbRasterImageDef.h"
#include "VyOutsideReader.h"
#include "VyTestSession.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
// Runs PASTE in a test session while the clipboard names an image file, then inspects the drawing
// that results. A test writes a picture into the temporary folder, puts its path on the clipboard
// and runs the command with scripted answers for insertion point, width and rotation. It then
// reads back the placed images from model space and their definitions from the image dictionary.
// Session and folder are new for each test, while the clipboard is shared by the whole
// application.
class VyPasteImageTest : public ::testing::Test
{
protected:
  // Without this the next test could find a URL on the clipboard that points into a folder already
  // deleted with this fixture.
  void TearDown() override { QGuiApplication::clipboard()->clear(); }

  // The data is written as PNG whatever extension the name has. The name may contain a subfolder,
  // which must exist already because saving does not create it.
  QString image(const QString& name, int width, int height)
  {
    const QString path = m_dir.path() + QLatin1Char('/') + name;
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
  }

  void offer(const QString& path, const QString& text = QString())
  {
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    if (!text.isEmpty())
      data->setText(text);
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
  }

  // Keeps the order in which model space is iterated; the tests count on the image pasted first
  // being at index 0. Entities of other kinds fail the cast and are skipped.
  std::vector<OdDbRasterImagePtr> images() const
  {
    std::vector<OdDbRasterImagePtr> found;
    OdDbBlockTableRecordPtr space = session.Document()->GetDatabase()->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbRasterImagePtr picture = OdDbRasterImage::cast(it->entity()))
        found.push_back(picture);
    return found;
  }

  // Returns a null pointer while the drawing has no image dictionary, so a test that expects no
  // definition has to check the pointer before using it.
  OdDbDictionaryPtr dictionary() const
  {
    const OdDbObjectId id = OdDbRasterImageDef::imageDictionary(session.Document()->GetDatabase());
    return id.isNull() ? OdDbDictionaryPtr() : OdDbDictionaryPtr(id.safeOpenObject());
  }

  // Declared before the session and therefore destroyed after it, so the image files outlast the
  // document that refers to them.
  QTemporaryDir m_dir;
  VyTestSession session;
};

TEST_F(VyPasteImageTest, ImageIsDefinedAndPlaced)
{
  // The name has two dots and an upper-case extension, and text is offered along with the file, so
  // one paste covers the naming rule, the extension's case and the precedence of the file over the
  // text.
  offer(image(QStringLiteral("site.plan.PNG"), 40, 20), QStringLiteral("text beside the file"));
  const QString transcript = session.Run({"PASTE", "2,3", "10", "0"});
  const auto placed = images();
  ASSERT_EQ(1u, placed.size()) << qPrintable(transcript);
  OdGePoint3d origin;
  OdGeVector3d u, v;
  placed[0]->getOrientation(origin, u, v);
  EXPECT_TRUE(origin.isEqualTo({2, 3, 0}));
  EXPECT_TRUE(u.isEqualTo({10, 0, 0}));
  // The answer 10 sets the width; the height is 10 * 20 / 40 = 5.
  EXPECT_TRUE(v.isEqualTo({0, 5, 0})) << "the height follows the pixels";
  OdDbDictionaryPtr definitions = dictionary();
  ASSERT_TRUE(definitions);
  EXPECT_EQ(definitions->getAt(L"site"), placed[0]->imageDefId()) << "named up to the first dot";
  EXPECT_FALSE(transcript.contains("Specify destination")) << "a file on the clipboard is no note";

  const QString saved = m_dir.path() + QStringLiteral("/with-image.dxf");
  session.Document()->GetDatabase()->writeFile(OdString(saved));
  CVyDatabasePtr read = CVyDatabase::LoadFile(CVyString(saved));
  ASSERT_TRUE(read);
  OdDbBlockTableRecordPtr space = read->getModelSpaceId().safeOpenObject();
  // The image is the sole entity pasted into model space, so the iterator's first entity must be
  // it.
  OdDbRasterImagePtr again = OdDbRasterImage::cast(space->newIterator()->entity());
  ASSERT_TRUE(again);
  OdGeVector3d readU, readV;
  again->getOrientation(origin, readU, readV);
  EXPECT_TRUE(readU.isEqualTo(u) && readV.isEqualTo(v)) << "the image reads back as it was written";
  EXPECT_EQ(VyOutsideReaderVerdict(saved).toStdString(), "") << "an independent reader takes the file";
}

TEST_F(VyPasteImageTest, SameFileAgainUsesItsDefinition)
{
  const QString path = image(QStringLiteral("logo.png"), 8, 8);
  offer(path);
  session.Run({"PASTE", "0,0", "1", "0"});
  // The same path is offered again, so the second paste should find the definition and add just
  // another image that refers to it.
  offer(path);
  const QString transcript = session.Run({"PASTE", "5,0", "1", "0"});
  EXPECT_TRUE(transcript.contains("Image \"logo\" has already been defined.")) << qPrintable(transcript);
  EXPECT_TRUE(transcript.contains("Using existing definition."));
  const auto placed = images();
  ASSERT_EQ(2u, placed.size());
  EXPECT_EQ(placed[0]->imageDefId(), placed[1]->imageDefId());
}

TEST_F(VyPasteImageTest, SameNameOfAnotherFileLeavesTheOldImagesAlone)
{
  const QString first = image(QStringLiteral("logo.png"), 8, 8);
  offer(first);
  session.Run({"PASTE", "0,0", "1", "0"});
  QDir(m_dir.path()).mkdir(QStringLiteral("other"));
  // Same file name in another folder, so the definition name "logo" clashes although the source
  // path differs. Reusing the entry would show the wrong picture, and redirecting it would change
  // the image already placed.
  const QString second = image(QStringLiteral("other/logo.png"), 16, 8);
  offer(second);
  session.Run({"PASTE", "5,0", "1", "0"});
  const auto placed = images();
  ASSERT_EQ(2u, placed.size());
  ASSERT_NE(placed[0]->imageDefId(), placed[1]->imageDefId());
  OdDbRasterImageDefPtr old = placed[0]->imageDefId().safeOpenObject();
  EXPECT_EQ(first, old->sourceFileName().toQString()) << "the first image still shows its own file";
  OdDbRasterImageDefPtr added = placed[1]->imageDefId().safeOpenObject();
  EXPECT_EQ(second, added->sourceFileName().toQString());
  // "logo" stays with the first file, so the new definition gets the first free suffix.
  EXPECT_EQ(placed[1]->imageDefId(), dictionary()->getAt(L"logo_1"));
}

TEST_F(VyPasteImageTest, UnreadableOrUnknownFilesPasteNothing)
{
  const QString broken = m_dir.path() + QStringLiteral("/broken.png");
  QFile file(broken);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  // Closing writes the bytes to disk before the command reads them. The extension fits an image,
  // so the contents are what must make the paste fail.
  file.close();
  offer(broken);
  const QString transcript = session.Run({"PASTE"});
  EXPECT_TRUE(transcript.contains("Invalid or unsupported image file.")) << qPrintable(transcript);
  // Nothing was defined earlier in this session, so the dictionary itself may be absent, which is
  // as good as a missing entry.
  EXPECT_TRUE(!dictionary() || !dictionary()->has(L"broken")) << "no definition is left behind";

  const QString tif = m_dir.path() + QStringLiteral("/scan.tif");
  // The contents are valid PNG data, so the .tif name is what sets this file apart from the ones
  // that paste.
  QImage(4, 4, QImage::Format_RGB32).save(tif, "PNG");
  offer(tif);
  session.Run({"PASTE"});
  EXPECT_TRUE(images().empty());
}

TEST_F(VyPasteImageTest, CancelledPlacementAddsNoImage)
{
  offer(image(QStringLiteral("photo.jpg.png"), 4, 4));
  // The script ends after the command name, so the prompt for the insertion point gets no answer.
  // Just the placed images are checked, not whether a definition was added.
  session.Run({"PASTE"});
  EXPECT_TRUE(images().empty());
}
}  // namespace
