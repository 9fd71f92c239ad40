#pragma once
#include "CVyQtSymbolTableComboBox.h"

// The layers of a drawing, the current layer chosen at first.
class CVyQtLayerStandardComboBox : public CVyQtSymbolTableComboBox
{
  Q_OBJECT
public:
  explicit CVyQtLayerStandardComboBox(OdDbDatabase* database, QWidget* parent = nullptr);
  // The chosen layer; null when none is chosen.
  OdDbObjectId getLayerId() const { return currentRecordId(); }
};
