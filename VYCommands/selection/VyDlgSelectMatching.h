#pragma once
#include "CVyDialog.h"

#include <memory>

class Ui_CVyDlgSelectMatching;

// The settings of SELECTMATCHING: which properties must match besides the type, one check box
// per bit of the select matching mask.
class CVyDlgSelectMatching : public CVyDialog
{
  Q_OBJECT
public:
  enum Bits
  {
    kLineColor = 1,
    kLayer = 2,
    kLineStyle = 4,
    kLineScale = 8,
    kLineWeight = 16,
    kPrintStyle = 32,
    kEntityStyle = 64,
    kName = 128
  };

  explicit CVyDlgSelectMatching(QWidget* parent = nullptr);
  ~CVyDlgSelectMatching() override;

  // Shows the stored mask.
  void init() { setPropertyMaskForUI(); }
  // The mask of the boxes checked now.
  short getPropertyMaskFromUI() const;
  // Stores the mask of the boxes and closes.
  void accept() override;

  Ui_CVyDlgSelectMatching* form() const { return m_ui.get(); }

private:
  void setPropertyMaskForUI();

  std::unique_ptr<Ui_CVyDlgSelectMatching> m_ui;
};
