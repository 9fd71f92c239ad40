/*
 * Tests smart select in three layers: the property lists and search functions called directly, the
 * dialog driven through its widgets without being run, and the typed command with its dialog
 * answered by a callback. Drawing supplies the entities and builds criteria as the dialog would;
 * Dialog adds a selection set and opens the dialog on it. A search takes a list of ids as its
 * scope and changes that list in place, so the direct tests hand it a copy and compare what is
 * left. The command tests must register the dialog's answer before they run the command, since the
 * dialog opens during Run.
 */
#include "CVyCommandContext.h"
#include "CVyMessageBox.h"
#include "CVyMetaTypes.h"
#include "CVyPropertyBase.h"
#include "CVyQtUnitLineEdit.h"
#include "OdDbBlockTable.h"
#include "OdDbCircle.h"
#include "OdDbRotatedDimension.h"
#include "OdDbPolyline.h"
#include "OdDbText.h"
#include "OdResBuf.h"
#include "VyDialogAnswer.h"
#include "VyDlgSmartSelect.h"
#include "VyQtCommandSmartSelect.h"
#include "VySelectionTestUtils.h"
#include "VySmartSelectCompare.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace VySelectionTest;
using Op = OperatorType;
using Ids = std::vector<OdDbObjectId>;

// A widget of the dialog by its name.
template <class W>
W* w(QDialog* dialog, const char* name)
{
  // Null when no child has both this name and this type. The callers use the result at once, so a
  // renamed widget ends the test program rather than failing one check.
  return dialog->findChild<W*>(QString::fromLatin1(name));
}
template <class W, class D>
W* w(const std::unique_ptr<D>& dialog, const char* name)
{
  return w<W>(dialog.get(), name);
}

namespace
{
// A small drawing: two lines, two circles, a block reference, an external-reference stand-in,
// a cloud and a dimension, and the properties the system lists for each.
struct Drawing : Session
{
  // The Session base is complete before this member is built, so the document and its command line
  // already exist here.
  Drawing() : context(doc()->BindUserIO(&session.CommandLine()), doc())
  {
    // Message boxes are recorded and answered with 1 instead of being shown, so a test never waits
    // for a click. The callback holds this object, which is why the destructor takes it out again;
    // left in place, a later message would write into a destroyed list.
    CVyMessageBox::SetStandIn([this](const QString& text, const QString&, int) {
      messages << text;
      return 1;
    });
  }
  ~Drawing() { CVyMessageBox::SetStandIn(nullptr); }

  OdDbDatabase* db() const { return doc()->GetDatabase(); }
  OdDbObjectId circle(double x, double radius)
  {
    OdDbCirclePtr c = OdDbCircle::createObject();
    c->setCenter(OdGePoint3d(x, 0, 0));
    c->setRadius(radius);
    return append(c.get());
  }
  // Makes a new block and one reference to it. A path name makes the block external, and extended
  // data under PE_CLOUD marks the reference as a cloud. Each call needs a block name not yet in
  // the drawing.
  OdDbObjectId reference(const wchar_t* name, bool xref, bool cloud)
  {
    OdDbSymbolTablePtr blocks = db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    if (xref)
      block->setPathName(L"other.dwg");
    OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
    ref->setBlockTableRecord(blocks->add(block));
    if (cloud)
    {
      // Extended data may only name a registered application, so this comes before the data is
      // attached. The chain starts with the application name (1001), and the 16-bit integer (1070)
      // follows it.
      db()->registerApp(L"PE_CLOUD");
      OdResBufPtr xdata = OdResBuf::newRb(1001, OdString(L"PE_CLOUD"));
      xdata->setNext(OdResBuf::newRb(1070, OdInt32(1)));
      ref->setXData(xdata);
    }
    return append(ref.get());
  }
  OdDbObjectId dimension()
  {
    OdDbRotatedDimensionPtr d = OdDbRotatedDimension::createObject();
    d->setXLine1Point(OdGePoint3d(0, 0, 0));
    d->setXLine2Point(OdGePoint3d(4, 0, 0));
    d->setDimLinePoint(OdGePoint3d(0, 2, 0));
    return append(d.get());
  }
  // The sizes are chosen for the searches: the lines are 1 and 5 long, so a length below 2 finds
  // only line1. The radii are 1.0 and 2.00005, so a search for 2.0 finds near2 only if the
  // tolerance is at least 0.00005. The ids are invalid until this has run.
  void fill()
  {
    line1 = line({0, 0, 0}, {1, 0, 0});
    line2 = line({0, 1, 0}, {5, 1, 0});
    small = circle(10, 1.0);
    near2 = circle(20, 2.00005);
    door = reference(L"Door", false, false);
    site = reference(L"Site", true, false);
    cloud = reference(L"Cloud1", false, true);
    dim = dimension();
  }
  Ids all() const { return {line1, line2, small, near2, door, site, cloud, dim}; }

  // A criterion on the property of that name, as the dialog fills it for a single type.
  CVySmartSelectSearchItem item(OdDbObjectId representative, const char* property, Op::Type op,
                                const CVyVariant& value = CVyVariant(), bool include = true)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(representative.openObject().get());
    // The collection is kept in the fixture because the criterion will point at one of its
    // descriptions. Each is held by its own pointer, so later calls may grow the vector without
    // moving the descriptions that earlier criteria use.
    collections.emplace_back(CVyPropertyBase::GetPropertyPE(entity.get())->GetProperties(entity.get()));
    CVySmartSelectSearchItem i;
    i.objectClass = entity->isA();
    i.objectType = CVyPropertyBase::GetPropertyPE(entity.get())->GetTypeName(entity.get());
    // The reference kind follows from the type name: 1 for Block, 2 for Reference, 3 for Cloud and
    // 0 for whatever is no block reference, such as a line.
    i.referenceType = i.objectType == CVyString(L"Reference") ? 2 : i.objectType == CVyString(L"Block") ? 1 : 0;
    if (i.objectType == CVyString(L"Cloud"))
      i.referenceType = 3;
    i.operation = op;
    i.value = value;
    i.include = include;
    // A name that is not listed leaves the property null, and a criterion without a property
    // matches nothing. If a name occurs in two groups, the later one wins.
    for (const CVyPropertyDescription& d : collections.back()->Descriptions())
      if (d.Name() == CVyPropertyBase::PropertyName(property))
        i.property = &d;
    return i;
  }

  CVyCommandContext context;
  QStringList messages;
  // Owns the descriptions that the criteria from item() point at, so those criteria are valid only
  // as long as this fixture.
  std::vector<std::unique_ptr<CVyPropertyCollection>> collections;
  OdDbObjectId line1, line2, small, near2, door, site, cloud, dim;
};

// Makes id lists comparable without regard to their order. Duplicates collapse, so an id found
// twice would not show.
std::set<OdDbStub*> asSet(const Ids& ids)
{
  std::set<OdDbStub*> s;
  for (const OdDbObjectId& id : ids)
    s.insert(id.stub());
  return s;
}
} // namespace

TEST(VySmartSelectProperties, TypeNamesAndTheListedProperties)
{
  Drawing d;
  d.fill();
  // Each row names a field of Drawing by a pointer to member, and the loop reads it from d after
  // fill() has set it.
  struct Case
  {
    OdDbObjectId Drawing::*id;
    const char* name;
  } cases[] = {{&Drawing::line1, "Line"},    {&Drawing::small, "Circle"}, {&Drawing::door, "Block"},
               {&Drawing::site, "Reference"}, {&Drawing::cloud, "Cloud"},  {&Drawing::dim, "Rotated Dimension"}};
  for (const Case& c : cases)
  {
    OdDbEntityPtr e = OdDbEntity::cast((d.*c.id).openObject().get());
    EXPECT_EQ(CVyPropertyBase::GetPropertyPE(e.get())->GetTypeName(e.get()).toQString(), QString(c.name));
  }
  OdDbEntityPtr circle = OdDbEntity::cast(d.small.openObject().get());
  std::unique_ptr<CVyPropertyCollection> own(CVyPropertyBase::GetPropertyPE(circle.get())->GetProperties(circle.get()));
  // Asks the generic entity extension about the same circle: its own extension must know Radius,
  // while this one may list general properties alone.
  std::unique_ptr<CVyPropertyCollection> generic(CVyPropertyBase::GetGenericEntityPE()->GetProperties(circle.get()));
  EXPECT_NE(own->Find(CVyPropertyBase::PropertyName("Radius"), CVyString(QStringLiteral("Geometry"))), nullptr);
  for (const CVyPropertyDescription& p : generic->Descriptions())
    EXPECT_EQ(p.Group(), CVyPropertyBase::GeneralGroup()) << "Multiple offers what every entity has";
}

TEST(VySmartSelectSearch, TheSearchTable)
{
  Drawing d;
  d.fill();
  d.db()->setLUPREC(4);
  // The Layer property is compared by the object id of the layer, not by its name. The entities
  // were appended with the database defaults, so they lie on this current layer.
  const OdDbObjectId layer0 = d.db()->getCLAYER();
  CVyQtCommandSmartSelect command;
  // Each row starts from all eight entities. A removing row expects the scope less its matches:
  // Specify All on Line takes out the two lines and leaves six. An operator of None matches
  // nothing, so including gives an empty list and excluding gives the whole scope.
  struct Case
  {
    const char* what;
    CVySmartSelectSearchItem item;
    Ids expected;
  };
  // Several types with Specify All need no search: the loop below calls nothing for this row and
  // the scope itself is the result.
  CVySmartSelectSearchItem multipleAll;
  multipleAll.multipleTypes = true;
  multipleAll.operation = Op::SpecifyAll;
  multipleAll.include = false;
  Case cases[] = {
    {"Block with a style property leaves clouds and references out", d.item(d.door, "Layer", Op::Equal, layer0), {d.door}},
    {"Block with a general property compares every reference",
     d.item(d.door, "Rotation", Op::Equal, CVyVariant(0.0)), {d.door, d.site, d.cloud}},
    {"Cloud takes only marked references", d.item(d.cloud, "Layer", Op::Equal, layer0), {d.cloud}},
    {"Reference takes only external ones", d.item(d.site, "Layer", Op::Equal, layer0), {d.site}},
    {"Radius within LUPREC 4", d.item(d.near2, "Radius", Op::Equal, CVyVariant(2.0)), {d.near2}},
    {"Radius greater", d.item(d.small, "Radius", Op::Greater, CVyVariant(1.5)), {d.near2}},
    {"Specify All of one type, removed", d.item(d.line1, "Layer", Op::SpecifyAll, CVyVariant(), false),
     {d.small, d.near2, d.door, d.site, d.cloud, d.dim}},
    {"Specify All of Block keeps only plain blocks", d.item(d.door, "Layer", Op::SpecifyAll), {d.door}},
    {"Specify All with Multiple, removed, keeps the scope", multipleAll, d.all()},
    {"operator None selects nothing", d.item(d.line1, "Length", Op::None), {}},
    {"operator None excluding keeps the scope", d.item(d.line1, "Length", Op::None, CVyVariant(), false), d.all()},
    {"lengths less than 2", d.item(d.line1, "Length", Op::Less, CVyVariant(2.0)), {d.line1}},
  };
  for (const Case& c : cases)
  {
    // A fresh copy for each row, because the search narrows the list it is given.
    Ids ids = d.all();
    const CVySmartSelectSearchItem& i = c.item;
    if (i.operation == Op::SpecifyAll && i.multipleTypes)
      ;
    else if (i.operation == Op::SpecifyAll)
      command.searchSpecifyAll(ids, i);
    else
      command.searchOneType(ids, i.objectClass, i);
    EXPECT_EQ(asSet(ids), asSet(c.expected)) << c.what;
  }
}

// Checks the search against a plain scan that applies the rule to one entity after another. Both
// lists are compared as vectors, so the search must also keep the order of its scope.
TEST(VySmartSelectSearch, OneTypeMatchesScanningEveryEntity)
{
  Drawing d;
  d.fill();
  // The radii run from 0.5 to 5.25 in steps of 0.25, and i = 8 gives exactly 2.5, the value
  // searched for. So there are circles below, at and above it, and every operator has something to
  // find and something to pass over.
  for (int i = 0; i < 20; ++i)
    d.circle(30 + i, 0.5 + 0.25 * i);
  // The scope is read from the model space itself, so it holds the entities of fill() as well as
  // the added circles, in drawing order.
  std::vector<OdDbObjectId> every;
  OdDbBlockTableRecordPtr space = d.db()->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    every.push_back(it->objectId());
  CVyQtCommandSmartSelect command;
  for (bool include : {true, false})
    for (Op::Type op : {Op::Equal, Op::NotEqual, Op::Less, Op::Greater})
    {
      const CVySmartSelectSearchItem item = d.item(d.small, "Radius", op, CVyVariant(2.5), include);
      Ids searched = every;
      command.searchOneType(searched, item.objectClass, item);
      Ids scanned;
      for (const OdDbObjectId& id : every)
      {
        OdDbEntityPtr e = OdDbEntity::cast(id.openObject().get());
        const bool ofType = e->isA() == item.objectClass;
        // An entity of the searched class stays when its comparison agrees with include; one of
        // another class stays only when excluding. With Less than 2.5 and excluding, the circle of
        // radius 1.0 compares true and is dropped, while a line is kept.
        if (ofType ? CVySmartSelectCompare::compareEntity(e.get(), item) == include : !include)
          scanned.push_back(id);
      }
      EXPECT_EQ(searched, scanned) << op << " " << include;
    }
}

// The dialog, offscreen.
namespace
{
// Opens the dialog on a set filled from preselected, which stands for what was selected
// beforehand. The tests declare the dialog after this fixture, so it is destroyed before the
// context and the set it was given.
struct Dialog : Drawing
{
  std::unique_ptr<CVyDlgSmartSelect> open()
  {
    // The set stays in the fixture because the dialog receives only a plain pointer to it. Each
    // opening makes a new set, so a changed preselected counts from the next call on.
    set.reset(CreateVySelectionSet(&context));
    set->AddIds(preselected);
    return std::unique_ptr<CVyDlgSmartSelect>(new CVyDlgSmartSelect(&context, nullptr, set.get()));
  }
  static QStringList texts(QComboBox* combo)
  {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
      list << combo->itemText(i);
    return list;
  }
  // Selecting the row is what makes the dialog refill its operators and its value editor, so
  // editors fetched earlier must be fetched again. A failed assertion leaves only this helper, not
  // the test that called it.
  static void chooseProperty(CVyDlgSmartSelect* dlg, const QString& name)
  {
    auto items = w<QListWidget>(dlg, "lProperties")->findItems(name, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << name.toStdString();
    w<QListWidget>(dlg, "lProperties")->setCurrentItem(items.first());
  }
  static bool okEnabled(CVyDlgSmartSelect* dlg) { return w<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Ok)->isEnabled(); }

  Ids preselected;
  std::unique_ptr<CVySelectionSet> set;
};
} // namespace

TEST(VyDlgSmartSelect, EntityTypesAndScopes)
{
  Dialog d;
  d.line({0, 0, 0}, {1, 0, 0});
  d.line({0, 1, 0}, {1, 1, 0});
  auto dlg = d.open();
  EXPECT_EQ(Dialog::texts(w<QComboBox>(dlg, "cbObjectType")), QStringList{"Line"}) << "one type, no Multiple";
  EXPECT_EQ(Dialog::texts(w<QComboBox>(dlg, "cbApplyTo")), QStringList{"Entire drawing"});
  // Switching the box on and off again must not bring in a Current selection entry when nothing
  // was selected beforehand.
  w<QCheckBox>(dlg, "cbAppendToCurrentSelSet")->setChecked(true);
  w<QCheckBox>(dlg, "cbAppendToCurrentSelSet")->setChecked(false);
  EXPECT_EQ(Dialog::texts(w<QComboBox>(dlg, "cbApplyTo")), QStringList{"Entire drawing"}) << "no pick-first set: the list stays";

  // The drawing now holds two types, but only the circle is selected, so the type list shows which
  // scope the dialog starts with.
  d.preselected = {d.circle(5, 1)};
  dlg = d.open();
  EXPECT_EQ(Dialog::texts(w<QComboBox>(dlg, "cbObjectType")), QStringList{"Circle"}) << "the current selection is the scope";
  w<QComboBox>(dlg, "cbApplyTo")->setCurrentIndex(0);
  EXPECT_EQ(Dialog::texts(w<QComboBox>(dlg, "cbObjectType")), (QStringList{"Multiple", "Circle", "Line"}));
  // Puts the scope on the current selection first, so that ticking the box has to take away the
  // entry in use. The three types counted below are Multiple, Circle and Line.
  w<QComboBox>(dlg, "cbApplyTo")->setCurrentIndex(1);
  w<QCheckBox>(dlg, "cbAppendToCurrentSelSet")->setChecked(true);
  EXPECT_EQ(Dialog::texts(w<QComboBox>(dlg, "cbApplyTo")), QStringList{"Entire drawing"});
  EXPECT_EQ(w<QComboBox>(dlg, "cbObjectType")->count(), 3) << "fell back to the whole drawing";
  EXPECT_FALSE(w<QToolButton>(dlg, "selectButton")->isEnabled());
  w<QCheckBox>(dlg, "cbAppendToCurrentSelSet")->setChecked(false);
  EXPECT_EQ(Dialog::texts(w<QComboBox>(dlg, "cbApplyTo")), (QStringList{"Entire drawing", "Current selection"}));
  EXPECT_EQ(w<QComboBox>(dlg, "cbApplyTo")->currentIndex(), 0) << "added again without becoming current";
  EXPECT_TRUE(w<QToolButton>(dlg, "selectButton")->isEnabled());
  // Excluding turns off picking in the drawing by itself, as the append box is clear at this
  // point.
  w<QRadioButton>(dlg, "rbExclude")->setChecked(true);
  EXPECT_FALSE(w<QToolButton>(dlg, "selectButton")->isEnabled());

  for (const QListWidgetItem* item : w<QListWidget>(dlg, "lProperties")->findItems(QStringLiteral("*"), Qt::MatchWildcard))
    EXPECT_NE(item->text(), QStringLiteral("Radius")) << "Multiple lists only the general properties";
}

TEST(VyDlgSmartSelect, OperatorsEditorsAndValues)
{
  Dialog d;
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(L"Wall-1");
  d.append(text.get());
  d.circle(0, 2.5);
  auto dlg = d.open();
  auto* types = w<QComboBox>(dlg, "cbObjectType");
  // The type is found by its text, since its place depends on what else the drawing holds. The
  // property is chosen only afterwards, because each type has its own property list.
  types->setCurrentIndex(types->findText(QStringLiteral("Circle")));
  Dialog::chooseProperty(dlg.get(), QStringLiteral("Radius"));
  auto* radius = qobject_cast<CVyQtUnitLineEdit*>(dlg->valueEditor());
  ASSERT_NE(radius, nullptr);
  // The editor starts with the value of the circle in the drawing.
  EXPECT_EQ(radius->text(), QStringLiteral("2.5"));
  EXPECT_EQ(Dialog::texts(w<QComboBox>(dlg, "cbOperator")),
            (QStringList{"= Equals", "<> Not equal to", "> Greater than", "< Less than", "Specify All"}));
  // Index 3 is Less than in the list just checked. The next check passes a null property and
  // expects None although the box shows an operator.
  w<QComboBox>(dlg, "cbOperator")->setCurrentIndex(3);
  EXPECT_EQ(dlg->getCurrentOperation(nullptr, OdDbObjectPtr()), Op::None) << "no property, no operator";
  radius->setText(QString());
  EXPECT_FALSE(Dialog::okEnabled(dlg.get())) << "an empty value keeps OK off";
  radius->setText(QStringLiteral("3"));
  // Called directly instead of clicking OK: it moves the widgets' state into searchItem and the
  // dialog stays usable for the steps that follow.
  dlg->doSelection();
  EXPECT_EQ(dlg->searchItem.operation, Op::Less);
  EXPECT_DOUBLE_EQ(dlg->searchItem.value.toDouble(), 3.0);
  EXPECT_EQ(dlg->searchItem.objectType.toQString(), QStringLiteral("Circle"));

  // Specify All, then back to an operator with a value.
  w<QComboBox>(dlg, "cbOperator")->setCurrentIndex(4);
  EXPECT_FALSE(w<QListWidget>(dlg, "lProperties")->isEnabled());
  EXPECT_TRUE(w<QListWidget>(dlg, "lProperties")->selectedItems().isEmpty());
  EXPECT_TRUE(w<QLabel>(dlg, "lblValue")->isHidden());
  EXPECT_EQ(dlg->valueEditor(), nullptr);
  EXPECT_TRUE(Dialog::okEnabled(dlg.get()));
  // Leaving Specify All has to bring back the property chosen before, although its row was
  // deselected meanwhile, and with it a new editor of the right kind.
  w<QComboBox>(dlg, "cbOperator")->setCurrentIndex(1);
  EXPECT_TRUE(w<QListWidget>(dlg, "lProperties")->isEnabled());
  EXPECT_EQ(w<QListWidget>(dlg, "lProperties")->currentItem()->text(), QStringLiteral("Radius"));
  EXPECT_EQ(w<QComboBox>(dlg, "cbOperator")->currentIndex(), 1) << "Not equal to is kept";
  EXPECT_NE(qobject_cast<CVyQtUnitLineEdit*>(dlg->valueEditor()), nullptr);

  // A text property offers the wildcard, which swaps the editor for an empty line.
  types->setCurrentIndex(types->findText(QStringLiteral("Text")));
  Dialog::chooseProperty(dlg.get(), QStringLiteral("Contents"));
  EXPECT_EQ(Dialog::texts(w<QComboBox>(dlg, "cbOperator")), (QStringList{"= Equals", "<> Not equal to", "* Wildcard Match", "Specify All"}));
  EXPECT_EQ(qobject_cast<QLineEdit*>(dlg->valueEditor())->text(), QStringLiteral("Wall-1"));
  w<QComboBox>(dlg, "cbOperator")->setCurrentIndex(2);
  // Changing the operator replaced the editor, so the pointer is asked for again. After the switch
  // back to Equals below, this one must not be used either.
  auto* pattern = qobject_cast<QLineEdit*>(dlg->valueEditor());
  ASSERT_NE(pattern, nullptr);
  EXPECT_TRUE(pattern->text().isEmpty());
  pattern->setText(QStringLiteral("WALL*"));
  dlg->doSelection();
  EXPECT_EQ(dlg->searchItem.operation, Op::Wildcard);
  EXPECT_EQ(dlg->searchItem.value.toString().toQString(), QStringLiteral("WALL*"));
  w<QComboBox>(dlg, "cbOperator")->setCurrentIndex(0);
  EXPECT_EQ(qobject_cast<QLineEdit*>(dlg->valueEditor())->text(), QStringLiteral("Wall-1")) << "the editor is rebuilt";
}

// A property with a fixed list of choices hands over the whole list with the chosen index, not
// just the chosen text. Picking Yes gives index 1 in a collection that still has both elements.
TEST(VyDlgSmartSelect, AListPropertyHandsOverItsCollection)
{
  Dialog d;
  OdDbPolylinePtr open = OdDbPolyline::createObject();
  open->addVertexAt(0, OdGePoint2d(0, 0));
  open->addVertexAt(1, OdGePoint2d(5, 0));
  d.append(open.get());
  auto dlg = d.open();
  Dialog::chooseProperty(dlg.get(), QStringLiteral("Closed"));
  EXPECT_EQ(Dialog::texts(w<QComboBox>(dlg, "cbOperator")), (QStringList{"= Equals", "<> Not equal to", "Specify All"}));
  auto* choices = qobject_cast<QComboBox*>(dlg->valueEditor());
  ASSERT_NE(choices, nullptr);
  EXPECT_EQ(Dialog::texts(choices), (QStringList{"No", "Yes"}));
  EXPECT_EQ(choices->currentIndex(), 0) << "the polyline is open";
  choices->setCurrentIndex(1);
  dlg->doSelection();
  ASSERT_NE(dlg->searchItem.value.collection(), nullptr);
  EXPECT_EQ(dlg->searchItem.value.collection()->currentIndex(), 1);
  EXPECT_EQ(dlg->searchItem.value.collection()->elements().size(), 2u);
}

// The command as typed.
TEST(VySmartSelectCommand, MessagesCancelAndOk)
{
  Dialog d;
  d.Run({"SMARTSELECT"});
  EXPECT_EQ(d.messages, QStringList{"No entities to select."});

  const OdDbObjectId a = d.circle(0, 1), b = d.circle(5, 3);
  d.line({0, 0, 0}, {1, 1, 0});
  d.current()->AddIds({a});
  // Registered before the command runs, because Run does not return until the dialog has been
  // answered.
  VyAnswerNextDialog([](QDialog* dlg) { dlg->reject(); });
  d.Run({"SMARTSELECT"});
  EXPECT_EQ(d.selected(), Ids{a}) << "Cancel leaves the selection as it was";

  // Remove from the current selection: the circles found end unselected.
  d.current()->AddIds({b});
  // The scope is both circles, with radii 1 and 3. Excluding radius 1 takes out a and leaves b,
  // hence the one item reported. The line was not selected beforehand and must not come in through
  // the exclusion.
  VyAnswerNextDialog([](QDialog* q) {
    auto* dlg = static_cast<CVyDlgSmartSelect*>(q);
    Dialog::chooseProperty(dlg, QStringLiteral("Radius"));
    qobject_cast<QLineEdit*>(dlg->valueEditor())->setText(QStringLiteral("1"));
    w<QRadioButton>(dlg, "rbExclude")->setChecked(true);
    w<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Ok)->click();
  });
  const QString out = d.Run({"SMARTSELECT"});
  EXPECT_TRUE(out.contains(QStringLiteral("1 item(s) selected"))) << out.toStdString();
  EXPECT_EQ(d.selected(), Ids{b});
}

TEST(VySmartSelectCommand, SelectInTheGraphicsArea)
{
  Dialog d;
  const OdDbObjectId a = d.circle(0, 1);
  d.line({10, 10, 0}, {11, 11, 0});
  // Both variables are written from inside the callbacks through references, so they are declared
  // here, where they outlive the run.
  int shown = 0;
  QString scope;
  VyAnswerNextDialog([&](QDialog* q) {
    ++shown;
    // This click sends the command off to pick in the drawing, after which it shows its dialog a
    // second time. The answer for that second showing is registered from within the first.
    w<QToolButton>(q, "selectButton")->click();
    VyAnswerNextDialog(
      [&](QDialog* again) {
        ++shown;
        auto* dlg = static_cast<CVyDlgSmartSelect*>(again);
        scope = w<QComboBox>(dlg, "cbApplyTo")->currentText();
        // Specify All comes last in each operator list checked above, but those lists have three
        // to five entries depending on the property, so its index is taken from the count.
        w<QComboBox>(dlg, "cbOperator")->setCurrentIndex(w<QComboBox>(dlg, "cbOperator")->count() - 1);
        w<QDialogButtonBox>(dlg, "buttonBox")->button(QDialogButtonBox::Ok)->click();
      },
      true);
  });
  // The window from -2,-2 to 2,2 encloses the circle, which reaches from -1 to 1, and misses the
  // line that starts at 10,10. Specify All over that picked scope therefore ends with the circle
  // alone.
  const QString out = d.Run({"SMARTSELECT", "W", "-2,-2", "2,2", ""});
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(scope, QStringLiteral("Current selection"));
  EXPECT_EQ(d.selected(), Ids{a}) << out.toStdString();
}
