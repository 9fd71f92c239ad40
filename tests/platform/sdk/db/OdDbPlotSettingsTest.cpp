// The plot settings of layouts: read and set as fields, written back as the file gave them.
#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbLayout.h"
#include "OdDbPlotSettingsValidator.h"
#include "OdError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace
{
// Group codes with their text, in file order and with repeats kept, because the order of the items
// is part of what is compared.
typedef std::vector<std::pair<int, QString>> Items;

// The plot-settings items of every LAYOUT object of a DXF text, by the layout's name: read
// from the text itself, not through the library.
std::map<QString, Items> plotItemsOf(const QString& path)
{
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  std::map<QString, Items> layouts;
  bool inLayout = false, inPlot = false, inLayoutPart = false;
  Items items;
  // A DXF text is pairs of lines, a group code and then its value. Stopping at i + 1 leaves out
  // the odd last piece that splitting after the final line break produces.
  for (int i = 0; i + 1 < lines.size(); i += 2)
  {
    const int code = lines[i].trimmed().toInt();
    const QString value = lines[i + 1].trimmed();
    if (code == 0)
    {
      // Code 0 starts a new object, so nothing gathered for the one before may carry over.
      inLayout = value == QLatin1String("LAYOUT");
      inPlot = inLayoutPart = false;
      items.clear();
      continue;
    }
    if (!inLayout)
      continue;
    // A marker ends one part and starts another. The same codes mean different things in different
    // parts: code 1 occurs in the plot part too, but only the one after AcDbLayout is the layout's
    // name. That name comes after the plot items, so they wait in items until it is known.
    if (code == 100)
    {
      inPlot = value == QLatin1String("AcDbPlotSettings");
      inLayoutPart = value == QLatin1String("AcDbLayout");
      continue;
    }
    if (inPlot)
      items.emplace_back(code, value);
    else if (inLayoutPart && code == 1)
      layouts[value] = items;
  }
  return layouts;
}

// Numbers compared as numbers: the writer may spell them otherwise.
bool sameItems(const Items& a, const Items& b)
{
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
  {
    if (a[i].first != b[i].first)
      return false;
    bool numberA = false, numberB = false;
    const double x = a[i].second.toDouble(&numberA), y = b[i].second.toDouble(&numberB);
    // If both texts are numbers their values decide, so "0" equals "0.0". Otherwise the texts must
    // be identical, and a number never equals a text that is not one.
    if (numberA && numberB ? x != y : a[i].second != b[i].second)
      return false;
  }
  return true;
}

// Gives the first item with the code, or a null string if there is none. To the callers that reads
// as an empty name or, through toInt, as 0.
QString valueOf(const Items& items, int code)
{
  for (const auto& item : items)
    if (item.first == code)
      return item.second;
  return QString();
}

// Opens the layout for write. A drawing without a layout dictionary gives a null pointer, which
// the caller has to test.
OdDbLayoutPtr layoutNamed(OdDbDatabase* db, const QString& name)
{
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId().openObject().get());
  return layouts ? OdDbLayout::cast(layouts->getAt(OdString(name)).openObject(OdDb::kForWrite).get()) : OdDbLayoutPtr();
}

// The codes of the plot part as the layout writes it.
std::vector<int> plotCodesOf(const OdDbLayout* layout)
{
  OdDbTagBuffer buffer;
  OdDbMemoryFiler out(buffer, nullptr, OdDbDxfFiler::kCopyFiler);
  layout->dxfOutFields(&out);
  std::vector<int> codes;
  bool inPlot = false;
  for (const OdDbTagBuffer::Tag& t : buffer.tags)
  {
    // The first marker switches collecting on and the next one switches it off. Later markers
    // cannot switch it on again, since codes is no longer empty. Thus 100, 1, 2, 100, 1, 70 gives
    // 1 and 2. This relies on the plot part being written first and having at least one item.
    if (t.code == 100)
      inPlot = !inPlot && codes.empty();
    else if (inPlot)
      codes.push_back(t.code);
  }
  return codes;
}

// A layout whose file gave only some of the plot items.
OdDbLayoutPtr sparseLayout()
{
  // The fields are first written into the buffer and then read from it through the same filer, so
  // a layout can be made without a file. The codes 44, 45, 72 and 75 are left out of the plot
  // part, for the tests to see them added.
  OdDbTagBuffer buffer;
  OdDbMemoryFiler in(buffer, nullptr, OdDbDxfFiler::kCopyFiler);
  in.wrSubclassMarker(L"AcDbPlotSettings");
  in.wrString(1, L"");
  in.wrString(2, L"Plotter.pc3");
  in.wrString(4, L"Letter");
  in.wrInt(70, 0);
  in.wrInt(73, 1);
  in.wrInt(74, 5);
  in.wrInt(76, 0);
  in.wrSubclassMarker(L"AcDbLayout");
  in.wrString(1, L"Sheet");
  in.wrInt(70, 1);
  in.wrInt(71, 1);
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  layout->dxfInFields(&in);
  return layout;
}
} // namespace

TEST(PlotSettings, EveryTestDrawingsLayoutsAreReadAsTheirFileSaysAndWrittenBackExactly)
{
  const QDir data(QStringLiteral(VY_SHARED_DIR) + "/testdata/dxf");
  // Without the shared drawings the test is skipped, not failed.
  if (!data.exists())
    GTEST_SKIP() << "the shared test drawings are not here (VY_SHARED_DIR)";
  QTemporaryDir dir;
  int compared = 0;
  for (const QString& name : data.entryList({"*.dxf"}, QDir::Files, QDir::Name))
  {
    SCOPED_TRACE(name.toStdString());
    const std::map<QString, Items> before = plotItemsOf(data.filePath(name));
    if (before.empty())
      continue;
    OdDbDatabasePtr db = new OdDbDatabase();
    try
    {
      db->readFile(OdString(data.filePath(name)));
    }
    catch (const OdError&)
    {
      // A drawing the reader refuses is passed over here. The count at the end keeps the test from
      // succeeding when too many are.
      continue;
    }
    for (const auto& layout : before)
    {
      OdDbLayoutPtr read = layoutNamed(db, layout.first);
      if (!read)
        continue; // a broken file's layout that the reader repaired away
      // An item the file lacks comes back from valueOf as a null string, which equals an empty
      // name, so files without the code are checked as well.
      EXPECT_EQ(read->getCanonicalMediaName().toQString(), valueOf(layout.second, 4)) << layout.first.toStdString();
      EXPECT_EQ(read->getPlotCfgName().toQString(), valueOf(layout.second, 2));
      EXPECT_EQ(int(read->plotRotation()), valueOf(layout.second, 73).toInt());
      EXPECT_EQ(int(read->plotType()), valueOf(layout.second, 74).toInt());
    }
    const QString saved = dir.filePath(name);
    db->writeFile(OdString(saved));
    // The saved file is read as text again, like the original, so an error that reading and
    // writing have in common cannot hide.
    const std::map<QString, Items> after = plotItemsOf(saved);
    for (const auto& layout : before)
      if (after.count(layout.first))
      {
        EXPECT_TRUE(sameItems(layout.second, after.at(layout.first))) << layout.first.toStdString();
        ++compared;
      }
  }
  // Drawings and layouts may be passed over in several places above, so this makes sure that
  // enough of them were really compared.
  EXPECT_GT(compared, 20);
}

TEST(PlotSettings, TheValidatorSetsFieldsInPlaceAndAddsMissingOnesWhereTheyBelong)
{
  OdDbLayoutPtr layout = sparseLayout();
  EXPECT_EQ(layout->getCanonicalMediaName(), OdString(L"Letter"));
  EXPECT_EQ(layout->plotRotation(), OdDbPlotSettings::k90degrees);
  EXPECT_FALSE(layout->plotCentered());
  OdDbPlotSettingsValidator validator;
  const std::vector<int> before = plotCodesOf(layout.get());
  EXPECT_EQ(validator.setPlotRotation(layout.get(), OdDbPlotSettings::k0degrees), eOk);
  EXPECT_EQ(validator.setPlotCentered(layout.get(), true), eOk);
  EXPECT_EQ(plotCodesOf(layout.get()), before) << "fields the file has are set where they stand";

  EXPECT_EQ(validator.setPlotCfgName(layout.get(), OdString(L"PDF"), OdString(L"ANSI_B_(11.00_x_17.00_Inches)")), eOk);
  EXPECT_EQ(validator.setStdScaleType(layout.get(), OdDbPlotSettings::kScaleToFit), eOk);
  // The paper size adds 44 and 45, its units 72 and the standard scale 75. Each lands at its place
  // in the order of codes and not at the end.
  EXPECT_EQ(plotCodesOf(layout.get()), (std::vector<int>{1, 2, 4, 44, 45, 70, 72, 73, 74, 75, 76}));
  double width = 0, height = 0;
  layout->getPlotPaperSize(width, height);
  // The size is taken from the paper's name, 11.00 by 17.00 inches, and is held in millimetres,
  // 279.4 by 431.8, even though the paper units are inches.
  EXPECT_DOUBLE_EQ(width, 11 * 25.4);
  EXPECT_DOUBLE_EQ(height, 17 * 25.4);
  EXPECT_EQ(layout->plotPaperUnits(), OdDbPlotSettings::kInches);
  EXPECT_EQ(layout->getPlotCfgName(), OdString(L"PDF"));
  EXPECT_TRUE(layout->plotCentered());
  EXPECT_TRUE(layout->useStandardScale());
  EXPECT_EQ(layout->getStdScaleType(), int(OdDbPlotSettings::kScaleToFit));
  EXPECT_EQ(layout->getLayoutName(), OdString(L"Sheet")) << "the layout's own part is not touched";
}

TEST(PlotSettings, ValuesOutOfRangeAreRefusedAndChangeNothing)
{
  OdDbLayoutPtr layout = sparseLayout();
  OdDbLayoutPtr kept = OdDbLayout::createObject();
  // A copy made before the refused calls, to compare all plot settings at once afterwards.
  kept->copyFrom(layout.get());
  OdDbPlotSettingsValidator validator;
  // The casts make values the enumerations do not name. The calls after it try an unknown scale, a
  // window corner that is not a number, an empty paper name and a null layout, and all are
  // answered with a code, not an exception.
  EXPECT_EQ(validator.setPlotRotation(layout.get(), OdDbPlotSettings::PlotRotation(4)), eInvalidInput);
  EXPECT_EQ(validator.setPlotType(layout.get(), OdDbPlotSettings::PlotType(-1)), eInvalidInput);
  EXPECT_EQ(validator.setStdScaleType(layout.get(), 99), eInvalidInput);
  EXPECT_EQ(validator.setPlotWindowArea(layout.get(), 0, 0, std::nan(""), 1), eInvalidInput);
  EXPECT_EQ(validator.setCanonicalMediaName(layout.get(), OdString()), eInvalidInput);
  EXPECT_EQ(validator.setPlotCfgName(nullptr, OdString(L"PDF"), OdString()), eInvalidInput);
  EXPECT_TRUE(layout->hasSamePlotSettings(kept.get()));

  // A paper whose name says no size keeps the size it had.
  EXPECT_EQ(validator.setCanonicalMediaName(layout.get(), OdString(L"Tabloid")), eOk);
  // The name is replaced where it stands and no size items appear, so the codes match the copy
  // while the settings as a whole do not.
  EXPECT_EQ(plotCodesOf(layout.get()), plotCodesOf(kept.get()));
  EXPECT_FALSE(layout->hasSamePlotSettings(kept.get()));
  layout->copyPlotSettingsFrom(kept.get());
  EXPECT_TRUE(layout->hasSamePlotSettings(kept.get()));
}
