#pragma once
#include "CVyDialog.h"

#include <memory>

class CVyCommandSetByLayer;
class Ui_CVyDlgSetByLayer;

// The settings of SETBYLAYER: which properties it resets, one check box each. It shows the
// stored setting and stores nothing; the command reads the boxes after an accepted run.
class CVyDlgSetByLayer : public CVyDialog
{
  Q_OBJECT
public:
  CVyDlgSetByLayer(CVyCommandSetByLayer* command, QWidget* parent);
  ~CVyDlgSetByLayer() override;
  int GetHelpId() const override { return 3088; }
  Ui_CVyDlgSetByLayer* form() const { return m_ui.get(); }

protected:
  void showEvent(QShowEvent* event) override;

private:
  std::unique_ptr<Ui_CVyDlgSetByLayer> m_ui;
};
