#pragma once
#include <QDialogButtonBox>

// The button box of the module's dialogs: its Help button shows the help of the host dialog
// it sits in, as F1 does.
class CVyQtDialogButtonBox : public QDialogButtonBox
{
public:
  explicit CVyQtDialogButtonBox(QWidget* parent = nullptr);
};
