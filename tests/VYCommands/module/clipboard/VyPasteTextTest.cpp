// Clipboard text as note contents, and the copy of the clipboard's data the paste commands read.
#include "VyClipboardSnapshot.h"
#include "VyPasteText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace
{
// Builds clipboard data by hand and checks the note text made from it: escaping, the note format
// taken ahead of plain text, empty results and the cut to the length limit. These cases pass their
// data straight to VyPasteText and leave the shared clipboard alone. The snapshot case does go
// through the application's clipboard, to show that the copy is independent of it.
std::unique_ptr<QMimeData> textData(const QString& text)
{
  std::unique_ptr<QMimeData> data(new QMimeData);
  data->setText(text);
  return data;
}

TEST(VyPasteTextTest, PlainTextBecomesNoteMarkup)
{
  struct Case
  {
    const char* text;
    const char* contents;
  };
  // A line feed becomes one \P, with or without a carriage return before it; backslashes and
  // braces get a backslash in front. A typed \P therefore stays visible text.
  const Case cases[] = {
    {"a\nb", "a\\Pb"},
    {"a\r\nb\r\n", "a\\Pb\\P"},
    {"C:\\temp\\P", "C:\\\\temp\\\\P"},
    {"{x}", "\\{x\\}"},
    {"\\P is a break", "\\\\P is a break"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QString::fromLatin1(c.contents), VyPasteText::NoteContents(textData(QString::fromLatin1(c.text)).get()))
      << c.text;
}

TEST(VyPasteTextTest, NoteFormatWinsAndEndsAtNul)
{
  std::unique_ptr<QMimeData> data = textData(QStringLiteral("plain"));
  // The explicit length 16 keeps the NUL and the four letters behind it in the array; without it
  // the array would already end at the NUL.
  data->setData(QLatin1String(VyPasteText::kNoteFormat), QByteArray("\\fArial;x\nb\0rest", 16));
  EXPECT_EQ(QStringLiteral("\\fArial;x\\Pb"), VyPasteText::NoteContents(data.get()))
    << "a note's own contents are markup already";
}

TEST(VyPasteTextTest, NoTextGivesNothing)
{
  QMimeData empty;
  EXPECT_TRUE(VyPasteText::NoteContents(&empty).isEmpty());
  EXPECT_TRUE(VyPasteText::NoteContents(nullptr).isEmpty());
}

TEST(VyPasteTextTest, CutToTheLimitWithoutALoneBackslash)
{
  QString exact(VyPasteText::kNoteLimit, QLatin1Char('a'));
  EXPECT_FALSE(VyPasteText::Truncate(exact));
  EXPECT_EQ(VyPasteText::kNoteLimit, exact.size());

  // 31995 letters and 10 line feeds: the break that straddles the limit goes whole.
  QString text(31985, QLatin1Char('a'));
  text += QString(10, QLatin1Char('\n'));
  QString contents = VyPasteText::EscapeText(text);
  // Each line feed becomes two characters: 31985 + 20 = 32005. Seven pairs end at 31985 + 14 =
  // 31999.
  ASSERT_EQ(32005, contents.size());
  EXPECT_TRUE(VyPasteText::Truncate(contents));
  EXPECT_EQ(31999, contents.size()) << "seven whole breaks fit, the eighth would be split";
  EXPECT_TRUE(contents.endsWith(QStringLiteral("\\P")));

  QString braces = QString(31999, QLatin1Char('a')) + QStringLiteral("\\{");
  EXPECT_TRUE(VyPasteText::Truncate(braces));
  EXPECT_EQ(31999, braces.size());
  EXPECT_FALSE(braces.endsWith(QLatin1Char('\\')));
}

TEST(VyPasteTextTest, SnapshotOutlivesTheClipboardsData)
{
  // The clipboard takes ownership in setMimeData, so this pointer must not be used after the next
  // change.
  auto* data = new QMimeData;
  data->setText(QStringLiteral("kept"));
  data->setHtml(QStringLiteral("<b>kept</b>"));
  data->setData(QStringLiteral("AutoCad.r18"), QByteArray("record"));
  QGuiApplication::clipboard()->setMimeData(data);
  std::unique_ptr<QMimeData> snapshot = VyClipboardSnapshot::Take();
  QGuiApplication::clipboard()->setText(QStringLiteral("changed"));  // deletes `data`
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(QStringLiteral("kept"), snapshot->text());
  EXPECT_TRUE(snapshot->html().contains(QStringLiteral("kept")));
  EXPECT_EQ(QByteArray("record"), snapshot->data(QStringLiteral("AutoCad.r18")));
  QGuiApplication::clipboard()->clear();
}
}  // namespace
