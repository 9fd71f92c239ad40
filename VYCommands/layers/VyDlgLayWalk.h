#pragma once
#include "CVyDialog.h"

#include <vector>

class CVyDatabase;
class QAction;
class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

// The layer preview: the drawing's layers in a list, only the selected ones and those marked
// to show always ("! " before the name) shown while it is open; Preview ends a run with 1 so
// that the drawing can be looked at, Close with 0.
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

protected:
  // A right click opens the menu without changing the selection.
  bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
  void OnPreview();
  void EndDialog();
  void OnRestoreLayerState(bool checked);
  void OnRestoreViewState(bool checked);
  void OnDelete();
  void OnDoubleClicked(QListWidgetItem* item);
  void OnKeepSelection();
  void OnClearSelection();
  void OnClearAllSelection();
  void OnSelectAll();
  void OnDeselectAll();
  void OnSelectUnreferenced();
  void OnContextMenu();

public:
  // Empties the list's menu and fills it again with the entries enabled as the selection says.
  QMenu* BuildLocalMenu();

private:
  void FillList();
  void ShowSelected();
  void UpdateDeleteButton();
  void SetShowAllWays(QListWidgetItem* item, bool keep);
  bool IsUnreferenced(const QListWidgetItem* item) const;

  CVyDatabase* m_db;
  QListWidget* m_list;
  QPushButton* m_delete = nullptr;
  QMenu* m_menu = nullptr;
  std::vector<QAction*> m_actions;
  int m_result = 0;
  bool m_restoreLayers = true;
  bool m_restoreView = true;
};
