/*
 * Gives the option pages their common life cycle and a few shared helpers. Showing a page runs
 * onShow, which fills the controls from the dialog's temporary database; hiding it runs onHide,
 * which writes them back and clears the modified flag. Both depend on the running dialog in
 * CVyDlgNOptions::ms_inst and do nothing without it. The modified signal sets the flag through the
 * connection made in the constructor, so a page only has to emit it. The static helpers propose
 * style names, fill the coordinate system list and chain the modified signal of one page to
 * another.
 */
#include "VyQtWidgetOptionsBase.h"

#include "CVyApplicationServices.h"
#include "CVyDatabase.h"
#include "CVySystemServices.h"
#include "OdDbSymbolTable.h"
#include "VyDlgNOptions.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTreeWidgetItem>

CVyQtWidgetOptionsBase::CVyQtWidgetOptionsBase(QWidget* parent, CVyDatabase*, CVyCommandContext* context)
  : QWidget(parent),
    m_appServices(GetVySystemServices()->GetApplicationServices()),
    m_systemServices(GetVySystemServices()),
    m_commandContext(context)
{
  connect(this, &CVyQtWidgetOptionsBase::modified, this, &CVyQtWidgetOptionsBase::OnModified);
}

CVyQtWidgetOptionsBase::~CVyQtWidgetOptionsBase() = default;

CVyDatabase* CVyQtWidgetOptionsBase::GetTempDatabase() const
{
  return CVyDlgNOptions::ms_inst ? CVyDlgNOptions::ms_inst->GetTempDatabase() : nullptr;
}

CVyDatabase* CVyQtWidgetOptionsBase::GetOriginalDatabase() const
{
  return CVyDlgNOptions::ms_inst ? CVyDlgNOptions::ms_inst->GetOriginalDatabase() : nullptr;
}

CVyProfileStore* CVyQtWidgetOptionsBase::GetProfile() const
{
  return m_systemServices->GetProfileStore();
}

void CVyQtWidgetOptionsBase::sltInitSettings()
{
  initControls(GetTempDatabase());
}

bool CVyQtWidgetOptionsBase::sltSaveSettings()
{
  return saveControls(GetTempDatabase());
}

void CVyQtWidgetOptionsBase::showEvent(QShowEvent* event)
{
  onShow();
  QWidget::showEvent(event);
}

void CVyQtWidgetOptionsBase::hideEvent(QHideEvent* event)
{
  onHide();
  QWidget::hideEvent(event);
}

void CVyQtWidgetOptionsBase::onShow()
{
  CVyDlgNOptions* dialog = CVyDlgNOptions::ms_inst;
  // While the dialog reports tab initialisation nothing is loaded and m_controlsLoaded is left
  // alone, so a page shown only then is not saved by onHide with controls that were never filled.
  if (!dialog || dialog->IsInsideTabInit())
    return;
  initControls(GetTempDatabase());
  m_controlsLoaded = true;
}

void CVyQtWidgetOptionsBase::onHide()
{
  CVyDlgNOptions* dialog = CVyDlgNOptions::ms_inst;
  // Hiding also happens when the dialog closes, and a cancelled dialog must not write; after OK
  // this path stays out as well.
  if (!dialog || dialog->IsInsideTabInit() || dialog->IsDialogCanceled() || dialog->IsDialogOkButtonPressed() ||
      !m_controlsLoaded)
    return;
  saveControls(GetTempDatabase());
  // Saved now: the dialog keeps Apply enabled only while another page still holds a change.
  m_modified = false;
  emit unmodified();
}

void CVyQtWidgetOptionsBase::enable(bool on)
{
  setDisabled(!on);
  if (m_treeItem)
    m_treeItem->setFlags(on ? m_treeItem->flags() | Qt::ItemIsEnabled : m_treeItem->flags() & ~Qt::ItemIsEnabled);
  if (on)
    initControls(GetTempDatabase());
}

void CVyQtWidgetOptionsBase::setDependency(CVyQtWidgetOptionsBase* partner, int slot)
{
  if (m_dependencies.empty())
    m_dependencies.assign(3, nullptr);
  // A partner that is already stored keeps its slot, whatever slot is asked for now: adding p with
  // -1 and then with 2 leaves it in slot 0. With all three slots taken, -1 stores nothing.
  if (std::find(m_dependencies.begin(), m_dependencies.end(), partner) != m_dependencies.end())
    return;
  if (slot == -1)
  {
    auto free = std::find(m_dependencies.begin(), m_dependencies.end(), nullptr);
    if (free != m_dependencies.end())
      *free = partner;
  }
  else if (slot >= 0 && slot < 3)
  {
    m_dependencies[size_t(slot)] = partner;
  }
}

CVyQtWidgetOptionsBase* CVyQtWidgetOptionsBase::dependency(int slot) const
{
  return slot >= 0 && size_t(slot) < m_dependencies.size() ? m_dependencies[size_t(slot)] : nullptr;
}

namespace
{
bool taken(const QStringList& names, const QString& name)
{
  return names.contains(name, Qt::CaseInsensitive);
}

// The name without its copy prefixes; false when it had none.
bool stripCopy(QString& name)
{
  // The numbered form goes first and alone: "Copy(2) of Copy of B" becomes "Copy of B", not "B".
  // Neither pattern is anchored, so a prefix inside the name is removed too.
  static const QRegularExpression numbered(QStringLiteral("Copy\\([0-9]{1,3}\\) of "));
  static const QRegularExpression plain(QStringLiteral("Copy of "));
  const QString before = name;
  if (name.contains(numbered))
    name.remove(numbered);
  else
    name.remove(plain);
  return name != before;
}

// Replaces up to three trailing digits by a counter that starts again at 1, so "Style5" gives
// "Style1" if that is free. With "Style" and "Style1" in use, "Style" becomes "Style1", then
// "Style1" again as the counter starts, then "Style2". The continue below still runs the loop's
// test, so an appended 1 is checked as well.
void numberedName(const QStringList& names, QString& result)
{
  static const QRegularExpression digits(QStringLiteral("[0-9]{1,3}$"));
  int counter = 0;
  do
  {
    const QRegularExpressionMatch match = digits.match(result);
    if (!match.hasMatch())
    {
      result += QLatin1Char('1');
      continue;
    }
    const int number = match.captured().toInt();
    result.chop(match.capturedLength());
    if (counter > 0 || number != counter)
      result += QString::number(++counter);
    else
      result += QLatin1Char('1');
  } while (taken(names, result));
}

// "Copy of B", or "Copy(k) of B" past the copies of B in use; a proposal that is taken
// already is counted up until it is free.
void copyName(const QStringList& names, QString& result)
{
  QString base = result;
  stripCopy(base);
  // For B with "Copy of B" in use, the count reaches 2 and the first proposal is "Copy(2) of B".
  int count = 1;
  for (QString entry : names)
    if (stripCopy(entry) && entry.compare(base, Qt::CaseInsensitive) == 0)
      ++count;
  for (;; ++count)
  {
    result = count == 1 ? QStringLiteral("Copy of %1").arg(base) : QStringLiteral("Copy(%1) of %2").arg(count).arg(base);
    if (!taken(names, result))
      return;
  }
}
} // namespace

QString& CVyQtWidgetOptionsBase::suggestNewName(const QStringList& names, int index, const QString& name,
                                                const bool& copy)
{
  // The caller gets a reference to this one static string, and the next call overwrites it; copy
  // the result to keep it.
  static QString result;
  result = !name.isEmpty() ? name : names.value(index);
  if (copy)
    copyName(names, result);
  else
    numberedName(names, result);
  // An empty start name ends up here as "1" when that is free, and becomes "Standard1".
  if (result.size() == 1 && result[0] >= QLatin1Char('1') && result[0] <= QLatin1Char('9'))
    result.prepend(QCoreApplication::translate("CVyQtWidgetOptionsBase", "Standard"));
  return result;
}

void CVyQtWidgetOptionsBase::InitUCSRelativeToComboBox(QComboBox* list)
{
  const int current = list->currentIndex();
  // Blocked so that clearing and refilling do not reach the pages as a user's choice. The
  // selection is restored by position, after signals are back on; a position past the new end
  // falls back to "World".
  list->blockSignals(true);
  list->clear();
  list->addItem(QCoreApplication::translate("CVyQtWidgetOptionsBase", "World"), 0);
  CVyDatabase* db = CVyDlgNOptions::ms_inst ? CVyDlgNOptions::ms_inst->GetTempDatabase() : nullptr;
  if (db)
  {
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getUCSTableId().openObject().get());
    if (table)
      for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
        if (OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(it->getRecordId().openObject().get()))
          list->addItem(record->getName().toQString(),
                        QVariant::fromValue(static_cast<void*>(record->objectId().stub())));
  }
  list->blockSignals(false);
  list->setCurrentIndex(current >= 0 && current < list->count() ? current : 0);
}

bool CVyQtWidgetOptionsBase::ConnectModifiedSignals(int sourcePageId, int targetPageId)
{
  CVyDlgNOptions* dialog = CVyDlgNOptions::ms_inst;
  CVyQtWidgetOptionsBase* source = dialog ? dialog->GetWidgetById(sourcePageId) : nullptr;
  CVyQtWidgetOptionsBase* target = dialog ? dialog->GetWidgetById(targetPageId) : nullptr;
  if (!source || !target)
    return false;
  // The target's own connection to OnModified then sets its flag. Link a pair in one direction
  // only: linked both ways, each emission would trigger the other without end.
  return bool(connect(source, &CVyQtWidgetOptionsBase::modified, target, &CVyQtWidgetOptionsBase::modified));
}
