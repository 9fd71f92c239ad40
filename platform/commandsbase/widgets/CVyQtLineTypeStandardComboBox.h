#pragma once
#include "CVyQtSymbolTableComboBox.h"

// "ByLayer", "ByBlock", then the other linestyles of a drawing; the current one chosen.
class CVyQtLineTypeStandardComboBox : public CVyQtSymbolTableComboBox
{
  Q_OBJECT
public:
  explicit CVyQtLineTypeStandardComboBox(OdDbDatabase* database, QWidget* parent = nullptr);
  OdDbObjectId getLinetypeTableRecord() const { return currentRecordId(); }
};
