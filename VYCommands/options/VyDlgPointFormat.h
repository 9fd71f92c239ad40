#pragma once
#include "CVyDatabase.h"
#include "CVyDialog.h"

#include <memory>

class CVyCommandContext;
class QButtonGroup;
class Ui_CVyDlgPointFormat;

// The point format dialog: the twenty point figures (PDMODE) and the point size (PDSIZE),
// absolute or relative to the display. OK writes both into the drawing.
class CVyDlgPointFormat : public CVyDialog
{
  Q_OBJECT
public:
  CVyDlgPointFormat(OdSmartPtr<CVyDatabase> database, CVyCommandContext* context, QWidget* parent);
  ~CVyDlgPointFormat() override;

  int GetHelpId() const override { return 1971; }
  QButtonGroup* typeGroup() const { return m_types.get(); }

public slots:
  void Accept();
  void Reject();

private:
  std::unique_ptr<Ui_CVyDlgPointFormat> m_ui;
  OdSmartPtr<CVyDatabase> m_database;
  CVyCommandContext* m_context;
  std::unique_ptr<QButtonGroup> m_types;
};
