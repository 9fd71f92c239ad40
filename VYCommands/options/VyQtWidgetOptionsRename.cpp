#include "VyQtWidgetOptionsRename.h"

#include "CVyString.h"
#include "VyQtWidgetOptionsBase.h"
#include "ui_CVyQtWidgetOptionsRename.h"

#include <QPushButton>

CVyQtWidgetOptionsRename::CVyQtWidgetOptionsRename(QWidget* parent, const QString& title, const QString& text,
                                                   const QString* currentName)
  : CVyDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
    m_ui(std::make_unique<Ui_CVyQtWidgetOptionsRename>()),
    m_page(qobject_cast<CVyQtWidgetOptionsBase*>(parent)),
    m_initialText(text),
    m_currentName(currentName)
{
  m_ui->setupUi(this);
  setWindowTitle(title);
  m_ui->leName->setText(text);
  connect(m_ui->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
          &CVyQtWidgetOptionsRename::Accept);
  connect(m_ui->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
          &CVyQtWidgetOptionsRename::Reject);
}

CVyQtWidgetOptionsRename::~CVyQtWidgetOptionsRename() = default;

QString CVyQtWidgetOptionsRename::getInput() const
{
  return m_ui->leName->text();
}

void CVyQtWidgetOptionsRename::Accept()
{
  if (!m_page)
  {
    accept();
    return;
  }
  const QString text = m_ui->leName->text();
  if (m_currentName && text == *m_currentName)
  {
    reject();
    return;
  }
  if (m_page->isValidName(CVyString(text)))
    accept();
}
