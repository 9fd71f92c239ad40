#pragma once
#include <QComboBox>

// The list of the module's dialogs; an editable one keeps what was typed when it loses the
// focus instead of adding it as an entry.
class CVyQtComboBox : public QComboBox
{
public:
  explicit CVyQtComboBox(QWidget* parent = nullptr);
};
