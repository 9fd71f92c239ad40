#pragma once
#include "CVyMetaTypes.h"
#include "CVyQtComboBox.h"
#include "OdDbObjectId.h"

class OdDbDatabase;

// A list of the records of one symbol table of a drawing, in table order; each row keeps the
// record's id. The layer, linestyle and text style lists build on it.
class CVyQtSymbolTableComboBox : public CVyQtComboBox
{
  Q_OBJECT
public:
  CVyQtSymbolTableComboBox(OdDbDatabase* database, QWidget* parent);

  // The id of the current row; null when no row is current.
  OdDbObjectId currentRecordId() const;
  // Makes the row of that record current; false when the list lacks it.
  bool setCurrentRecordId(const OdDbObjectId& id);

protected:
  // Appends the table's records; `skipByNames` leaves out "ByLayer" and "ByBlock".
  void fillFromTable(const OdDbObjectId& tableId, bool skipByNames);
  void addRecord(const QString& text, const OdDbObjectId& id);
  OdDbDatabase* database() const { return m_database; }

private:
  OdDbDatabase* m_database;
};
