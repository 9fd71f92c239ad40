/*
 * Drives the selection filter dialog without a user: a fixture puts rows into its tree, either by
 * clicking through the form or by loading a filter chain, and reads them back as short strings.
 * Rows travel both ways, since accepting the dialog turns the tree into a chain and loading turns
 * a chain into rows. Modal value dialogs are answered by a callback that has to be registered
 * before the action that opens them. The tree keeps the kind of a row in the user data of column
 * 0, -4 for an operator and otherwise a catalogue number, and the drag tests rest on that number.
 */
#include "CVyCommandContext.h"
#include "CVyNodeAllocator.h"
#include "CVyQtComboBox.h"
#include "OdDbBlockTable.h"
#include "OdDbLayerTable.h"
#include "VyDialogAnswer.h"
#include "VyDlgFilter.h"
#include "VyDlgFilterTreeWidget.h"
#include "VyDlgFilterUi.h"
#include "VyDlgFilterValueDialogs.h"
#include "VySelectionTestUtils.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMimeData>
#include <cmath>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace VySelectionTest;
using F = CVyDlgFilter;

// The selection filter dialog: its rows, their value dialogs, the tree's drag rules and the
// conversion between rows and the filter chain.
namespace
{
// Flattens the chain into one comparable line of "(code value)" groups and leaves the chain's
// ownership where it was. A null chain gives an empty string, and a kind without a case below
// prints its code with nothing after it.
QString describe(const vyt_resbufW* chain)
{
  QStringList parts;
  for (const vyt_resbufW* n = chain; n; n = n->next)
  {
    QString value;
    switch (VyResbufKindOf(n->groupCode))
    {
    case VyResbufKind::kText: value = QString::fromWCharArray(n->value.text); break;
    // QString::number keeps six significant digits by default, so a stored pi/2 reads 1.5708 in
    // the expected strings.
    case VyResbufKind::kReal: value = QString::number(n->value.real); break;
    case VyResbufKind::kShort: value = QString::number(n->value.shortValue); break;
    case VyResbufKind::kPoint:
      value = QStringLiteral("%1,%2,%3").arg(n->value.point[0]).arg(n->value.point[1]).arg(n->value.point[2]);
      break;
    default: break;
    }
    parts << QStringLiteral("(%1 %2)").arg(n->groupCode).arg(value);
  }
  return parts.join(' ');
}

// The rows as "text[value]" in depth-first order, children in braces.
QString rows(QTreeWidgetItem* row)
{
  QString s = row->text(0);
  // The brackets are left out for an empty value column, so operator and entity rows appear as
  // bare names, such as AND{Arc{...}}.
  if (!row->text(1).isEmpty())
    s += '[' + row->text(1) + ']';
  if (row->childCount())
  {
    QStringList children;
    for (int i = 0; i < row->childCount(); ++i)
      children << rows(row->child(i));
    s += '{' + children.join(' ') + '}';
  }
  return s;
}

QString rows(QTreeWidget* tree)
{
  QStringList top;
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    top << rows(tree->topLevelItem(i));
  return top.join(' ');
}

// Clicks the real button so that the dialog's own accept path runs. It needs a child named
// "buttonBox" with a standard OK button; neither lookup is checked for null.
void ok(QDialog* d)
{
  d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
}
void cancel(QDialog* d)
{
  d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel)->click();
}

// The dialog receives the address of the context, so the context must stay declared before it:
// members are built in declaration order and destroyed in reverse. The session base is complete
// before both, which lets the initialisers call doc().
struct Filter : Session
{
  Filter() : context(doc()->BindUserIO(&session.CommandLine()), doc()), dialog(&context, db(), nullptr) {}
  OdSmartPtr<CVyDatabase> db() const { return OdSmartPtr<CVyDatabase>(doc()->GetDatabase()); }
  NodeAllocator* nodes() const { return doc()->GetNodeAllocator(); }
  QTreeWidget* tree() { return dialog.tree(); }
  // Adds the entry through the filter type list, answering its value dialog.
  void add(int widgetId, std::function<void(QDialog*)> answer = nullptr)
  {
    QComboBox* list = dialog.form()->filterComboBox;
    // The list is sorted by its text, so an entry's position is not its number. The number is
    // looked up in the item data instead; Arc Center, for example, is found by 1.
    list->setCurrentIndex(list->findData(widgetId));
    if (answer)
      VyAnswerNextDialog(answer);
    // A value dialog runs inside this click and the click returns after it has closed, which is
    // why the answer is registered first.
    dialog.form()->addToListButton->click();
  }
  // Accepting builds the chain from the rows, and getFilter then reads it while the dialog goes on
  // owning it. Callers must not release it; takeFilter is the way to receive ownership.
  QString accepted()
  {
    dialog.accept();
    return describe(dialog.getFilter());
  }
  // Takes over the chain: it is released here once the rows exist, so a caller must not use it
  // again. The rows that were in the tree before are replaced, and the modified flag is dropped.
  QString load(vyt_resbufW* chain)
  {
    bool modified = false;
    F::deserializeTreeWidget(chain, dialog.tree(), &context, modified);
    nodes()->releaseChain(chain);
    return rows(tree());
  }
  CVyCommandContext context;
  F dialog;
};
} // namespace

// The 65 entries are the catalogue's 66 places without the one that stays null when no centre-mark
// module is loaded.
TEST(VyDlgFilter, TheTypeListIsSortedAndItsDataNamesTheEntry)
{
  Filter f;
  QComboBox* list = f.dialog.form()->filterComboBox;
  ASSERT_EQ(list->count(), 65);
  EXPECT_EQ(list->currentIndex(), 0);
  // Comparing neighbours is enough to prove the whole order, and equal texts are allowed.
  for (int i = 1; i < list->count(); ++i)
    EXPECT_LE(list->itemText(i - 1).localeAwareCompare(list->itemText(i)), 0) << i;
  const int center = list->findText(QStringLiteral("Arc Center"));
  ASSERT_GE(center, 0);
  EXPECT_EQ(list->itemData(center).toInt(), 1);
  EXPECT_EQ(list->itemData(list->findText(QStringLiteral("Layer"))).toInt(), 26);
  QComboBox* ops = f.dialog.form()->operatorComboBox;
  EXPECT_EQ(QStringList({ops->itemText(0), ops->itemText(1), ops->itemText(2), ops->itemText(3)}).join(','),
            QStringLiteral("AND,OR,NOT,XOR"));
  EXPECT_EQ(f.dialog.GetHelpId(), 1607);
  EXPECT_EQ(f.accepted(), QString()) << "an empty tree gives no chain";
}

// One click can create several rows. Adding Arc Center to an empty tree makes the AND row, the Arc
// row beneath it and the Center row beneath that, while a second Center reuses the first two.
TEST(VyDlgFilter, RowsGoUnderTheirOperatorAndEntityRows)
{
  Filter f;
  f.add(1, ok); // Arc Center
  // Accepting the point dialog untouched gives the relation * and the value 0 for all three axes,
  // shown with four decimals.
  EXPECT_EQ(rows(f.tree()), QStringLiteral("AND{Arc{Center[X * 0.0000   Y * 0.0000   Z * 0.0000]}}"));
  // The entity row becomes current, not the new Center row.
  EXPECT_EQ(f.tree()->currentItem()->text(0), QStringLiteral("Arc"));
  EXPECT_TRUE(f.dialog.isModified());
  f.add(1, ok);
  f.add(0); // Arc itself: the row is there already
  EXPECT_EQ(f.tree()->topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(f.tree()->topLevelItem(0)->child(0)->childCount(), 2);
  // An operator added while a point row is current goes under the operator above it.
  f.tree()->setCurrentItem(f.tree()->topLevelItem(0)->child(0)->child(0));
  f.dialog.form()->operatorComboBox->setCurrentText(QStringLiteral("OR"));
  f.dialog.form()->addOperatorButton->click();
  // The search for an operator climbs from Center through Arc to AND, so OR becomes the second
  // child of AND, next to Arc.
  EXPECT_EQ(f.tree()->topLevelItem(0)->child(1)->text(0), QStringLiteral("OR"));
  // Elevation goes straight under the current operator; the current row stays.
  f.add(17, ok);
  EXPECT_EQ(f.tree()->topLevelItem(0)->child(1)->child(0)->text(0), QStringLiteral("Elevation"));
  EXPECT_EQ(f.tree()->currentItem()->text(0), QStringLiteral("OR"));
}

TEST(VyDlgFilter, ListAndColourRowsAndCancelledDialogs)
{
  Filter f;
  // The three kinds tried here are a colour, a layer list and a numeric property, which use
  // different value dialogs.
  f.add(14, cancel);
  f.add(26, cancel);
  f.add(13, cancel);
  EXPECT_EQ(f.tree()->topLevelItemCount(), 0) << "cancelled dialogs add not even the AND row";
  EXPECT_FALSE(f.dialog.isModified());

  // The layer has to be in the table before the chooser opens, so that it can be picked there
  // beside layer 0.
  OdDbLayerTableRecordPtr walls = OdDbLayerTableRecord::createObject();
  walls->setName(L"Walls");
  OdDbSymbolTablePtr layers = f.doc()->GetDatabase()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  layers->add(walls);
  f.add(26, [](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Specify Layer(s)"));
    auto* list = d->findChild<QListWidget*>();
    for (int i = 0; i < list->count(); ++i)
      list->item(i)->setSelected(true);
    ok(d);
  });
  f.add(14, [](QDialog* d) {
    auto* colors = d->findChild<QComboBox*>(QStringLiteral("colorBox"));
    colors->setCurrentIndex(colors->findText(QStringLiteral("red")));
    auto* relation = d->findChild<QComboBox*>(QStringLiteral("comboBox"));
    relation->setCurrentText(QStringLiteral("="));
    ok(d);
  });
  // A value row shows its text in column 1, while the data behind it is split: the relation is in
  // the user data of column 1 and the bare value in that of column 2.
  QTreeWidgetItem* layer = f.tree()->topLevelItem(0)->child(0);
  EXPECT_EQ(layer->text(1), QStringLiteral("  = 0,Walls"));
  EXPECT_EQ(layer->data(2, Qt::UserRole).toString(), QStringLiteral("0,Walls"));
  // The equals sign of a list row is display text. Its stored relation is empty, so the chain
  // holds (8 0,Walls) with no relation node before it, whereas the colour row yields (-4 =) and
  // then (62 1).
  EXPECT_EQ(layer->data(1, Qt::UserRole).toString(), QString());
  QTreeWidgetItem* color = f.tree()->topLevelItem(0)->child(1);
  EXPECT_EQ(color->text(1), QStringLiteral("  = red"));
  EXPECT_EQ(color->data(2, Qt::UserRole).toInt(), 1);
  EXPECT_EQ(f.accepted(), QStringLiteral("(-4 <AND) (8 0,Walls) (-4 =) (62 1) (-4 AND>)"));
}

TEST(VyDlgFilter, AnglesAreShownAsAnglesAndNormalVectorsTakeOneRelation)
{
  Filter f;
  // The angle is typed and shown in degrees but stored in radians: 90 becomes 1.5708 in the row's
  // data and in the chain, and stays 90 in the visible text.
  f.add(9, [](QDialog* d) { // Block Rotation
    d->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(QStringLiteral("90"));
    ok(d);
  });
  QTreeWidgetItem* rotation = f.tree()->topLevelItem(0)->child(0)->child(0);
  EXPECT_NEAR(rotation->data(2, Qt::UserRole).toDouble(), M_PI / 2, 1e-9);
  EXPECT_EQ(rotation->text(1), QStringLiteral("  * 90"));
  f.add(35, [](QDialog* d) {
    auto* x = d->findChild<QComboBox*>(QStringLiteral("comboBox_x"));
    auto* z = d->findChild<QComboBox*>(QStringLiteral("comboBox_z"));
    // A normal vector offers two relations, and the X box governs all three axes. Choosing its
    // second entry therefore gives the combined relation "!=,!=,!=" in the chain.
    EXPECT_EQ(x->count(), 2);
    EXPECT_FALSE(z->isEnabled());
    x->setCurrentIndex(1);
    d->findChild<QLineEdit*>(QStringLiteral("lineEdit_z"))->setText(QStringLiteral("1"));
    ok(d);
  });
  // The rotation row's parent is written first as (0 INSERT). The normal vector belongs to no
  // entity type and follows as a further condition inside the same AND.
  EXPECT_EQ(f.accepted(), QStringLiteral("(-4 <AND) (0 INSERT) (-4 *) (50 1.5708) (-4 !=,!=,!=) (210 0,0,1) (-4 AND>)"));
}

// buildList stops at a 0 code, so an entity type is passed in as 5020; the dialog writes it back
// as 0. Otherwise each chain returns as it was given, such as (-4 >) (40 5) for a radius above 5.
TEST(VyDlgFilter, TheWorkedChainsGoBothWays)
{
  Filter f;
  NodeAllocator* n = f.nodes();
  EXPECT_EQ(f.load(n->buildList(-4, L"<OR", 8, L"0", -4, L"=", 62, 1, -4, L"OR>", 0)),
            QStringLiteral("OR{Layer[0] Color[  = red]}"));
  EXPECT_EQ(f.accepted(), QStringLiteral("(-4 <OR) (8 0) (-4 =) (62 1) (-4 OR>)"));
  EXPECT_EQ(f.load(n->buildList(-4, L"<AND", 5020, L"CIRCLE", -4, L">", 40, 5.0, -4, L"AND>", 0)),
            QStringLiteral("AND{Circle{Radius[  > 5.0000]}}"));
  EXPECT_EQ(f.accepted(), QStringLiteral("(-4 <AND) (0 CIRCLE) (-4 >) (40 5) (-4 AND>)"));
}

TEST(VyDlgFilter, RebuildingRowsFromChains)
{
  Filter f;
  NodeAllocator* n = f.nodes();
  // The chains are all built when the array is initialised, and load consumes them one by one. In
  // the last case the relation "=" has a single part, so X receives it and Y and Z stay blank,
  // while the null point reads as three zeros.
  struct Case
  {
    const char* what;
    vyt_resbufW* chain;
    const char* rows;
  } cases[] = {
    {"two groups come back reversed",
     n->buildList(-4, L"<AND", 8, L"A", -4, L"AND>", -4, L"<OR", 8, L"B", -4, L"OR>", 0), "OR{Layer[B]} AND{Layer[A]}"},
    {"lower-case brackets", n->buildList(-4, L"<or", 8, L"A", -4, L"or>", 0), "or{Layer[A]}"},
    {"a colour after an arc is the Color entry",
     n->buildList(-4, L"<AND", 5020, L"ARC", -4, L"=", 62, 1, -4, L"AND>", 0), "AND{Arc Color[  = red]}"},
    {"the operator stays for the next value",
     n->buildList(-4, L"<AND", -4, L">", 38, 1.0, 39, 2.0, -4, L"AND>", 0),
     "AND{Elevation[  > 1.0000] Thickness[  > 2.0000]}"},
    {"rows outside every group are passed over", n->buildList(5020, L"ARC", 8, L"0", 0), ""},
    {"a stray closing bracket closes nothing", n->buildList(-4, L"AND>", -4, L"<AND", 8, L"0", -4, L"AND>", 0),
     "AND{Layer[0]}"},
    {"an unknown entity type has no row", n->buildList(-4, L"<AND", 5020, L"WIPEOUT", 10, nullptr, -4, L"AND>", 0),
     "AND"},
    {"a general property before any entity shows its type name",
     n->buildList(-4, L"<AND", -4, L"=", 62, 1, -4, L"AND>", 0), "AND{Color[  = red]}"},
    {"a point relation without three parts",
     n->buildList(-4, L"<AND", 5020, L"CIRCLE", -4, L"=", 10, nullptr, -4, L"AND>", 0),
     "AND{Circle{Center[X = 0.0000   Y  0.0000   Z  0.0000]}}"},
  };
  // The cases share one tree, so a row left over from the case before would show up in the next
  // comparison.
  for (const Case& c : cases)
    EXPECT_EQ(f.load(c.chain), QString::fromLatin1(c.rows)) << c.what;
  // Operator names keep their spelling through the row and back, so a filter in lower case is not
  // rewritten in capitals.
  f.load(n->buildList(-4, L"<or", 8, L"A", -4, L"or>", 0));
  EXPECT_EQ(f.accepted(), QStringLiteral("(-4 <or) (8 A) (-4 or>)"));
  // The tree still holds the "or" row at this point, so the empty result shows that a null chain
  // clears it.
  EXPECT_EQ(f.load(nullptr), QString());
}

TEST(VyDlgFilter, EveryBuildReleasesTheChainBefore)
{
  Filter f;
  f.add(17, ok);
  // Counted while no filter chain has been built yet, so it is the level to return to once the
  // chain is gone.
  const int before = f.nodes()->liveNodes();
  f.accepted();
  const int one = f.nodes()->liveNodes();
  f.accepted();
  // An equal count means the second build freed the first chain; keeping both would raise the
  // number by another chain's length.
  EXPECT_EQ(f.nodes()->liveNodes(), one);
  // From here the chain belongs to the test, which must release it through the same allocator that
  // made its nodes.
  vyt_resbufW* taken = f.dialog.takeFilter();
  EXPECT_NE(taken, nullptr);
  f.nodes()->releaseChain(taken);
  EXPECT_EQ(f.nodes()->liveNodes(), before);
}

// Editing works on the existing row item, so the pointers taken before a double click stay valid
// after it. Loading a chain replaces the rows, and pointers have to be fetched again.
TEST(VyDlgFilter, EditingAndDeletingRows)
{
  Filter f;
  f.add(54, [](QDialog* d) { // Text Value
    d->findChild<QLineEdit*>()->setText(QStringLiteral("old"));
    ok(d);
  });
  QTreeWidgetItem* op = f.tree()->topLevelItem(0);
  // Two levels below the operator: the Text entity row comes first, and the value row hangs under
  // it.
  QTreeWidgetItem* text = op->child(0)->child(0);
  // Operator and entity rows open nothing.
  f.dialog.form()->treeWidget->itemDoubleClicked(op, 0);
  // No answer is registered for these two double clicks, because no dialog is expected to open.
  f.dialog.form()->treeWidget->itemDoubleClicked(op->child(0), 0);
  VyAnswerNextDialog([](QDialog* d) {
    auto* line = d->findChild<QLineEdit*>();
    EXPECT_EQ(line->text(), QStringLiteral("old"));
    line->setText(QStringLiteral("new"));
    ok(d);
  });
  emit f.dialog.form()->treeWidget->itemDoubleClicked(text, 1);
  EXPECT_EQ(text->text(1), QStringLiteral("new"));
  EXPECT_EQ(text->data(2, Qt::UserRole).toString(), QStringLiteral("new"));

  // A colour row keeps its index and shows that index's name; a relation it lacks stays unchosen.
  f.load(f.nodes()->buildList(-4, L"<AND", -4, L"~", 62, 3, -4, L"AND>", 0));
  QTreeWidgetItem* color = f.tree()->topLevelItem(0)->child(0);
  VyAnswerNextDialog([](QDialog* d) {
    // The relation "~" from the chain is not in the box, so the index is -1, and confirming the
    // dialog like this stores an empty relation.
    EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("comboBox"))->currentIndex(), -1);
    EXPECT_EQ(d->findChild<QComboBox*>(QStringLiteral("colorBox"))->currentText(), QStringLiteral("green"));
    ok(d);
  });
  emit f.dialog.form()->treeWidget->itemDoubleClicked(color, 0);
  // The text is two spaces, the relation, a space and the value. With the relation empty, that
  // leaves three spaces before the name.
  EXPECT_EQ(color->text(1), QStringLiteral("   green"));
  EXPECT_EQ(f.accepted(), QStringLiteral("(-4 <AND) (-4 ) (62 3) (-4 AND>)"));

  // Delete key and button remove the current row with its subtree.
  f.tree()->setCurrentItem(f.tree()->topLevelItem(0));
  // Deletion is bound to the release of the key, so a release event without a press is enough
  // here.
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(f.tree(), &release);
  EXPECT_EQ(f.tree()->topLevelItemCount(), 0);
  // The tree is empty and has no current row, and the button must cope with that.
  f.dialog.form()->deleteButton->click();
  f.add(17, ok);
  // Deleting the last operator is not final, as the next entry creates a new AND row.
  EXPECT_EQ(f.tree()->topLevelItem(0)->text(0), QStringLiteral("AND"));
}

// The chooser has to open with the row's own names selected, so that confirming it at once leaves
// the filter as it was.
TEST(VyDlgFilter, EditingAListRowReplacesItsNames)
{
  Filter f;
  OdDbSymbolTablePtr layers = f.doc()->GetDatabase()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  for (const wchar_t* name : {L"Walls", L"Doors"})
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    layers->add(layer);
  }
  f.load(f.nodes()->buildList(-4, L"<AND", 8, L"Walls,Doors", -4, L"AND>", 0));
  QTreeWidgetItem* row = f.tree()->topLevelItem(0)->child(0);
  VyAnswerNextDialog([](QDialog* d) {
    QStringList chosen;
    for (QListWidgetItem* item : d->findChild<QListWidget*>()->selectedItems())
      chosen << item->text();
    EXPECT_EQ(chosen.join(','), QStringLiteral("Walls,Doors")) << "the first row is not added by itself";
    ok(d);
  });
  emit f.dialog.form()->treeWidget->itemDoubleClicked(row, 0);
  // After an edit the text is the plain list of names, without the "  = " that a newly added list
  // row shows.
  EXPECT_EQ(row->text(1), QStringLiteral("Walls,Doors"));
}

TEST(VyDlgFilter, AddEntityEndsTheRunWithTwoAndKeepsTheRows)
{
  Filter f;
  f.add(17, ok);
  // The callback runs inside exec, on the filter dialog itself, and its click is what ends the
  // loop.
  VyAnswerNextDialog([&f](QDialog*) { f.dialog.form()->addButton->click(); });
  // 2 differs from QDialog's Accepted (1) and Rejected (0), so a caller can tell this ending from
  // OK and Cancel.
  EXPECT_EQ(f.dialog.exec(), 2);
  EXPECT_EQ(f.tree()->topLevelItemCount(), 1);
}

TEST(VyDlgFilterTree, DragRules)
{
  // No dialog is constructed in this test, so the shared catalogue is filled by hand before rows
  // refer to its numbers.
  F::initFilterTypeItems();
  QTreeWidget tree;
  auto row = [](QTreeWidgetItem* parent, const char* text, int kind) {
    auto* r = new QTreeWidgetItem(parent);
    r->setText(0, QString::fromLatin1(text));
    r->setData(0, Qt::UserRole, kind);
    return r;
  };
  auto* top = new QTreeWidgetItem(&tree);
  top->setText(0, QStringLiteral("AND"));
  top->setData(0, Qt::UserRole, -4);
  QTreeWidgetItem* inner = row(top, "OR", -4);
  QTreeWidgetItem* deep = row(inner, "NOT", -4);
  QTreeWidgetItem* circle = row(top, "Circle", 11);
  QTreeWidgetItem* radius = row(circle, "Radius", 13);
  QTreeWidgetItem* layer = row(top, "Layer", 26);
  QTreeWidgetItem* dimstyle = row(top, "DimensionStyle", 16);
  QTreeWidgetItem* other = new QTreeWidgetItem(&tree);
  other->setData(0, Qt::UserRole, -4);
  // A drop needs an operator as target, and neither the dragged row itself nor one of its
  // descendants will do. Circle may go onto the second operator but not onto Layer. Radius and
  // DimensionStyle are refused even by an operator; DimensionStyle already sits directly under one
  // here, so its kind decides and not its place.
  struct Case
  {
    QTreeWidgetItem* dragged;
    QTreeWidgetItem* target;
    bool accepted;
  } cases[] = {
    {top, deep, false},      {top, inner, false},   {inner, other, true},  {circle, other, true},
    {circle, layer, false},  {circle, radius, false}, {radius, other, false}, {layer, inner, true},
    {dimstyle, other, false}, {deep, deep, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CVyDlgFilterTreeWidget::canDrop(c.dragged, c.target), c.accepted)
      << c.dragged->text(0).toStdString() << " onto " << c.target->text(0).toStdString();
}

TEST(VyDlgFilterTree, ADropMovesTheRowIntoTheOperatorAndExpandsIt)
{
  F::initFilterTypeItems();
  // Makes the protected handler callable, so the drop can be delivered directly instead of through
  // a platform drag.
  struct Tree : CVyDlgFilterTreeWidget
  {
    using CVyDlgFilterTreeWidget::dropEvent;
  } tree;
  tree.setColumnCount(2);
  auto* a = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("AND")});
  a->setData(0, Qt::UserRole, -4);
  auto* b = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("OR")});
  b->setData(0, Qt::UserRole, -4);
  auto* circle = new QTreeWidgetItem(a, QStringList{QStringLiteral("Circle")});
  circle->setData(0, Qt::UserRole, 11);
  auto* radius = new QTreeWidgetItem(circle, QStringList{QStringLiteral("Radius")});
  radius->setData(0, Qt::UserRole, 13);
  tree.resize(300, 300);
  // The tree is given a size and shown before the rectangle of the target row is asked for, since
  // the drop position is taken from it.
  tree.show();
  // The mime data below is empty, so the current item is what tells the handler which row is being
  // dragged.
  tree.setCurrentItem(circle);
  QMimeData mime;
  QDropEvent drop(tree.visualItemRect(b).center(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  tree.dropEvent(&drop);
  ASSERT_EQ(b->childCount(), 1);
  // Comparing pointers shows that the item itself moved with its children, and no copy was made.
  EXPECT_EQ(b->child(0), circle);
  EXPECT_EQ(a->childCount(), 0);
  EXPECT_TRUE(circle->isExpanded());
  // The rectangle kept for drop feedback has to be cleared once the drop is done.
  EXPECT_TRUE(tree.dropRect().isNull());
}

TEST(VyDlgFilterSelect, ChooserFills)
{
  Session s;
  OdDbDatabase* db = s.doc()->GetDatabase();
  OdDbSymbolTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  for (const wchar_t* name : {L"apple", L"Axe", L"WALLS", L"doors", L"bat"})
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    layers->add(layer);
  }
  OdDbSymbolTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  for (const wchar_t* name : {L"Door", L"*U1"})
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    blocks->add(block);
  }
  OdSmartPtr<CVyDatabase> cdb(s.doc()->GetDatabase());
  auto texts = [](QListWidget* list, bool selectedOnly) {
    QStringList t;
    for (int i = 0; i < list->count(); ++i)
      if (!selectedOnly || list->item(i)->isSelected())
        t << list->item(i)->text();
    return t.join(',');
  };
  QStringList names;
  CVyDlgFilterSelect layerChooser(cdb, CVyDlgFilterSelect::SelectTypes::Layers, &names);
  // Without a selection set, the first row, layer 0, is preselected.
  EXPECT_EQ(texts(layerChooser.listWidget(), true), QStringLiteral("0"));
  layerChooser.patternEdit()->setText(QStringLiteral("a*"));
  // Layer patterns use wildcards and ignore case, so "a*" finds both apple and Axe.
  EXPECT_EQ(texts(layerChooser.listWidget(), false), QStringLiteral("apple,Axe"));
  layerChooser.patternEdit()->setText(QStringLiteral("*"));
  layerChooser.setSelection(QStringLiteral("Walls,Doors"));
  // Names are matched regardless of case but reported as the table spells them. WALLS comes before
  // doors, as they were added, and not alphabetically.
  EXPECT_EQ(texts(layerChooser.listWidget(), true), QStringLiteral("WALLS,doors"));
  // The text is split at the comma and not trimmed, so the second name is " Doors" with its space
  // and matches nothing.
  layerChooser.setSelection(QStringLiteral("Walls, Doors"));
  EXPECT_EQ(texts(layerChooser.listWidget(), true), QStringLiteral("WALLS"));

  CVyDlgFilterSelect blockChooser(cdb, CVyDlgFilterSelect::SelectTypes::Blocks, &names);
  // The anonymous block *U1 is left out, as are the layout blocks of the drawing.
  EXPECT_EQ(texts(blockChooser.listWidget(), false), QStringLiteral("Door"));

  // A drawing without multiline styles gets its dictionary; the names come sorted.
  CVyDlgFilterSelect styles(cdb, CVyDlgFilterSelect::SelectTypes::MLineStyles, &names);
  // Passing false asks for the dictionary without creating it, so a valid id shows that the
  // chooser did so.
  EXPECT_FALSE(db->getMLStyleDictionaryId(false).isNull());

  // Set before the chooser is built, because the metric setting decides which hatch patterns it
  // lists.
  db->setMEASUREMENT(1);
  CVyDlgFilterSelect hatchChooser(cdb, CVyDlgFilterSelect::SelectTypes::HatchPatterns, &names);
  const QString all = texts(hatchChooser.listWidget(), false);
  EXPECT_TRUE(all.contains(QStringLiteral("ISO02W100"))) << all.toStdString();
  EXPECT_FALSE(all.contains(QStringLiteral("ACAD_")));
  EXPECT_TRUE(all.contains(QStringLiteral(",STEEL"))) << "the _iso ending is dropped";
  // Hatch patterns are filtered differently from layers: the typed text is literal and case
  // counts. "ISO" finds two names, "iso" none, and the star in "IS*" is an ordinary character.
  hatchChooser.patternEdit()->setText(QStringLiteral("ISO"));
  EXPECT_EQ(texts(hatchChooser.listWidget(), false), QStringLiteral("ISO02W100,ISO03W100"));
  hatchChooser.patternEdit()->setText(QStringLiteral("iso"));
  EXPECT_EQ(texts(hatchChooser.listWidget(), false), QString());
  hatchChooser.patternEdit()->setText(QStringLiteral("IS*"));
  EXPECT_EQ(texts(hatchChooser.listWidget(), false), QString());
  hatchChooser.patternEdit()->setText(QString());
  EXPECT_EQ(texts(hatchChooser.listWidget(), false), all);
}

TEST(VyDlgFilterValues, OkAtOnceCancelAndSetters)
{
  Session s;
  CVyCommandContext context(s.doc()->BindUserIO(&s.session.CommandLine()), s.doc());
  std::vector<QVariant> values;
  {
    CVyDlgFilterDouble d(&context, &values, false);
    VyAnswerNextDialog(ok);
    EXPECT_EQ(d.exec(), 1);
  }
  // A confirmed dialog appends the relation and then the value, here the untouched defaults * and
  // 0.
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].toString(), QStringLiteral("*"));
  EXPECT_EQ(values[1].toDouble(), 0.0);
  values.clear();
  {
    CVyDlgFilterPoint d(&context, &values, true);
    d.setRelations(QStringLiteral("="), QStringLiteral("<"), QStringLiteral("bogus"));
    d.setPoint(1, 2, 3);
    VyAnswerNextDialog(cancel);
    EXPECT_EQ(d.exec(), 0);
    EXPECT_TRUE(values.empty());
    // The same dialog is run a second time: cancelling added nothing to the vector but kept the
    // relations and the point in the fields.
    VyAnswerNextDialog(ok);
    d.exec();
  }
  // Relation and value alternate for X, Y and Z, so index 2 is the relation of Y, 4 that of Z, and
  // 5 the Z value.
  ASSERT_EQ(values.size(), 6u);
  EXPECT_EQ(values[2].toString(), QStringLiteral("<"));
  EXPECT_EQ(values[4].toString(), QString()) << "a relation the list lacks gives the empty text";
  EXPECT_EQ(values[5].toDouble(), 3.0);
  CVyDlgFilterColorPicker picker;
  picker.relation = QStringLiteral("kept");
  VyAnswerNextDialog(cancel);
  picker.exec();
  EXPECT_EQ(picker.relation, QStringLiteral("kept"));
  picker.setCurrentIndexColor(77);
  VyAnswerNextDialog(ok);
  picker.exec();
  EXPECT_EQ(picker.color.colorIndex(), 77);
  // Confirming takes the relation from the box, whose default is *, and overwrites the "kept" that
  // survived the cancel.
  EXPECT_EQ(picker.relation, QStringLiteral("*"));
}
