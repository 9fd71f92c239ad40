#pragma once
#include "CVyDialog.h"
#include "CVyString.h"

class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;

// A standard paper of the PDF device, or a custom width and height; the size is handed back
// in millimetres.
class CVyDlgSheetSize : public CVyDialog
{
  Q_OBJECT
public:
  explicit CVyDlgSheetSize(QWidget* parent);
  void getSheetSize(double& width, double& height) const;
  CVyString getCanonicalMediaName() const;
  bool isCustomSize() const;

private slots:
  void refreshParameters(QListWidgetItem* current);
  void changeCustomStandard();

private:
  void enableStandard(bool standard);
  QRadioButton* m_standard;
  QRadioButton* m_custom;
  QListWidget* m_papers;
  QDoubleSpinBox* m_width;
  QDoubleSpinBox* m_height;
  QLineEdit* m_units;
};
