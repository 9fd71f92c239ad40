#pragma once
#include "CVyDialog.h"

class CVyDatabase;
class QCheckBox;
class QListWidget;

// The layer preview: the drawing's layers in a list, only the selected ones shown while it is
// open; Preview ends a run with 1 so that the drawing can be looked at, Close with 0.
class CVyDlgLayWalk : public CVyDialog
{
  Q_OBJECT
public:
  explicit CVyDlgLayWalk(CVyDatabase* db);
  ~CVyDlgLayWalk() override;
  int GetHelpId() const override { return 1989; }

  // 1 after Preview, 0 after Close (and before the first run).
  int Result() const { return m_result; }
  bool RestoreLayerState() const { return m_restoreLayers; }
  bool RestoreView() const { return m_restoreView; }
  void done(int result) override;

public slots:
  void OnPreview();
  void EndDialog();
  void OnRestoreLayerState(bool checked);
  void OnRestoreViewState(bool checked);
  void OnDelete();

private:
  void FillList();
  void ShowSelected();

  CVyDatabase* m_db;
  QListWidget* m_list;
  int m_result = 0;
  bool m_restoreLayers = true;
  bool m_restoreView = true;
};
