/*
 * Lists the names of one kind of drawing object that match a typed pattern and hands the selected
 * ones back through the caller's list. The constructor fills the list once, and each change of the
 * pattern fills it again from the database. fillList picks the source by type: a symbol table, the
 * multiline style dictionary or the predefined hatch patterns. A source that cannot be opened ends
 * the dialog as if cancelled. The result list is held by pointer and must outlive the dialog.
 */
#include "VyDlgFilterSelect.h"
#include "CVyQtDialogButtonBox.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbSymbolTable.h"
#include "OdWildcard.h"
#include "VyCommandHatch.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

CVyDlgFilterSelect::CVyDlgFilterSelect(OdSmartPtr<CVyDatabase> database, SelectTypes::Type type, QStringList* result,
                                       QWidget* parent)
  : CVyDialog(parent, true, Qt::WindowFlags(0x8003000)), m_database(database), m_type(type), m_result(result)
{
  setObjectName(QStringLiteral("CVyDlgFilterSelect"));
  resize(215, 163);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  auto* label = new QLabel(tr("Pattern:"), this);
  label->setObjectName(QStringLiteral("label"));
  m_pattern = new QLineEdit(QStringLiteral("*"), this);
  m_pattern->setObjectName(QStringLiteral("patternEdit"));
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("listWidget"));
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* buttons = new CVyQtDialogButtonBox(this);
  buttons->setObjectName(QStringLiteral("buttonBox"));
  buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  grid->addWidget(label, 0, 0);
  grid->addWidget(m_pattern, 0, 1);
  grid->addWidget(m_list, 1, 0, 1, 2);
  grid->addWidget(buttons, 2, 0, 1, 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  fillList();
  connect(m_pattern, &QLineEdit::textChanged, this, &CVyDlgFilterSelect::fillList);
  // Runs after accept(), as slots are called in the order of connection, but still within the same
  // signal, so the names are in the list by the time exec() returns.
  connect(buttons, &QDialogButtonBox::accepted, this, &CVyDlgFilterSelect::setValue);
}

CVyDlgFilterSelect::~CVyDlgFilterSelect() = default;

// Every refill drops the user's selection and starts again at the first row, so OK without a click
// returns the first name. A type without a case, such as None, leaves an empty list and is no
// failure.
void CVyDlgFilterSelect::fillList()
{
  m_list->clear();
  bool ok = true;
  // Tested before the switch because the fill methods use the database without a check of their
  // own.
  if (m_database.isNull())
    ok = false;
  else
    switch (m_type)
    {
    case SelectTypes::Layers: ok = fillTable(m_database->getLayerTableId(), false); break;
    case SelectTypes::Blocks: ok = fillTable(m_database->getBlockTableId(), true); break;
    case SelectTypes::DimStyles: ok = fillTable(m_database->getDimStyleTableId(), false); break;
    case SelectTypes::LineTypes: ok = fillTable(m_database->getLinetypeTableId(), false); break;
    case SelectTypes::TextStyles: ok = fillTable(m_database->getTextStyleTableId(), false); break;
    case SelectTypes::MLineStyles: ok = fillMLineStyles(); break;
    case SelectTypes::HatchPatterns: fillHatchPatterns(); break;
    default: break;
    }
  if (!ok)
  {
    m_list->clear();
    // Rejected once the run starts, since a dialog not yet shown cannot end.
    QTimer::singleShot(0, this, &QDialog::reject);
    return;
  }
  if (m_list->count() > 0)
    m_list->setCurrentRow(0);
}

bool CVyDlgFilterSelect::fillTable(const OdDbObjectId& tableId, bool blocks)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForRead).get());
  if (table.isNull())
    return false;
  const OdString pattern = m_pattern->text();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbSymbolTableRecordPtr record = it->getRecord();
    if (record.isNull())
      continue;
    if (blocks)
    {
      // The raw pointer outlives the temporary smart pointer of the cast because `record` still
      // holds the object.
      OdDbBlockTableRecord* block = OdDbBlockTableRecord::cast(record.get()).get();
      // Layout blocks and anonymous blocks are left out, as are records that turn out not to be
      // blocks.
      if (!block || block->isLayout() || block->isAnonymous())
        continue;
    }
    const OdString name = record->getName();
    if (odutWcMatchNoCase(name, pattern))
      m_list->addItem(name.toQString());
  }
  return true;
}

bool CVyDlgFilterSelect::fillMLineStyles()
{
  OdDbDictionaryPtr styles =
    OdDbDictionary::cast(m_database->getMLStyleDictionaryId(true).openObject(OdDb::kForRead).get());
  if (styles.isNull())
    return false;
  const OdString pattern = m_pattern->text();
  for (OdDbDictionaryIteratorPtr it = styles->newIterator(OdRx::kDictSorted); !it->done(); it->next())
    if (odutWcMatchNoCase(it->name(), pattern))
      m_list->addItem(it->name().toQString());
  return true;
}

// Works without wildcards, apart from a lone "*" that keeps all: other text is looked for as part
// of the name, with case counting. The prefix goes first, so the test sees the name as listed;
// "ACAD_ISO02W100" becomes "ISO02W100", which "ISO" keeps.
void CVyDlgFilterSelect::fillHatchPatterns()
{
  const QString pattern = m_pattern->text();
  for (QString name : CVyCommandHatch::LoadPredefPatterns(m_database->getMEASUREMENT()))
  {
    name.remove(QStringLiteral("ACAD_"));
    if (pattern == QLatin1String("*") || name.contains(pattern, Qt::CaseSensitive))
      m_list->addItem(name);
  }
}

// Names not in the list are passed over. Call it after the pattern is set, since a change of
// pattern refills the list and loses the selection.
void CVyDlgFilterSelect::setSelection(const QString& names)
{
  // The names given replace the first row that every fill selects by itself.
  m_list->clearSelection();
  for (const QString& part : names.split(','))
    for (QListWidgetItem* row : m_list->findItems(part, Qt::MatchFixedString))
      row->setSelected(true);
}

void CVyDlgFilterSelect::setValue()
{
  for (QListWidgetItem* row : m_list->selectedItems())
    m_result->append(row->text());
}
