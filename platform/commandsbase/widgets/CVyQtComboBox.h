#pragma once
#include <QComboBox>

// The drop-down list of the module's dialogs.
class CVyQtComboBox : public QComboBox
{
  Q_OBJECT
public:
  explicit CVyQtComboBox(QWidget* parent = nullptr);
};
