/*
 * Builds a search description from the choices in a dialog. Each choice refills the next: the
 * scope fills the object types, a type fills the property list, and a property brings its value
 * editor and its operators. Two things are carried along: the id of one representative object per
 * type, reopened whenever a sample value is needed, and pointers to property descriptions, which
 * m_collections keeps alive. doSelection finally reads the widgets into searchItem. The editor
 * made by createEditor and the reading in fillValue depend on the same type cases and have to
 * change together.
 */
#include "VyDlgSmartSelect.h"
#include "ui_CVyDlgSmartSelect.h"

#include "CVyAssocPatternUtils.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyMetaTypes.h"
#include "CVyModuleDynBlocks.h"
#include "CVyPropertiesWindow.h"
#include "CVyPropertyBase.h"
#include "CVyQtColorComboBox.h"
#include "CVyQtLayerStandardComboBox.h"
#include "CVyQtLineTypeStandardComboBox.h"
#include "CVyQtLineWeightCombobox.h"
#include "CVyQtTextStyleCombobox.h"
#include "CVyQtUnitLineEdit.h"
#include "CVySelectionSet.h"
#include "CVyApplicationServices.h"
#include "CVySystemServices.h"
#include "CVyUtils.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbDimension.h"
#include "OdDbHatch.h"
#include "OdDbMline.h"
#include "OdDbSymbolTable.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace
{
using PT = CVyPropertyType;

// The class pointer stored as a qint64; 0 marks the entry for mixed types.
const int kClassRole = Qt::UserRole;
// The id of one object of the type, from which the properties and sample values are read.
const int kRepresentativeRole = Qt::UserRole + 1;

// Property names are compared with texts from this translation context, not with tr(), which would
// look in the context of the dialog class.
QString propertyText(const char* text)
{
  return QCoreApplication::translate("property_types", text);
}

// Every read of a value passes the same argument, as the palette does.
CVyVariant valueOf(const CVyPropertyDescription* property, const OdDbObject* object)
{
  return property->GetValue(OdDbEntity::cast(object).get(), CVyVariant(1111.0));
}

// A declared type of 0 means that the property names none; the type of the sample value decides
// then.
int declaredType(const CVyPropertyDescription* property, const CVyVariant& current)
{
  const int declared = property->GetPropertyType().GetValueType();
  return declared == 0 ? int(current.type()) : declared;
}

bool isOneOf(const CVyPropertyType& type, std::initializer_list<const char*> guids)
{
  for (const char* guid : guids)
    if (type.Is(guid))
      return true;
  return false;
}

// Whole points of vertices and splines are edited in the palette, never searched.
bool isHiddenProperty(const CVyPropertyDescription* property)
{
  return isOneOf(property->GetPropertyType(), {PT::kVertexGUID, PT::kSplineControlPointGUID, PT::kSplineFitPointGUID,
                                               PT::kLineEditToolButtonGUID});
}

bool isLight(const OdDbEntity*)
{
  // Lights are not modelled in this SDK.
  return false;
}

// A null entity gives false, because dynamic_cast passes null through.
bool isDynamicDimension(const OdDbEntity* entity)
{
  const OdDbDimension* dimension = dynamic_cast<const OdDbDimension*>(entity);
  return dimension && dimension->isConstraintDynamic();
}

// Returns the names in sorted order and leaves out empty ones. An id that does not open as a
// dictionary gives an empty list, so callers can use the result directly.
QStringList dictionaryNames(const OdDbObjectId& dictionaryId)
{
  QStringList names;
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject().get());
  if (dictionary.isNull())
    return names;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdRx::kDictSorted); !it->done(); it->next())
    if (!it->name().isEmpty())
      names << it->name().toQString();
  return names;
}

// The way back from a name picked out of dictionaryNames to its id; null when the dictionary can't
// be opened.
OdDbObjectId dictionaryEntry(const OdDbObjectId& dictionaryId, const QString& name)
{
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject().get());
  return dictionary.isNull() ? OdDbObjectId() : dictionary->getAt(CVyString(name));
}

// Walks the table and compares names exactly, letter case included, which suits texts that
// tableNames put into a list. Returns a null id when no record has the name.
OdDbObjectId tableRecord(const OdDbObjectId& tableId, const QString& name)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject().get());
  if (table.isNull())
    return OdDbObjectId();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbSymbolTableRecordPtr record = it->getRecord();
    if (record && record->getName().toQString() == name)
      return record->objectId();
  }
  return OdDbObjectId();
}

QStringList tableNames(const OdDbObjectId& tableId)
{
  QStringList names;
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject().get());
  if (table.isNull())
    return names;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    if (OdDbSymbolTableRecordPtr record = it->getRecord())
      names << record->getName().toQString();
  return names;
}

// The box has no parent yet; it gets one when showEditor adds it to the layout.
QComboBox* listEditor(const QStringList& texts)
{
  auto* combo = new QComboBox();
  combo->addItems(texts);
  return combo;
}

// Tells the number editor which unit to use: single coordinates are distances, the two angle types
// are angles. Any other numeric property, whatever it measures, falls through to a plain number.
int unitTypeOf(const CVyPropertyType& type)
{
  if (isOneOf(type, {PT::kVertexXGUID, PT::kVertexYGUID, PT::kVertexZGUID, PT::kCoordinateXGUID, PT::kCoordinateYGUID,
                     PT::kCoordinateZGUID, PT::kSplineControlPointXGUID, PT::kSplineControlPointYGUID,
                     PT::kSplineControlPointZGUID, PT::kSplineFitPointXGUID, PT::kSplineFitPointYGUID,
                     PT::kSplineFitPointZGUID}))
    return CVyQtUnitLineEdit::kDistance;
  if (isOneOf(type, {PT::kAngleGUID, PT::kOrientGUID}))
    return CVyQtUnitLineEdit::kAngle;
  return CVyQtUnitLineEdit::kNumber;
}
} // namespace

CVyDlgSmartSelect::CVyDlgSmartSelect(CVyCommandContext* context, CVyUserIO* io, CVySelectionSet* set, QWidget* parent)
  : CVyDialog(parent, false, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
    m_ui(new Ui_CVyDlgSmartSelect()), commandContext(context), userIO(io), selectionSet(set)
{
  m_ui->setupUi(this);
  m_ui->selectButton->setIcon(QIcon(QStringLiteral(":/images/shared/select_object.png")));
  // Throughout this class row 0 of the scope box is the drawing and row 1 the current selection.
  // Row 1 exists only when there is a selection to offer, and it is then chosen at once.
  if (selectionSet && selectionSet->Count() > 0)
  {
    m_ui->cbApplyTo->addItem(tr("Current selection"));
    m_ui->cbApplyTo->setCurrentIndex(1);
    hasInitialSelection = true;
  }
  // Called directly because the signals are connected only below, so the changes made to the box
  // so far have triggered nothing.
  applyToIndexChanged(m_ui->cbApplyTo->currentIndex());

  connect(m_ui->selectButton, &QToolButton::clicked, this, &CVyDlgSmartSelect::select);
  connect(m_ui->cbApplyTo, qOverload<int>(&QComboBox::currentIndexChanged), this, &CVyDlgSmartSelect::applyToIndexChanged);
  connect(m_ui->cbObjectType, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &CVyDlgSmartSelect::objectTypeIndexChanged);
  connect(m_ui->lProperties, &QListWidget::itemSelectionChanged, this, &CVyDlgSmartSelect::propertyChanged);
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CVyDlgSmartSelect::doSelection);
  connect(m_ui->rbExclude, &QRadioButton::toggled, this, &CVyDlgSmartSelect::rbExlude);
  connect(m_ui->rbInclude, &QRadioButton::toggled, this, &CVyDlgSmartSelect::rbExlude);
  connect(m_ui->cbAppendToCurrentSelSet, &QCheckBox::toggled, this, &CVyDlgSmartSelect::cbAppend);
  connect(m_ui->cbOperator, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &CVyDlgSmartSelect::operatorIndexChanged);
  if (QPushButton* help = m_ui->buttonBox->button(QDialogButtonBox::Help))
    connect(help, &QPushButton::clicked, this, &CVyDlgSmartSelect::Help);

  // setCurrentIndex emits nothing when the row stays the same, so the handler is called by hand if
  // row 0 was current already. With an empty box the index is -1 and neither path runs.
  const bool wasFirst = m_ui->cbObjectType->currentIndex() == 0;
  m_ui->cbObjectType->setCurrentIndex(0);
  if (wasFirst)
    objectTypeIndexChanged(0);
  m_ui->lProperties->setFocus();
  // Only a starting value; operatorIndexChanged saves the row anew each time Specify All is
  // chosen.
  savedPropertyRow = m_ui->lProperties->currentRow();
}

CVyDlgSmartSelect::~CVyDlgSmartSelect() = default;

// Null without a context or a document, so callers have to test the result before they use it.
OdDbDatabase* CVyDlgSmartSelect::database() const
{
  CVyDocument* document = commandContext ? commandContext->getDocument() : nullptr;
  return document ? document->GetDatabase() : nullptr;
}

bool CVyDlgSmartSelect::hasEntityTypes() const
{
  return m_ui->cbObjectType->count() > 0;
}

bool CVyDlgSmartSelect::isMultipleText(const QString& text) const
{
  return text.compare(tr("Multiple"), Qt::CaseInsensitive) == 0;
}

// Fills the type box with one entry per type name found in the scope. Its signals are blocked
// meanwhile, because clear and addItem would otherwise run objectTypeIndexChanged on a half-filled
// box; the handler is called once at the end instead.
void CVyDlgSmartSelect::applyToIndexChanged(int index)
{
  QComboBox* types = m_ui->cbObjectType;
  const bool blocked = types->blockSignals(true);
  types->clear();

  std::vector<OdDbObjectId> scope;
  CVyDatabase* db = static_cast<CVyDatabase*>(database());
  if (index == 0 && db)
  {
    // The drawing scope covers the active block only, so objects in other blocks or layouts
    // contribute no types.
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->GetActiveBlockId().openObject().get());
    if (space)
      for (OdDbObjectIteratorPtr it = space->newIterator(true, true); !it->done(); it->step())
        scope.push_back(it->objectId());
  }
  else if (selectionSet)
    scope = selectionSet->Ids();

  struct Found
  {
    QString name;
    OdRxClass* cls;
    OdDbObjectId id;
    bool special;
  };
  std::vector<Found> found;
  for (const OdDbObjectId& id : scope)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    CVyPropertyPE* pe = entity ? CVyPropertyBase::GetPropertyPE(entity.get()) : nullptr;
    if (!pe)
      continue;
    // Types are told apart by name, not by class, so one class can appear under several names. The
    // first object met with a name represents it: five lines followed by two circles give two
    // entries, holding the ids of the first line and the first circle. Objects without a type name
    // are passed over.
    const QString name = pe->GetTypeName(entity.get()).toQString();
    if (name.isEmpty() || std::any_of(found.begin(), found.end(), [&](const Found& f) { return f.name == name; }))
      continue;
    // The mark keeps dynamic dimensions from representing mixed types as long as the scope holds
    // anything else.
    found.push_back({name, entity->isA(), id, isDynamicDimension(entity.get()) || isLight(entity.get())});
  }
  for (const Found& f : found)
  {
    types->addItem(f.name);
    types->setItemData(types->count() - 1, QVariant::fromValue(qint64(reinterpret_cast<quintptr>(f.cls))), kClassRole);
    types->setItemData(types->count() - 1, QVariant::fromValue(f.id), kRepresentativeRole);
  }
  if (found.size() >= 2)
  {
    // Sorting has to come before the insertion below, or the entry for mixed types would be sorted
    // in among the names instead of standing first. The item data moves along with its row.
    types->model()->sort(0);
    // found keeps the order of the scan, whatever the sorted box shows, so this takes the first
    // object met that is not a dynamic dimension. If there are only such dimensions, the last type
    // found serves.
    auto representative = std::find_if(found.begin(), found.end(), [](const Found& f) { return !f.special; });
    const OdDbObjectId id = representative != found.end() ? representative->id : found.back().id;
    types->insertItem(0, tr("Multiple"));
    types->setItemData(0, QVariant::fromValue(qint64(0)), kClassRole);
    types->setItemData(0, QVariant::fromValue(id), kRepresentativeRole);
  }
  types->setCurrentIndex(0);
  objectTypeIndexChanged(0);
  types->blockSignals(blocked);
}

// Lists the searchable properties of the chosen type. An index without data, such as -1 for an
// empty box, yields a null id and so an empty list.
void CVyDlgSmartSelect::objectTypeIndexChanged(int index)
{
  QComboBox* types = m_ui->cbObjectType;
  const qint64 cls = types->itemData(index, kClassRole).toLongLong();
  m_ui->lProperties->clear();
  const OdDbObjectId id = types->itemData(index, kRepresentativeRole).value<OdDbObjectId>();
  if (!id.isNull())
  {
    // Mixed types get the generic entity properties, since those specific to the representative
    // need not exist on the other objects.
    const bool multiple = cls == 0 || isMultipleText(types->itemText(index));
    OdDbObjectPtr representative = id.openObject();
    CVyPropertyPE* pe = multiple ? CVyPropertyBase::GetGenericEntityPE() : CVyPropertyBase::GetPropertyPE(representative.get());
    std::unique_ptr<CVyPropertyCollection> properties(pe ? pe->GetProperties(representative.get(), nullptr, nullptr, 0)
                                                          : nullptr);
    if (properties)
    {
      for (const CVyPropertyDescription& property : properties->Descriptions())
      {
        if (!(property.Flags() & CVyPropertyDescription::kSearchable) || isHiddenProperty(&property))
          continue;
        auto* item = new QListWidgetItem(property.Name().toQString(), m_ui->lProperties);
        // The item holds only the address of the description, so the collection has to outlive the
        // item. The const is cast away just to fit void*; the readers of this data put it back.
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(const_cast<CVyPropertyDescription*>(&property))));
      }
      // Moving the unique_ptr leaves the collection where it is, so the stored addresses stay
      // valid. Collections of earlier types are kept as well, because searchItem.property may
      // still point into one of them after the type has changed.
      m_collections.push_back(std::move(properties));
    }
  }
  // With the signals blocked, propertyChanged runs exactly once, through the direct call below,
  // whether or not choosing row 0 changes the selection.
  const bool blocked = m_ui->lProperties->blockSignals(true);
  m_ui->lProperties->setCurrentRow(0);
  m_ui->lProperties->blockSignals(blocked);
  propertyChanged();
}

// Reads the current item, not the selected one. Specify All clears the selection but leaves the
// current item, so the property can still be found for the search and for leaving that operator
// again.
const CVyPropertyDescription* CVyDlgSmartSelect::currentDescription() const
{
  QListWidgetItem* item = m_ui->lProperties->currentItem();
  return item ? static_cast<const CVyPropertyDescription*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

// The object is opened anew for each use and only its id is kept between events. An empty type box
// gives a null pointer.
OdDbObjectPtr CVyDlgSmartSelect::openRepresentative() const
{
  const OdDbObjectId id = m_ui->cbObjectType->currentData(kRepresentativeRole).value<OdDbObjectId>();
  return id.isNull() ? OdDbObjectPtr() : id.openObject();
}

// Ends the dialog with 2, which is neither Accepted (1) nor Rejected (0), so a caller can tell the
// wish to pick objects from OK and Cancel.
void CVyDlgSmartSelect::select()
{
  hide();
  done(2);
}

// Switches the scope to the selection set. If that yields no type at all, the user gets a message
// and the scope goes back to the drawing.
void CVyDlgSmartSelect::newCurrentSelection()
{
  QComboBox* scopes = m_ui->cbApplyTo;
  int row = scopes->findText(tr("Current selection"), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (row < 0)
  {
    scopes->addItem(tr("Current selection"));
    row = 1;
  }
  scopes->setCurrentIndex(row);
  // The signal of the box comes only when the row changes. If row 1 was current already, this call
  // is what reads the changed selection; otherwise the types are just built twice.
  applyToIndexChanged(row);
  if (m_ui->cbObjectType->count() > 0)
    return;
  CVySystemServices* services = GetVySystemServices();
  if (services)
    services->MessageBox(CVyString(tr("Entities in drawing are not supported.")),
                         services->GetApplicationServices()->getProductName(), 0);
  // Going to row 0 first rebuilds the types from the drawing through the signal. Row 1 can then be
  // removed without changing the current row.
  scopes->setCurrentIndex(0);
  scopes->removeItem(1);
}

// Derives the state from both widgets each time, so the handlers need not know which of them
// changed. Either appending or excluding turns picking off.
void CVyDlgSmartSelect::updateSelectButton()
{
  m_ui->selectButton->setEnabled(!m_ui->cbAppendToCurrentSelSet->isChecked() && !m_ui->rbExclude->isChecked());
}

// Both radio buttons are connected to this slot, so one click runs it twice; the second run merely
// computes the same state.
void CVyDlgSmartSelect::rbExlude(bool)
{
  updateSelectButton();
}

void CVyDlgSmartSelect::cbAppend(bool checked)
{
  updateSelectButton();
  if (!hasInitialSelection)
    return;
  // Removing row 1 while it is current makes the box fall back to row 0, and its signal rebuilds
  // the types from the drawing. Clearing the check box brings the entry back but doesn't choose
  // it.
  if (checked)
    m_ui->cbApplyTo->removeItem(1);
  else
    m_ui->cbApplyTo->addItem(tr("Current selection"));
}

// Copies the state of the widgets into searchItem. Without a property or a representative it
// returns before changing anything there.
void CVyDlgSmartSelect::doSelection()
{
  const CVyPropertyDescription* property = currentDescription();
  if (!property)
    return;
  OdDbObjectPtr representative = openRepresentative();
  if (representative.isNull())
    return;
  const QString typeText = m_ui->cbObjectType->currentText();
  searchItem.applyToDrawing = m_ui->cbApplyTo->currentIndex() == 0;
  searchItem.objectClass = representative->isA();
  searchItem.objectType = CVyString(typeText);
  // Has to be set before fillValue runs, which looks at it to recognize a wildcard search.
  searchItem.operation = getCurrentOperation(property, representative);
  searchItem.multipleTypes = isMultipleText(typeText);
  // The representative's class would name just one of the mixed types, so it is cleared.
  if (searchItem.multipleTypes)
    searchItem.objectClass = nullptr;
  searchItem.property = property;

  auto is = [&](const QString& name) { return typeText.compare(name, Qt::CaseInsensitive) == 0; };
  // The displayed type name decides, not the class: Reference gives 2, Block 1, Cloud 3 and any
  // other name 0. The names are compared in translated form and without regard to letter case.
  searchItem.referenceType = is(tr("Reference")) ? 2 : is(tr("Block")) ? 1 : 0;
  if (is(tr("Cloud")))
    searchItem.referenceType = 3;
  CVyAssocPatternUtils* patterns = CVyAssocPatternUtils::Get();
  // Associative patterns also use 1, so this number alone doesn't tell a block from a pattern.
  if (patterns && patterns->IsAssocPattern(OdDbEntity::cast(representative.get()).get()) && is(tr("Pattern")))
    searchItem.referenceType = 1;

  searchItem.dimensionType = 0;
  // Depends on objectClass having been cleared above for mixed types, which therefore stay at 0. A
  // dimension gives 1, and 2 if its type name contains the dynamic suffix.
  if (searchItem.objectClass && searchItem.objectClass->isDerivedFrom(OdDbDimension::desc()))
    searchItem.dimensionType = typeText.contains(propertyText("(Dynamic)")) ? 2 : 1;
  searchItem.include = m_ui->rbInclude->isChecked();
  searchItem.appendToSelection = m_ui->cbAppendToCurrentSelSet->isChecked();
  // Specify All compares with no value, and its editor has been removed, so there is nothing to
  // read.
  if (searchItem.operation != OperatorType::SpecifyAll)
    fillValue(property, representative.get());
}

// ---- properties, operators and values ----

CVyDlgSmartSelect::PropertyClass CVyDlgSmartSelect::classOf(const CVyPropertyDescription* property,
                                                            const OdDbObject* representative, bool forOperators) const
{
  const CVyPropertyType& type = property->GetPropertyType();
  // Styles and background colors are recognized by property type before the value type is looked
  // at, because the type in which they are stored says nothing about the operators that suit them.
  if (type.IsStyle())
    return kStyleClass;
  if (type.IsBackgroundColor())
    return kColorClass;
  int valueType = declaredType(property, valueOf(property, representative));
  // A hatch's pattern name is compared as a text even where it is offered as a list.
  if (forOperators && dynamic_cast<const OdDbHatch*>(representative) &&
      property->Name().toQString().compare(propertyText("Pattern name"), Qt::CaseInsensitive) == 0)
    valueType = CVyVariant::kString;
  switch (valueType)
  {
  case CVyVariant::kDouble:
  case CVyVariant::kInt:
  case CVyVariant::kColor: return kNumberClass;
  // An empty sample counts as text, so a property without a value still gets operators.
  // createEditor likewise gives it a text field.
  case CVyVariant::kEmpty:
  case CVyVariant::kString: return kStringClass;
  case CVyVariant::kCollection: return kListClass;
  default: return kNoClass;
  }
}

// The order within each list is the order of rows in the operator box, and getCurrentOperation
// turns a row back into an operator by its position. Row 2 thus means Greater for a number,
// Wildcard for a text and Specify All for a style.
std::vector<OperatorType::Type> CVyDlgSmartSelect::operatorsOf(PropertyClass propertyClass) const
{
  using O = OperatorType;
  switch (propertyClass)
  {
  case kStyleClass:
  case kListClass: return {O::Equal, O::NotEqual, O::SpecifyAll};
  case kColorClass:
  case kNumberClass: return {O::Equal, O::NotEqual, O::Greater, O::Less, O::SpecifyAll};
  case kStringClass: return {O::Equal, O::NotEqual, O::Wildcard, O::SpecifyAll};
  default: return {};
  }
}

void CVyDlgSmartSelect::setOperators(const CVyPropertyDescription* property, OdSmartPtr<OdDbObject> representative)
{
  if (!property || representative.isNull())
    return;
  // Undoes the disabling that operatorIndexChanged applies for Specify All.
  m_ui->lProperties->setEnabled(true);
  QComboBox* operators = m_ui->cbOperator;
  // Refilling the box must not run operatorIndexChanged, which would take the passing rows for
  // choices of the user.
  const bool blocked = operators->blockSignals(true);
  // Normally the refilled box starts at row 0, Equals. operatorIndexChanged sets the flag when the
  // row just chosen has to survive the refill.
  const int remembered = keepOperatorIndex ? operators->currentIndex() : -1;
  operators->clear();
  // Each operator returned by operatorsOf needs its own row here. One that ended in the default
  // branch would shift the rows after it against the list that getCurrentOperation indexes.
  for (OperatorType::Type op : operatorsOf(classOf(property, representative.get(), true)))
    switch (op)
    {
    case OperatorType::Equal: operators->addItem(QStringLiteral("= ") + tr("Equals")); break;
    case OperatorType::NotEqual: operators->addItem(QStringLiteral("<> ") + tr("Not equal to")); break;
    case OperatorType::Less: operators->addItem(QStringLiteral("< ") + tr("Less than")); break;
    case OperatorType::Greater: operators->addItem(QStringLiteral("> ") + tr("Greater than")); break;
    case OperatorType::Wildcard: operators->addItem(QStringLiteral("* Wildcard Match")); break;
    case OperatorType::SpecifyAll: operators->addItem(tr("Specify All")); break;
    default: break;
    }
  // A remembered row beyond the end of the new list is dropped: row 3 would exist for a number but
  // not for a style, which has three operators.
  if (remembered >= 0 && remembered < operators->count())
    operators->setCurrentIndex(remembered);
  operators->blockSignals(blocked);
}

// Uses the row number and not the text, so the result doesn't depend on the translation. With no
// row chosen, or a row outside the list, the answer is None.
OperatorType::Type CVyDlgSmartSelect::getCurrentOperation(const CVyPropertyDescription* property,
                                                          OdSmartPtr<OdDbObject> representative)
{
  if (!property || representative.isNull())
    return OperatorType::None;
  const std::vector<OperatorType::Type> list = operatorsOf(classOf(property, representative.get(), true));
  const int index = m_ui->cbOperator->currentIndex();
  return index >= 0 && index < int(list.size()) ? list[index] : OperatorType::None;
}

void CVyDlgSmartSelect::enableOk(bool enabled)
{
  if (QPushButton* ok = m_ui->buttonBox->button(QDialogButtonBox::Ok))
    ok->setEnabled(enabled);
}

// Deleting the widget also takes it out of the layout and ends its connections. The pointer is
// reset because fillValue casts it, and a null pointer then simply fails each cast.
void CVyDlgSmartSelect::destroyEditor()
{
  delete valueWidget;
  valueWidget = nullptr;
}

// Takes over an editor made by createEditor; destroyEditor deletes it later. It must be in the
// layout before the tab order is set, since setTabOrder needs widgets of the same window.
void CVyDlgSmartSelect::showEditor(QWidget* editor)
{
  m_ui->valueLayout->addWidget(editor);
  setTabOrder(m_ui->cbOperator, editor);
  setTabOrder(editor, m_ui->selectButton);
  valueWidget = editor;
  if (auto* edit = qobject_cast<QLineEdit*>(editor))
  {
    connect(edit, &QLineEdit::textChanged, this, &CVyDlgSmartSelect::valueChanged);
    // The text was set before textChanged was connected, so an empty start has to be checked here
    // by hand.
    if (edit->text().isEmpty())
      enableOk(false);
  }
}

QStringList CVyDlgSmartSelect::blockNames() const
{
  QStringList names;
  OdDbDatabase* db = database();
  OdDbSymbolTablePtr blocks = db ? OdDbSymbolTable::cast(db->getBlockTableId().openObject().get()) : OdDbSymbolTablePtr();
  if (blocks.isNull())
    return names;
  CVyModuleDynBlocks* dynamic = CVyModuleDynBlocks::instance();
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(it->getRecord().get());
    if (block.isNull())
      continue;
    const OdString name = block->getName();
    // Anonymous blocks are listed only if the dynamic block module is there and recognizes them,
    // and then under the dynamic block's name in place of their own.
    if (name.left(1) == OdString(L"*") || block->isAnonymous())
    {
      if (dynamic && dynamic->DbDynBlockReference_wrapper() &&
          dynamic->DbDynBlockReference_wrapper()->isDynamicBlock(block->objectId()))
        names << CVyUtils::GetDynBlockName(block->objectId()).toQString();
      continue;
    }
    // Leaves out layouts as well as blocks that come from, or depend on, external references.
    if (!block->isLayout() && !block->isFromExternalReference() && !block->isDependent() && !name.isEmpty())
      names << name.toQString();
  }
  return names;
}

// Looks at the property type first and at the value type only if no case matched, so that a layer
// or a line weight gets its own list and not a general field. The widget is returned without a
// parent, and null means that the value type has no editor. A case added here needs its
// counterpart in fillValue.
QWidget* CVyDlgSmartSelect::createEditor(const CVyPropertyDescription* property, const OdDbObject* representative)
{
  const CVyPropertyType& type = property->GetPropertyType();
  const CVyVariant current = valueOf(property, representative);
  OdDbDatabase* db = database();
  if (isOneOf(type, {PT::kBackgroundColorGUID, PT::kHatchColorGUID}))
    return new CVyQtColorComboBox(nullptr, false, nullptr);
  if (type.Is(PT::kBackgroundColorWithNoneGUID))
  {
    auto* colors = new CVyQtColorComboBox(nullptr, false, nullptr);
    colors->setAdditionalTypes(true, false, false, false, false, true);
    return colors;
  }
  if (type.Is(PT::kLayerGUID))
    return new CVyQtLayerStandardComboBox(db);
  if (type.Is(PT::kLinetypeGUID))
    return new CVyQtLineTypeStandardComboBox(db);
  if (type.Is(PT::kPlotStyleGUID))
  {
    // These two appear in their display form; fillValue turns the chosen text back into the stored
    // name.
    QStringList names{CVyUtils::cvtByNameToDisplayName(CVyString(L"ByLayer")).toQString(),
                      CVyUtils::cvtByNameToDisplayName(CVyString(L"ByBlock")).toQString()};
    // Read without creating: opening the dialog leaves the drawing as it was.
    if (db)
      names << dictionaryNames(db->getPlotStyleNameDictionaryId(false));
    return listEditor(names);
  }
  if (type.Is(PT::kLineweightGUID))
    return new CVyQtLineWeightCombobox(nullptr, db);
  // The field starts empty, so showEditor disables OK until something is typed.
  if (isOneOf(type, {PT::kHyperlinkGUID, PT::kTransparencyGUID}))
    return new QLineEdit();
  if (type.Is(PT::kDimStyleGUID))
    return listEditor(db ? tableNames(db->getDimStyleTableId()) : QStringList());
  if (type.Is(PT::kTextStyleGUID))
    return new CVyQtTextStyleCombobox(db);
  if (type.Is(PT::kMLeaderStyleGUID))
    return listEditor(db ? dictionaryNames(db->getMLeaderStyleDictionaryId(false)) : QStringList());

  const QString name = property->Name().toQString();
  switch (declaredType(property, current))
  {
  case CVyVariant::kEmpty:
  case CVyVariant::kString:
    // Block names are offered as a list only for the type Block. For mixed types or any other
    // type, the same property gets a plain text field.
    if (m_ui->cbObjectType->currentText().compare(tr("Block"), Qt::CaseInsensitive) == 0 &&
        name.compare(propertyText("Name"), Qt::CaseInsensitive) == 0)
      return listEditor(blockNames());
    if (dynamic_cast<const OdDbMline*>(representative) && name.compare(propertyText("RLineStyle"), Qt::CaseInsensitive) == 0)
      return listEditor(db ? dictionaryNames(db->getMLStyleDictionaryId(false)) : QStringList());
    return new QLineEdit(current.toString().toQString());
  case CVyVariant::kDouble:
  case CVyVariant::kInt:
  {
    auto* edit = new CVyQtUnitLineEdit();
    edit->setUnitType(unitTypeOf(type));
    edit->setUnitConversion(userIO);
    // Shows six significant digits: 1234.5678 appears as 1234.57.
    edit->setText(QString::number(current.toDouble(), 'g', 6));
    return edit;
  }
  case CVyVariant::kColor: return new CVyQtColorComboBox(nullptr, false, nullptr);
  case CVyVariant::kCollection:
  {
    auto* combo = new QComboBox();
    if (const CVyVariantCollection* collection = current.collection())
    {
      // The rows must keep the order of the elements, because fillValue passes on just the row
      // number together with the same elements.
      for (const CVyVariant& element : collection->elements())
        combo->addItem(CVyPropertiesWindow::ConvertVariantToText(element, property));
      combo->setCurrentIndex(collection->currentIndex());
    }
    return combo;
  }
  default: return nullptr;
  }
}

void CVyDlgSmartSelect::propertyChanged()
{
  // Specify All clears the selection and so triggers this slot; returning here leaves the operator
  // box as it is.
  if (m_ui->lProperties->selectedItems().isEmpty())
    return;
  QListWidgetItem* item = m_ui->lProperties->selectedItems().first();
  const auto* property = static_cast<const CVyPropertyDescription*>(item->data(Qt::UserRole).value<void*>());
  if (!property)
    return;
  // Has to come before showEditor, which disables OK again for an empty text field.
  enableOk(true);
  destroyEditor();
  OdDbObjectPtr representative = openRepresentative();
  if (representative.isNull())
    return;
  if (QWidget* editor = createEditor(property, representative.get()))
    showEditor(editor);
  setOperators(property, representative);
}

// Adapts the value area to the operator, with lastOperator telling which state is being left. A
// change between plain comparisons, such as Equals to Not equal to, keeps the editor and what was
// typed in it.
void CVyDlgSmartSelect::operatorIndexChanged(int)
{
  const CVyPropertyDescription* property = currentDescription();
  if (!property)
    return;
  OdDbObjectPtr representative = openRepresentative();
  if (representative.isNull())
    return;
  const OperatorType::Type op = getCurrentOperation(property, representative);
  if (op == OperatorType::Wildcard)
  {
    // A pattern needs free text, so a plain line edit replaces whatever the property had, for
    // example a list of block names.
    destroyEditor();
    auto* edit = new QLineEdit();
    m_ui->valueLayout->addWidget(edit);
    valueWidget = edit;
    connect(edit, &QLineEdit::textChanged, this, &CVyDlgSmartSelect::valueChanged);
    m_ui->lProperties->setEnabled(true);
  }
  else if (op == OperatorType::SpecifyAll)
  {
    // The row is kept so that leaving Specify All can select the same property again.
    savedPropertyRow = m_ui->lProperties->currentRow();
    m_ui->lProperties->setEnabled(false);
    m_ui->lProperties->clearSelection();
    m_ui->lblValue->hide();
    m_ui->selectButton->setEnabled(false);
    destroyEditor();
    enableOk(true);
  }
  else
  {
    if (lastOperator == OperatorType::Wildcard)
    {
      lastOperator = op;
      // Builds the property's own editor again in place of the pattern field.
      propertyChanged();
    }
    else if (lastOperator == OperatorType::SpecifyAll)
    {
      lastOperator = op;
      // Selecting the row again runs propertyChanged, which refills the operator box. Going from
      // Specify All to Not equal to, row 1 is remembered, the box refilled and row 1 set again;
      // without the flag the box would jump back to Equals.
      keepOperatorIndex = true;
      m_ui->lProperties->setCurrentRow(savedPropertyRow);
      keepOperatorIndex = false;
    }
    m_ui->lProperties->setEnabled(true);
    m_ui->lblValue->show();
    m_ui->selectButton->setEnabled(true);
  }
  lastOperator = op;
}

// Only an empty text disables OK; blanks count as a value.
void CVyDlgSmartSelect::valueChanged(const QString& text)
{
  enableOk(!text.isEmpty());
}

// Reads the value back by the same cases in which createEditor chose the widget. If the widget is
// missing or of another class, the cast gives null and searchItem.value keeps what it held.
void CVyDlgSmartSelect::fillValue(const CVyPropertyDescription* property, const OdDbObject* representative)
{
  const CVyPropertyType& type = property->GetPropertyType();
  const CVyVariant current = valueOf(property, representative);
  const int currentType = int(current.type());
  auto* edit = qobject_cast<QLineEdit*>(valueWidget);
  auto* combo = qobject_cast<QComboBox*>(valueWidget);
  auto* colors = qobject_cast<CVyQtColorComboBox*>(valueWidget);
  const bool wildcard = searchItem.operation == OperatorType::Wildcard;
  const QString name = property->Name().toQString();

  if (isOneOf(type, {PT::kBackgroundColorGUID, PT::kHatchColorGUID, PT::kBackgroundColorWithNoneGUID}))
  {
    if (colors)
      searchItem.value = CVyVariant(colors->getColor());
  }
  else if (type.Is(PT::kLayerGUID))
  {
    if (auto* layers = qobject_cast<CVyQtLayerStandardComboBox*>(valueWidget))
    {
      OdDbObjectId layer = layers->getLayerId();
      // When the box yields no layer, the drawing's current layer is taken.
      if (layer.isNull() && database())
        layer = database()->getCLAYER();
      searchItem.value = CVyVariant(layer);
    }
  }
  else if (type.Is(PT::kLinetypeGUID))
  {
    if (auto* linetypes = qobject_cast<CVyQtLineTypeStandardComboBox*>(valueWidget))
      searchItem.value = CVyVariant(linetypes->getLinetypeTableRecord());
  }
  else if (type.Is(PT::kPlotStyleGUID))
  {
    // Reverses the conversion to display names made when the list was filled.
    if (combo)
      searchItem.value = CVyVariant(CVyUtils::cvtByNameFromDisplayName(CVyString(combo->currentText())));
  }
  else if (type.Is(PT::kLineweightGUID))
  {
    if (auto* weights = dynamic_cast<CVyQtLineWeightCombobox*>(valueWidget))
      searchItem.value = CVyVariant(int(weights->getCurrentValue()));
  }
  else if (type.Is(PT::kHyperlinkGUID))
  {
    if (edit)
      searchItem.value = CVyPropertiesWindow::ConvertTextToVariant(edit->text(), currentType);
  }
  else if (type.Is(PT::kTransparencyGUID))
  {
    if (edit)
      searchItem.value = CVyPropertiesWindow::ConvertTextToTransparency(edit->text());
  }
  else if (type.Is(PT::kDimStyleGUID))
  {
    // The texts came from tableNames, so the exact comparison finds them; a name that is no longer
    // in the table gives a null id.
    if (combo && database())
      searchItem.value = CVyVariant(tableRecord(database()->getDimStyleTableId(), combo->currentText()));
  }
  else if (type.Is(PT::kTextStyleGUID))
  {
    if (auto* styles = qobject_cast<CVyQtTextStyleCombobox*>(valueWidget))
      searchItem.value = CVyVariant(styles->getTextStyleTableRecord());
  }
  else if (type.Is(PT::kMLeaderStyleGUID))
  {
    if (combo && database())
      searchItem.value = CVyVariant(dictionaryEntry(database()->getMLeaderStyleDictionaryId(false), combo->currentText()));
  }
  else
  {
    switch (declaredType(property, current))
    {
    case CVyVariant::kEmpty:
    case CVyVariant::kString:
      // The text is converted to the type of the sample value, which can differ from the declared
      // type that chose this case.
      if (edit)
        searchItem.value = CVyPropertiesWindow::ConvertTextToVariant(edit->text(), currentType);
      else if (combo && !wildcard)
      {
        // Names of multiline styles are converted from their display form as plot styles are,
        // while block names are taken as shown.
        const bool styleList = dynamic_cast<const OdDbMline*>(representative) &&
                               name.compare(propertyText("RLineStyle"), Qt::CaseInsensitive) == 0;
        searchItem.value = CVyVariant(styleList ? CVyUtils::cvtByNameFromDisplayName(CVyString(combo->currentText()))
                                                : CVyString(combo->currentText()));
      }
      break;
    case CVyVariant::kDouble:
    case CVyVariant::kInt:
      if (auto* number = qobject_cast<CVyQtUnitLineEdit*>(valueWidget))
        searchItem.value = CVyVariant(number->getValue());
      break;
    case CVyVariant::kColor:
      if (colors)
        searchItem.value = CVyVariant(colors->getColor());
      break;
    case CVyVariant::kCollection:
      // Pairs the elements of the sample with the chosen row: picking the third entry gives the
      // same elements with index 2.
      if (combo && !colors && current.collection())
        searchItem.value =
          CVyVariant(CVyVariantCollection(current.collection()->elements(), combo->currentIndex()));
      break;
    default: break;
    }
  }
  // Has to come last, because it replaces what the cases above stored. A pattern such as A* must
  // stay text and not be converted to the type of the sample value.
  if (wildcard && edit)
    searchItem.value = CVyVariant(CVyString(edit->text()));
}
