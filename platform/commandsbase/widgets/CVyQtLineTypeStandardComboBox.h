#pragma once
#include "CVyQtLineTypeComboBox.h"

// The linestyle list of a drawing with its current linestyle chosen.
class CVyQtLineTypeStandardComboBox : public CVyQtLineTypeComboBox
{
  Q_OBJECT
public:
  explicit CVyQtLineTypeStandardComboBox(OdDbDatabase* database, QWidget* parent = nullptr);
};
