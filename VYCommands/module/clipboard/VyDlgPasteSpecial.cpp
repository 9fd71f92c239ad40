/*
 * Shows the paste formats as list rows, each carrying its code as item data, so the command gets
 * back a code and never depends on row order or translated text.
 */
#include "VyDlgPasteSpecial.h"

#include "ui_CVyDlgPasteSpecial.h"

CVyDlgPasteSpecial::CVyDlgPasteSpecial(QWidget* parent)
  : CVyDialog(parent, true, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
    m_ui(new Ui_CVyDlgPasteSpecial)
{
  m_ui->setupUi(this);
  SetHelpId(3055);
}

// Defined here because the unique_ptr needs the complete Ui class, which the header only declares.
CVyDlgPasteSpecial::~CVyDlgPasteSpecial() = default;

void CVyDlgPasteSpecial::addToList(const QString& text, const QVariant& code)
{
  auto* item = new QListWidgetItem(text);
  item->setData(Qt::UserRole, code);
  m_ui->pListFormat->addItem(item);
  m_ui->pListFormat->setCurrentRow(0);
}

int CVyDlgPasteSpecial::getFormat()
{
  QListWidgetItem* item = m_ui->pListFormat->currentItem();
  // This value matches no paste format, so the command's switch falls to its default.
  return item ? item->data(Qt::UserRole).toInt() : -5001;
}

QListWidgetItem* CVyDlgPasteSpecial::getSelectedEntry() const
{
  return m_ui->pListFormat->currentItem();
}

QDialogButtonBox* CVyDlgPasteSpecial::getButtonBox() const
{
  return m_ui->buttonBox;
}

QStringList CVyDlgPasteSpecial::entries() const
{
  QStringList texts;
  for (int row = 0; row < m_ui->pListFormat->count(); ++row)
    texts << m_ui->pListFormat->item(row)->text();
  return texts;
}

void CVyDlgPasteSpecial::selectRow(int row)
{
  m_ui->pListFormat->setCurrentRow(row);
}
