#pragma once
#include "CVyQtComboBox.h"
#include "OdDbObjectId.h"

class OdDbDatabase;

// The linestyle lists of the module's dialogs: each row one linestyle record of a drawing.
class CVyQtLineTypeComboBoxBase : public CVyQtComboBox
{
  Q_OBJECT
public:
  explicit CVyQtLineTypeComboBoxBase(QWidget* parent = nullptr);

  // "ByLayer", "ByBlock", "Continuous" or the linestyle's name; empty for an id that does not
  // open as a linestyle.
  static QString returnDisplayString(const OdDbObjectId& id);

  // ByLayer, ByBlock, then the other records of the drawing's linestyle table in its order.
  void fill(OdDbDatabase* database);
  // Selects the row of the record; no row is current when the list lacks it.
  void setCurrentValue(const OdDbObjectId& id);
  // The record of the current row; null when no row is current.
  OdDbObjectId getLinetypeTableRecord() const;
};

// A linestyle list filled from a drawing.
class CVyQtLineTypeComboBox : public CVyQtLineTypeComboBoxBase
{
  Q_OBJECT
public:
  explicit CVyQtLineTypeComboBox(OdDbDatabase* database, QWidget* parent = nullptr);
};
