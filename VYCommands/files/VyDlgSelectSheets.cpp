/*
 * Shows the layouts of the active drawing as check boxes in a list and turns the ticked boxes back
 * into object ids. The text of a box is the link between the two: the constructor writes the
 * dictionary name into it, and both the sorting and getLayouts look the id up again by that text.
 * The text must therefore stay the exact layout name, and the same drawing must still be active
 * when the ids are fetched. Changes to the ticks end in buttonCheck, which decides which buttons
 * are enabled.
 */
#include "VyDlgSelectSheets.h"

#include "CVyDocument.h"
#include "CVyDocumentManager.h"
#include "CVyQtDialogButtonBox.h"
#include "OdDbDictionary.h"
#include "OdDbLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

namespace
{
// Gives null when there is no active document, no database or no dictionary behind the id; both
// callers test for that.
OdDbDictionaryPtr layouts()
{
  CVyDocument* document = ACTIVE_DOCUMENT();
  CVyDatabase* db = document ? document->GetDatabase() : nullptr;
  return db ? OdDbDictionary::cast(db->getLayoutDictionaryId().openObject().get()) : OdDbDictionaryPtr();
}

// An id that does not open as a layout sorts as if its tab order were 0.
int tabOrder(const OdDbObjectId& id)
{
  OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject().get());
  return layout ? layout->getTabOrder() : 0;
}
} // namespace

CVyDlgSelectSheets::CVyDlgSelectSheets(OdDbObjectId layoutId, QWidget* parent)
  : CVyDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
  setObjectName(QStringLiteral("CVyDlgSelectSheetsClass"));
  setWindowTitle(tr("Select Sheets for export to PDF"));
  resize(365, 342);
  auto* grid = new QGridLayout(this);
  m_sheets = new QListWidget(this);
  m_sheets->setObjectName(QStringLiteral("lwSheets"));
  grid->addWidget(m_sheets, 0, 0, 1, 3);
  m_clear = new QPushButton(tr("Clear all"), this);
  m_clear->setObjectName(QStringLiteral("pbClear"));
  m_select = new QPushButton(tr("Select all"), this);
  m_select->setObjectName(QStringLiteral("pbSelect"));
  auto* buttons = new CVyQtDialogButtonBox(this);
  buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  m_ok = buttons->button(QDialogButtonBox::Ok);
  grid->addWidget(m_clear, 1, 0);
  grid->addWidget(m_select, 1, 1);
  grid->addWidget(buttons, 1, 2);
  // The codes 1 and 0 equal QDialog::Accepted and QDialog::Rejected.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(1); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(0); });
  connect(m_clear, &QPushButton::clicked, this, &CVyDlgSelectSheets::clearAll);
  connect(m_select, &QPushButton::clicked, this, &CVyDlgSelectSheets::selectAll);

  OdDbDictionaryPtr dictionary = layouts();
  for (OdDbDictionaryIteratorPtr it = dictionary ? dictionary->newIterator() : OdDbDictionaryIteratorPtr();
       it && !it->done(); it->next())
  {
    const int order = tabOrder(it->objectId());
    // Insertion sort by tab order: the new row goes behind every box with a lower or equal order.
    // With 0 and 2 in the list, a layout of order 1 stops at row 1; equal orders stay in
    // dictionary order. Each earlier row must already have its check box, as the loop reads the
    // text without a test.
    int row = 0;
    while (row < m_sheets->count() &&
           tabOrder(dictionary->getAt(OdString(qobject_cast<QCheckBox*>(m_sheets->itemWidget(m_sheets->item(row)))->text()))) <= order)
      ++row;
    auto* item = new QListWidgetItem;
    // The item has to be in the list before setItemWidget can attach a box to it.
    m_sheets->insertItem(row, item);
    auto* box = new QCheckBox(it->name().toQString(), m_sheets);
    box->setChecked(it->objectId() == layoutId);
    m_sheets->setItemWidget(item, box);
    connect(box, &QCheckBox::clicked, this, &CVyDlgSelectSheets::buttonCheck);
  }
  // Sets the first button states; if no layout has the given id, nothing is ticked and OK starts
  // disabled.
  buttonCheck();
}

// The vector is not emptied first, so ids already in it stay in front. A null pointer or a missing
// dictionary leaves everything as it was.
void CVyDlgSelectSheets::getLayouts(std::vector<OdDbObjectId>* ids) const
{
  OdDbDictionaryPtr dictionary = layouts();
  if (!dictionary || !ids)
    return;
  for (int row = 0; row < m_sheets->count(); ++row)
    if (auto* box = qobject_cast<QCheckBox*>(m_sheets->itemWidget(m_sheets->item(row))); box && box->isChecked())
      ids->push_back(dictionary->getAt(OdString(box->text())));
}

void CVyDlgSelectSheets::setAll(bool checked)
{
  for (int row = 0; row < m_sheets->count(); ++row)
    if (auto* box = qobject_cast<QCheckBox*>(m_sheets->itemWidget(m_sheets->item(row))))
      box->setChecked(checked);
  // setChecked does not emit clicked, so the connection made in the constructor stays silent and
  // the buttons are updated here, once for the whole list.
  buttonCheck();
}

void CVyDlgSelectSheets::clearAll()
{
  setAll(false);
}

void CVyDlgSelectSheets::selectAll()
{
  setAll(true);
}

void CVyDlgSelectSheets::buttonCheck()
{
  int ticked = 0;
  for (int row = 0; row < m_sheets->count(); ++row)
    if (auto* box = qobject_cast<QCheckBox*>(m_sheets->itemWidget(m_sheets->item(row))); box && box->isChecked())
      ++ticked;
  // With three sheets and one ticked, all three buttons are enabled; with three ticked, "Select
  // all" goes grey. An empty list disables all three, since 0 is neither above 0 nor below the
  // count.
  m_clear->setEnabled(ticked > 0);
  m_select->setEnabled(ticked < m_sheets->count());
  m_ok->setEnabled(ticked > 0);
}
