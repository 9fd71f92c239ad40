#pragma once
#include "CVyDialog.h"

class CVyCommandContext;
class QLineEdit;

// Asks the text of a text condition; OK writes it into the caller's string.
class CVyDlgFilterString : public CVyDialog
{
  Q_OBJECT
public:
  CVyDlgFilterString(CVyCommandContext* context, QString* result, QWidget* parent = nullptr);
  void setString(const QString& text);

private slots:
  void setValue();

private:
  QLineEdit* m_line;
  QString* m_result;
  CVyCommandContext* m_context;
};
