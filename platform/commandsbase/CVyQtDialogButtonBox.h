#pragma once
#include <QDialogButtonBox>

// The button box of the module's dialogs.
class CVyQtDialogButtonBox : public QDialogButtonBox
{
public:
  explicit CVyQtDialogButtonBox(QWidget* parent = nullptr);
};
