#pragma once
#include "CVyDialog.h"
#include "OdDbObjectId.h"

#include <vector>

class QListWidget;
class QPushButton;

// The sheets of the active drawing, the model included, as check boxes in tab order; the
// given one starts ticked. OK needs at least one ticked.
class CVyDlgSelectSheets : public CVyDialog
{
  Q_OBJECT
public:
  CVyDlgSelectSheets(OdDbObjectId layoutId, QWidget* parent);
  // Appends the ids of the ticked sheets, in list order.
  void getLayouts(std::vector<OdDbObjectId>* ids) const;

private slots:
  void clearAll();
  void selectAll();
  void buttonCheck();

private:
  void setAll(bool checked);
  QListWidget* m_sheets;
  QPushButton* m_clear;
  QPushButton* m_select;
  QPushButton* m_ok;
};
