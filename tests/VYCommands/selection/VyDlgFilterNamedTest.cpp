/*
 * Checks selection filters from their text file through the dialog's rows to the command that
 * applies them. Named sets up a temporary folder for the filter file and collects message texts;
 * Picked, Command and Transfer build on it for rows from an entity, for the typed command, and for
 * export and import. Trees are flattened to one string by rows(), so a whole filter is compared at
 * once. Dialogs opened by a command need their answer registered before the command is typed,
 * because the command runs them itself.
 */
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyMessageBox.h"
#include "CVyNodeAllocator.h"
#include "CVyProfileStore.h"
#include "CVyQtComboBox.h"
#include "CVyQtDialogButtonBox.h"
#include "CVyDocumentManager.h"
#include "OdDbCircle.h"
#include "OdDbMText.h"
#include "OdDbPolyline.h"
#include "OdGePoint2d.h"
#include "VyDialogAnswer.h"
#include "VyDlgExportImportFilter.h"
#include "VyDlgFilter.h"
#include "VyDlgFilterSelectedFiler.h"
#include "VyDlgFilterTreeWidget.h"
#include "VyDlgFilterUi.h"
#include "VySelectionTestUtils.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace VySelectionTest;
using F = CVyDlgFilter;

// Named filters and their file, rows from a picked entity, and the SELECTIONFILTER command.
namespace
{
// The file is opened without text mode, so line ends arrive as they are stored; the byte-for-byte
// comparisons depend on that.
QString readAll(const QString& path)
{
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

// Opening for writing alone truncates, so a second call replaces the earlier content instead of
// adding to it.
void writeAll(const QString& path, const QByteArray& text)
{
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(text);
}

// Writes a row as its name, then its value in square brackets if it has one, then its children in
// braces. An AND row with a Layer child of value Doors becomes AND{Layer[Doors]}.
QString rows(QTreeWidgetItem* row)
{
  QString s = row->text(0);
  if (!row->text(1).isEmpty())
    s += '[' + row->text(1) + ']';
  QStringList children;
  for (int i = 0; i < row->childCount(); ++i)
    children << rows(row->child(i));
  return children.isEmpty() ? s : s + '{' + children.join(' ') + '}';
}

// Top-level rows are joined by blanks; a tree without rows gives an empty string, which the tests
// read as "no filter".
QString rows(QTreeWidget* tree)
{
  QStringList top;
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    top << rows(tree->topLevelItem(i));
  return top.join(' ');
}

// The profile's alias file lies in a folder of the test's own; messages are kept.
struct Named : Session
{
  // The old alias location is read in the initializer list, before the body overwrites it. The
  // temporary folder is declared ahead of the other members, so its path is ready here.
  Named()
    : oldAlias(profile()->AliasFileLocation()), context(doc()->BindUserIO(&session.CommandLine()), doc())
  {
    profile()->SetAliasFileLocation(dir.path() + QStringLiteral("/aliases.txt"));
    // Each message box is answered with 1 without being shown. The lambda holds a pointer to this
    // fixture, so it has to be removed before the fixture goes.
    CVyMessageBox::SetStandIn([this](const QString& text, const QString&, int) {
      messages << text;
      return 1;
    });
  }
  ~Named()
  {
    CVyMessageBox::SetStandIn(nullptr);
    profile()->SetAliasFileLocation(oldAlias);
  }
  static CVyProfileStore* profile() { return app()->Profile(); }
  // The filter file lies beside the alias file, so moving the alias location moves the filters
  // too.
  QString file() const { return dir.path() + QStringLiteral("/named_filters.flt"); }
  NodeAllocator* nodes() const { return doc()->GetNodeAllocator(); }
  // The path must be set before the load that reads from it, and "*unnamed" is made current last,
  // with no nodes. The dialog keeps the address of the fixture's context, so it must be destroyed
  // before the fixture; a local declared after the fixture does that.
  std::unique_ptr<F> dialog()
  {
    std::unique_ptr<F> d(new F(&context, OdSmartPtr<CVyDatabase>(doc()->GetDatabase()), nullptr));
    d->setNamedFiltersPath(F::namedFilterFile());
    d->loadNamedFilters();
    d->setNamedFilter(CVyString(L"*unnamed"), nullptr);
    return d;
  }

  QTemporaryDir dir;
  QString oldAlias;
  CVyCommandContext context;
  QStringList messages;
};

// Each record is a header line followed by one line per node. An operator node comes before the
// value it compares, as in ">" ahead of 5. The long row of decimals matters, since the saved text
// is compared byte for byte.
const char* const kExample = ":filtername|Walls\n"
                             "(-4 . \"<OR\")\n"
                             "(8 . \"0\")\n"
                             "(-4 . \"=\")\n"
                             "(62 . 1)\n"
                             "(-4 . \"OR>\")\n"
                             ":filtername|Big circles\n"
                             "(-4 . \"<AND\")\n"
                             "(0 . \"CIRCLE\")\n"
                             "(-4 . \">\")\n"
                             "(40 . 5.000000000000000000)\n"
                             "(-4 . \"AND>\")\n";
} // namespace

TEST(VyNamedFilters, TheExampleFileReadsAndWritesBackByteForByte)
{
  Named s;
  writeAll(s.file(), kExample);
  const auto records = F::readFilterFile(CVyString(s.file()), s.nodes());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].first.toQString(), QStringLiteral("Big circles"));
  const QString copy = s.dir.path() + QStringLiteral("/copy.flt");
  // saveFilter appends: the first call creates the copy and the second adds to it, so the record
  // order is kept.
  for (const auto& r : records)
    ASSERT_TRUE(F::saveFilter(r.first, r.second, CVyString(copy)));
  EXPECT_EQ(readAll(copy), QString::fromLatin1(kExample));
}

TEST(VyNamedFilters, RoundTripsAndLinesFromOutside)
{
  Named s;
  // The expected text is what a save writes after the read, so it differs from the input where
  // reading normalizes: CR LF becomes LF, the node with code 420 disappears, and point coordinates
  // gain 18 decimals.
  struct Case
  {
    const char* what;
    QByteArray file;
    QStringList names;
    const char* firstNodes; // the nodes of the last record, rewritten
  } cases[] = {
    {"blanks around a name", ":filtername|  spaced  \n(8 . \"0\")\n", {"  spaced  "}, "(8 . \"0\")\n"},
    {"a text with quotes", ":filtername|q\n(1 . \"say \"hi\" now\")\n", {"q"}, "(1 . \"say \"hi\" now\")\n"},
    {"a record without nodes", ":filtername|empty\n", {"empty"}, ""},
    {"a name twice: the later record", ":filtername|a\n(8 . \"1\")\n:filtername|a\n(8 . \"2\")\n", {"a", "a"},
     "(8 . \"2\")\n"},
    {"CR LF lines", ":filtername|w\r\n(62 . 3)\r\n", {"w"}, "(62 . 3)\n"},
    {"a name that is not ASCII", ":filtername|W\xc3\xa4nde\n(8 . \"0\")\n", {QString::fromUtf8("W\xc3\xa4nde")},
     "(8 . \"0\")\n"},
    {"an unknown code line is passed over", ":filtername|u\n(420 . 255)\n(8 . \"0\")\n", {"u"}, "(8 . \"0\")\n"},
    {"a header without a bar", ":filtername\n(8 . \"0\")\n", {""}, "(8 . \"0\")\n"},
    {"a name holding a bar", ":filtername|a|b\n", {"a|b"}, ""},
    {"a point", ":filtername|p\n(10 1.5 -2 0)\n", {"p"},
     "(10 1.500000000000000000 -2.000000000000000000 0.000000000000000000)\n"},
  };
  for (const Case& c : cases)
  {
    writeAll(s.file(), c.file);
    const auto records = F::readFilterFile(CVyString(s.file()), s.nodes());
    QStringList names;
    for (const auto& r : records)
      names << r.first.toQString();
    EXPECT_EQ(names, c.names) << c.what;
    // Taking the last record of an empty list would be undefined. The name check above has already
    // failed in that case, so the loop moves on to the next one.
    if (records.empty())
      continue;
    const QString out = s.dir.path() + QStringLiteral("/out.flt");
    // Saving appends, so text left by the previous case would end up in front of this one.
    QFile::remove(out);
    F::saveFilter(records.back().first, records.back().second, CVyString(out));
    const QString text = readAll(out);
    // Cuts off the header line and compares the nodes alone. A record without nodes has nothing
    // after its header, which leaves the empty string.
    EXPECT_EQ(text.mid(text.indexOf('\n') + 1), QString::fromLatin1(c.firstNodes)) << c.what;
  }
}

TEST(VyNamedFilters, SavingSelectingAndDeletingInTheDialog)
{
  Named s;
  writeAll(s.file(), kExample);
  std::unique_ptr<F> d = s.dialog();
  QComboBox* list = d->form()->cbNamedFilter;
  // Three entries: "*unnamed" and the two from the file. "*unnamed" is current at first and cannot
  // be deleted, hence the disabled button below.
  EXPECT_EQ(list->count(), 3);
  EXPECT_TRUE(d->form()->exportButton->isEnabled());
  EXPECT_FALSE(d->form()->tbDeleteNamedFilter->isEnabled());
  // Changing the list's text is enough to replace the rows with those of the chosen filter.
  list->setCurrentText(QStringLiteral("Big circles"));
  EXPECT_EQ(rows(d->tree()), QStringLiteral("AND{Circle{Radius[  > 5.0000]}}"));
  EXPECT_EQ(d->getCurrentNamedFilter().toQString(), QStringLiteral("Big circles"));
  d->form()->clearButton->click();
  EXPECT_EQ(d->getCurrentNamedFilter().toQString(), QStringLiteral("*unnamed")) << "changed rows are unnamed";

  bool modified = false;
  // The arguments are pairs of code and value, ended by a 0 in place of a code. The chain belongs
  // to the caller and is released right after the rows are built, which do not need it any more.
  vyt_resbufW* chain = s.nodes()->buildList(-4, L"<AND", 8, L"Doors", -4, L"AND>", 0);
  F::deserializeTreeWidget(chain, d->tree(), &s.context, modified);
  s.nodes()->releaseChain(chain);
  d->form()->leNamedFilter->setText(QStringLiteral("Doors"));
  d->form()->pbAddNamedFilter->click();
  EXPECT_EQ(list->currentText(), QStringLiteral("Doors"));
  // The name is now in the list, so the second click must give a message and leave the file with a
  // single Doors record.
  d->form()->pbAddNamedFilter->click();
  EXPECT_EQ(s.messages, QStringList{QStringLiteral("Duplicate filter name found.")});
  EXPECT_EQ(readAll(s.file()).count(QStringLiteral(":filtername|Doors")), 1);
  d->form()->leNamedFilter->clear();
  d->form()->pbAddNamedFilter->click();
  EXPECT_EQ(s.messages.last(), QStringLiteral("Empty Filter name not allowed."));

  // Deleting rewrites the file sorted by name and makes "*unnamed" current.
  list->setCurrentText(QStringLiteral("Walls"));
  d->form()->tbDeleteNamedFilter->click();
  EXPECT_EQ(list->currentText(), QStringLiteral("*unnamed"));
  const QString text = readAll(s.file());
  EXPECT_FALSE(text.contains(QStringLiteral("Walls")));
  EXPECT_LT(text.indexOf(QStringLiteral("Big circles")), text.indexOf(QStringLiteral("Doors")));
}

TEST(VyNamedFilters, WithoutAnAliasLocationNothingIsLoadedOrSaved)
{
  Named s;
  writeAll(s.file(), kExample);
  // This has to come before dialog(), which asks for the filter file's path when it is called.
  // Only "*unnamed" is then listed, and saving fails without a message, unlike a write that fails.
  s.profile()->SetAliasFileLocation(QString());
  std::unique_ptr<F> d = s.dialog();
  EXPECT_EQ(d->form()->cbNamedFilter->count(), 1);
  EXPECT_FALSE(d->form()->exportButton->isEnabled());
  EXPECT_FALSE(d->saveNamedFilterAs(CVyString(L"New")));
  EXPECT_TRUE(s.messages.isEmpty());
}

TEST(VyNamedFilters, AFailedAppendKeepsTheRows)
{
  Named s;
  std::unique_ptr<F> d = s.dialog();
  bool modified = false;
  vyt_resbufW* chain = s.nodes()->buildList(-4, L"<AND", 8, L"Doors", -4, L"AND>", 0);
  F::deserializeTreeWidget(chain, d->tree(), &s.context, modified);
  s.nodes()->releaseChain(chain);
  // Set after dialog(), which sets a path of its own. The folder does not exist, so the file
  // cannot be created there.
  d->setNamedFiltersPath(CVyString(s.dir.path() + QStringLiteral("/missing/folder/x.flt")));
  EXPECT_FALSE(d->saveNamedFilterAs(CVyString(L"Kept")));
  EXPECT_EQ(s.messages, QStringList{QStringLiteral("Unable to write file.")});
  EXPECT_EQ(rows(d->tree()), QStringLiteral("AND{Layer[Doors]}"));
}

// Rows from a picked entity.
namespace
{
struct Picked : Named
{
  // Sets the picked entity directly, in place of a pick on screen. A new dialog per call keeps the
  // rows of one entity from mixing with those of the last; "refused" stands for a false result.
  QString pick(OdDbEntity* entity, bool cloud = false)
  {
    std::unique_ptr<F> d = dialog();
    d->pickedEntity = entity;
    d->pickedIsCloud = cloud;
    if (!d->addSelection())
      return QStringLiteral("refused");
    return rows(d->tree());
  }
};

// Raises an error while its fields are being written. addSelection must turn that into a false
// result and not let the exception through.
struct Throwing : OdDbCircle
{
  void dxfOutFields(OdDbDxfFiler*) const override { throw std::runtime_error("no"); }
};
} // namespace

TEST(VyPickedRows, EntitiesBecomeRows)
{
  Picked s;
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(1, 2, 0));
  line->setEndPoint(OdGePoint3d(3, 4, 0));
  s.append(line.get());
  const QString lineRows = s.pick(line.get());
  // Only the start is compared, because rows for general properties such as the layer follow the
  // entity's own row.
  EXPECT_TRUE(lineRows.startsWith(QStringLiteral("AND{Line{Start[X = 1.0000   Y = 2.0000   Z = 0.0000] End[X = "
                                                 "3.0000   Y = 4.0000   Z = 0.0000]}")))
    << lineRows.toStdString();
  EXPECT_TRUE(lineRows.contains(QStringLiteral("Layer[  = 0]"))) << lineRows.toStdString();

  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(1, 2, 0));
  circle->setRadius(5);
  s.append(circle.get());
  const QString circleRows = s.pick(circle.get());
  EXPECT_TRUE(circleRows.contains(QStringLiteral("Circle{Center[X = 1.0000   Y = 2.0000   Z = 0.0000] Radius[  = "
                                                 "5.0000]}")))
    << circleRows.toStdString();
  EXPECT_TRUE(circleRows.contains(QStringLiteral("Color[  = ByLayer]"))) << circleRows.toStdString();

  OdDbPolylinePtr pline = OdDbPolyline::createObject();
  pline->addVertexAt(0, OdGePoint2d(0, 0));
  pline->addVertexAt(1, OdGePoint2d(5, 0));
  s.append(pline.get());
  // The closing of the name straight into Layer shows that the vertices give no child rows.
  EXPECT_TRUE(s.pick(pline.get()).startsWith(QStringLiteral("AND{PolyLine Layer"))) << s.pick(pline.get()).toStdString();

  OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents(L"Hello");
  text->setTextHeight(2.5);
  s.append(text.get());
  const QString textRows = s.pick(text.get());
  EXPECT_TRUE(textRows.contains(QStringLiteral("Position[")) && textRows.contains(QStringLiteral("Height[  = 2.5000]")) &&
              textRows.contains(QStringLiteral("Value[  = Hello]")))
    << textRows.toStdString();

  // The same circle again, with only the flag changed: the flag decides the type row, not the
  // entity's class.
  EXPECT_TRUE(s.pick(circle.get(), true).startsWith(QStringLiteral("AND{Cloud"))) << "a cloud is typed as a cloud";

  OdSmartPtr<Throwing> bad(new Throwing);
  EXPECT_EQ(s.pick(bad.get()), QStringLiteral("refused"));
  EXPECT_EQ(s.pick(nullptr), QStringLiteral("refused"));
}

TEST(VyPickedRows, TheSameCircleTwiceKeepsOneEntityRow)
{
  Picked s;
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(5);
  s.append(circle.get());
  std::unique_ptr<F> d = s.dialog();
  d->pickedEntity = circle.get();
  ASSERT_TRUE(d->addSelection());
  d->pickedEntity = circle.get();
  ASSERT_TRUE(d->addSelection());
  // The top row is the operator; the entity rows are its children, so the count goes over them and
  // not over the top level.
  QTreeWidgetItem* op = d->tree()->topLevelItem(0);
  int circles = 0;
  for (int i = 0; i < op->childCount(); ++i)
    circles += op->child(i)->text(0) == QStringLiteral("Circle");
  EXPECT_EQ(circles, 1);
  EXPECT_TRUE(d->isModified());
}

TEST(VyPickedFiler, ReadingBackTheItems)
{
  // The filer keeps what is written as a list of items and reads it back by position. The five
  // items below have the codes 0, 100, 62, 100 and 10, a subclass marker counting as an item with
  // code 100.
  CVyDlgFilterSelectedFiler filer(nullptr);
  EXPECT_EQ(filer.nextItem(), 0) << "nothing to read before the first item";
  filer.wrString(0, L"LINE");
  filer.wrSubclassMarker(L"A");
  filer.wrInt(62, 200);
  filer.wrSubclassMarker(L"B");
  filer.wrPoint2d(10, OdGePoint2d(1, 2));
  EXPECT_EQ(filer.items.size(), 5u);
  EXPECT_TRUE(filer.atEndOfObject()) << "writing leaves the read position at the end";
  filer.seek(0);
  EXPECT_EQ(filer.nextItem(), 0);
  EXPECT_EQ(filer.rdString(), OdString(L"LINE"));
  // The search runs past marker A and the 62 item, and on success the position is the item after
  // the marker, here the point with code 10.
  EXPECT_TRUE(filer.atSubclassData(L"B"));
  EXPECT_EQ(filer.currentCode(), 10);
  // A point item has no plain number to give, so reading it as one yields 0.
  EXPECT_EQ(filer.rdDouble(), 0.0);
  EXPECT_FALSE(filer.atSubclassData(L"C"));
  // Marker A lies before the current position, so the search also finds what has already been
  // passed. It stops on the 62 item, whose value is read next.
  EXPECT_TRUE(filer.atSubclassData(L"A"));
  EXPECT_EQ(filer.rdInt(), 200);
  // Steps back one item, from 62 to marker A. The seek to 5 below moves nothing, so the next item
  // is 62 again.
  filer.pushBackItem();
  EXPECT_EQ(filer.currentCode(), 100);
  filer.seek(5);
  EXPECT_EQ(filer.nextItem(), 62) << "only offset 0 seeks";
}

// The command.
namespace
{
// Runs the command with its dialog answered by a function. The helpers either fill the dialog's
// rows or press its buttons, and a test's function combines them.
struct Command : Named
{
  OdDbObjectId circle(double x)
  {
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setCenter(OdGePoint3d(x, 0, 0));
    c->setRadius(1);
    return append(c.get());
  }
  // Runs SELECTIONFILTER; `answer` fills the dialog and ends it.
  QString run(std::function<void(F*)> answer, const QStringList& after = {})
  {
    // Registered before Run, since the dialog opens and closes inside it. The lines in `after`
    // answer the prompts that follow the dialog.
    VyAnswerNextDialog([answer](QDialog* d) { answer(qobject_cast<F*>(d)); });
    QStringList lines{"SELECTIONFILTER"};
    lines << after;
    return Run(lines);
  }
  static void ok(F* d) { d->form()->buttonBox->button(QDialogButtonBox::Ok)->click(); }
  // Gives the dialog the rows AND{Circle}, the filter most of the command tests look for
  // afterwards.
  void circles(F* d)
  {
    bool modified = false;
    vyt_resbufW* chain = nodes()->buildList(-4, L"<AND", 5020, L"CIRCLE", -4, L"AND>", 0);
    F::deserializeTreeWidget(chain, d->tree(), &context, modified);
    nodes()->releaseChain(chain);
  }
};
} // namespace

TEST(VySelectionFilterCommand, CancelChangesNothingAndOkSelectsThroughTheFilter)
{
  Command s;
  const OdDbObjectId a = s.circle(0), b = s.circle(10);
  s.line({0, 5, 0}, {4, 5, 0});
  s.run([](F* d) { d->reject(); });
  EXPECT_TRUE(s.selected().empty());
  QString shown;
  // A second run is the way to see what the first one remembered: the rows are read as the dialog
  // opens, and it is then cancelled.
  s.run([&shown](F* d) {
    shown = rows(d->tree());
    d->reject();
  });
  EXPECT_EQ(shown, QString()) << "Cancel remembers nothing";

  // ALL offers both circles and the line, and the filter lets only the circles through. The empty
  // answer ends the selection.
  const QString transcript = s.run(
    [&s](F* d) {
      s.circles(d);
      Command::ok(d);
    },
    {"ALL", ""});
  EXPECT_TRUE(transcript.contains(QStringLiteral("Applying filter to selection.")));
  EXPECT_TRUE(transcript.contains(QStringLiteral("Exiting filtered selection.")));
  EXPECT_EQ(s.selected(), (std::vector<OdDbObjectId>{a, b}));

  QString name;
  s.run([&](F* d) {
    shown = rows(d->tree());
    name = d->form()->cbNamedFilter->currentText();
    d->reject();
  });
  EXPECT_EQ(shown, QStringLiteral("AND{Circle}"));
  EXPECT_EQ(name, QStringLiteral("*unnamed"));
}

TEST(VySelectionFilterCommand, OkThenEnterKeepsTheSelectionAndRemembersTheFilter)
{
  Command s;
  s.circle(0);
  s.run(
    [&s](F* d) {
      s.circles(d);
      Command::ok(d);
    },
    {""});
  // Nothing was selected before and Enter adds nothing, yet the filter is still there on the next
  // run: OK in the dialog stores it, not a finished selection.
  EXPECT_TRUE(s.selected().empty());
  QString shown;
  s.run([&shown](F* d) {
    shown = rows(d->tree());
    d->reject();
  });
  EXPECT_EQ(shown, QStringLiteral("AND{Circle}"));
}

TEST(VySelectionFilterCommand, ANamedFilterIsShownAsTheFileHoldsIt)
{
  Command s;
  writeAll(s.file(), kExample);
  s.run([](F* d) {
    d->form()->cbNamedFilter->setCurrentText(QStringLiteral("Walls"));
    Command::ok(d);
  }, {""});
  // The file is changed between the two runs. The second must show the edited nodes, so a named
  // filter is remembered by its name and its rows are read anew.
  writeAll(s.file(), ":filtername|Walls\n(-4 . \"<AND\")\n(8 . \"Edited\")\n(-4 . \"AND>\")\n");
  QString shown, name;
  s.run([&](F* d) {
    shown = rows(d->tree());
    name = d->form()->cbNamedFilter->currentText();
    d->reject();
  });
  EXPECT_EQ(name, QStringLiteral("Walls"));
  EXPECT_EQ(shown, QStringLiteral("AND{Layer[Edited]}"));
}

TEST(VySelectionFilterCommand, AddEntityPicksAndEndsWhenThePickIsLeft)
{
  Command s;
  s.circle(0);
  QString shown;
  int shows = 0;
  std::function<void(F*)> answer;
  answer = [&](F* d) {
    if (++shows == 1)
    {
      // The answer for the dialog's return is registered before the click that sends it away to
      // pick; otherwise nothing would be waiting when it comes back.
      VyAnswerNextDialog([&](QDialog* again) {
        shown = rows(qobject_cast<F*>(again)->tree());
        qobject_cast<F*>(again)->reject();
      }, true);
      d->form()->addButton->click();
    }
  };
  // The circle has radius 1 around the origin, so 1,0 lies on it.
  const QString transcript = s.run(answer, {"1,0"});
  EXPECT_TRUE(transcript.contains(QStringLiteral("Specify entity"))) << transcript.toStdString();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("AND{Circle{Center"))) << shown.toStdString();

  shows = 0;
  // No point is typed, so the pick ends without an entity. No answer is registered for a second
  // showing, because none may come.
  s.run([&](F* d) { d->form()->addButton->click(); });
  EXPECT_TRUE(s.selected().empty()) << "no pick: the command ends, the dialog does not come back";
}

TEST(VySelectionFilterCommand, DocumentsRememberApart)
{
  Command s;
  s.run([&s](F* d) {
    s.circles(d);
    Command::ok(d);
  }, {""});
  CVyDocumentManager* documents = GetVySystemServices()->GetDocumentManager();
  CVyDocument* first = s.doc();
  // Runs the command in the given document and returns the rows its dialog opens with. The start
  // value "unset" tells a dialog that never opened from one that opened without rows.
  auto shownIn = [&s](CVyDocument* document) {
    GetVySystemServices()->GetDocumentManager()->ActivateDocument(document);
    QString shown = QStringLiteral("unset");
    VyAnswerNextDialog([&shown](QDialog* d) {
      shown = rows(qobject_cast<F*>(d)->tree());
      qobject_cast<F*>(d)->reject();
    });
    s.session.Run({"SELECTIONFILTER"});
    return shown;
  };
  CVyDocument* second = documents->NewDocument();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(shownIn(second), QString()) << "a new document starts with no filter";
  EXPECT_EQ(shownIn(first), QStringLiteral("AND{Circle}"));
  // A document made after another closed never sees the closed one's filter.
  documents->ActivateDocument(second);
  s.run([&s](F* d) {
    s.circles(d);
    Command::ok(d);
  }, {""});
  documents->CloseDocument(second);
  // A new document can be given the address of the closed one. A filter stored under the bare
  // pointer and not dropped on closing would then show up here as AND{Circle}.
  CVyDocument* third = documents->NewDocument();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(shownIn(third), QString());
  documents->CloseDocument(third);
  // Leaves the document that the fixture was built on as the active one.
  documents->ActivateDocument(first);
}

// Export and import of named filters.
namespace
{
struct Transfer : Named
{
  // The typed answers are queued first, because PrepareDialog asks for the file name at the
  // prompt. Its result is kept apart: 0 means that a file was accepted and the table is filled.
  std::unique_ptr<CVyDlgExportImportFilter> open(int type, const QStringList& typed)
  {
    session.CommandLine().Type(typed);
    std::unique_ptr<CVyDlgExportImportFilter> d(
      new CVyDlgExportImportFilter(type, &context, OdSmartPtr<CVyDatabase>(doc()->GetDatabase()), nullptr));
    result = d->PrepareDialog();
    return d;
  }
  static QStringList texts(CVyDlgExportImportFilter* d)
  {
    QStringList t;
    for (int row = 0; row < d->model()->rowCount(); ++row)
      t << d->model()->item(row)->text();
    return t;
  }
  int result = 0;
};
} // namespace

TEST(VyExportImportFilter, ExportWritesTheTickedFiltersInTableOrder)
{
  Transfer s;
  writeAll(s.file(), QByteArray(kExample) + ":filtername|Empty\n");
  const QString target = s.dir.path() + QStringLiteral("/out.flt");
  // The old text shows whether a later step wrote to the destination or left it alone.
  writeAll(target, "old\n");
  auto d = s.open(CVyDlgExportImportFilter::kExport, {QStringLiteral("\"") + target + '"'});
  ASSERT_EQ(s.result, 0);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Selection Filter - Export"));
  EXPECT_EQ(d->fileLineEdit()->text(), target) << "quotes are taken off";
  EXPECT_EQ(Transfer::texts(d.get()), (QStringList{"Walls", "Big circles", "Empty"}));
  EXPECT_FALSE(d->okButton()->isEnabled());
  // Only the empty filter ticked: nothing to write, and the destination stays as it was.
  d->model()->item(2)->setCheckState(Qt::Checked);
  d->SlotOk();
  EXPECT_EQ(readAll(target), QStringLiteral("old\n"));
  // With all three ticked, the filter without nodes is still left out, so the result equals the
  // example text, and the old line is gone: export replaces the file.
  d->SlotSelectAll();
  EXPECT_TRUE(d->okButton()->isEnabled());
  d->SlotOk();
  EXPECT_EQ(readAll(target), QString::fromLatin1(kExample));
  // OK needs both the .flt ending and an existing folder; the two paths tried here each break one
  // of these.
  d->fileLineEdit()->setText(s.dir.path() + QStringLiteral("/out.txt"));
  EXPECT_FALSE(d->okButton()->isEnabled());
  d->fileLineEdit()->setText(s.dir.path() + QStringLiteral("/no/such/out.flt"));
  EXPECT_FALSE(d->okButton()->isEnabled());
}

TEST(VyExportImportFilter, ImportShowsDuplicatesInRedUntilRenamed)
{
  Transfer s;
  writeAll(s.file(), kExample);
  const QString source = s.dir.path() + QStringLiteral("/in.flt");
  writeAll(source, ":filtername|walls\n(8 . \"w\")\n:filtername|Walls\n(8 . \"x\")\n:filtername|Big circles\n(8 . \"y\")\n");
  // The first two answers are refused with a message each, one for a file that does not exist and
  // one for a bare extension, and the prompt comes again until the third is taken.
  auto d = s.open(CVyDlgExportImportFilter::kImport,
                  {s.dir.path() + QStringLiteral("/missing.flt"), s.dir.path() + QStringLiteral("/.flt"), source});
  ASSERT_EQ(s.result, 0);
  EXPECT_EQ(s.messages.size(), 2) << s.messages.join('|').toStdString();
  EXPECT_EQ(Transfer::texts(d.get()), (QStringList{"Big circles", "Walls", "walls"}));
  EXPECT_TRUE(d->duplicateFound());
  // Row 1 is "Walls", which the filter file already holds. Such a row cannot be ticked, so it
  // cannot be imported under that name.
  QStandardItem* red = d->model()->item(1);
  EXPECT_FALSE(red->flags() & Qt::ItemIsUserCheckable);
  EXPECT_TRUE(d->model()->item(2)->flags() & Qt::ItemIsUserCheckable) << "another letter case is no duplicate";
  // The dialog is never shown in this test, so the slot that reports duplicates on opening is
  // called by name.
  QMetaObject::invokeMethod(d.get(), "SlotWindowShown");
  EXPECT_TRUE(s.messages.contains(QStringLiteral("Duplicate filter name found.")));

  // The click comes before the edit, as it would in the table. "Big circles" is then refused
  // because row 0 shows it, and the old text returns.
  QMetaObject::invokeMethod(d.get(), "SlotItemClicked", Q_ARG(QModelIndex, red->index()));
  red->setText(QStringLiteral("Big circles"));
  EXPECT_EQ(red->text(), QStringLiteral("Walls")) << "a name another row shows is refused";
  red->setText(QStringLiteral("Fresh"));
  EXPECT_TRUE(red->flags() & Qt::ItemIsUserCheckable);
  red->setCheckState(Qt::Checked);
  d->model()->item(2)->setCheckState(Qt::Checked);
  d->SlotOk();
  const auto records = F::readFilterFile(CVyString(s.file()), s.nodes());
  QStringList names;
  for (const auto& r : records)
    names << r.first.toQString();
  // Import appends in table order after the two existing records. "Big circles" from the source
  // was never ticked, so it is not there twice.
  EXPECT_EQ(names, (QStringList{"Walls", "Big circles", "Fresh", "walls"}));
}

TEST(VyExportImportFilter, ACancelledPromptShowsNoDialog)
{
  Transfer s;
  // With no answer queued the file prompt is cancelled, and the result differs from 0.
  auto d = s.open(CVyDlgExportImportFilter::kImport, {});
  EXPECT_NE(s.result, 0);
}
