#pragma once
#include "CVyQtSymbolTableComboBox.h"

// The text styles of a drawing (shape files left out), the current one chosen.
class CVyQtTextStyleCombobox : public CVyQtSymbolTableComboBox
{
  Q_OBJECT
public:
  explicit CVyQtTextStyleCombobox(OdDbDatabase* database, QWidget* parent = nullptr);
  OdDbObjectId getTextStyleTableRecord() const { return currentRecordId(); }
};
