#pragma once
#include "CVyDatabase.h"
#include "CVyDialog.h"
#include "CVyString.h"

#include <map>

class CVyCommandContext;
class CVyDlgFilterTreeWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class CVyQtDialogButtonBox;
struct vyt_resbufW;

// Moves named filters between the named filter file and other filter files: export writes
// the ticked named filters into a file that replaces the destination; import appends the
// ticked filters of a file to the named filter file. Names already there are shown in red,
// without a check box, until renamed.
class CVyDlgExportImportFilter : public CVyDialog
{
  Q_OBJECT
public:
  enum dialogType
  {
    kExport = 0,
    kImport = 1
  };

  CVyDlgExportImportFilter(int type, CVyCommandContext* context, OdSmartPtr<CVyDatabase> database,
                           QWidget* parent = nullptr);
  ~CVyDlgExportImportFilter() override;

  int GetHelpId() const override { return 1613; }
  // Asks for the file and fills the dialog: 0 when it is ready to be shown, the prompt's result
  // when the user left it, -5001 without user input or for an unknown type.
  int PrepareDialog();

  bool checkOkPossibility();
  bool CheckFileName(const QString& text) const;
  // 0: another row shows the name; 1: a named filter has it; 2: it is free.
  int IsFilterNameGood(const CVyString& name) const;

  QStandardItemModel* model() const { return m_model; }
  QLineEdit* fileLineEdit() const { return m_file; }
  CVyDlgFilterTreeWidget* preview() const { return m_tree; }
  QPushButton* okButton() const;
  bool duplicateFound() const { return m_duplicateFound; }

public slots:
  void SlotOk();
  void SlotSelectAll();
  void SlotUnSelectAll();

private slots:
  void SlotItemClicked(const QModelIndex& index);
  void SlotItemDoubleClicked(const QModelIndex& index);
  void SlotBrowse();
  void SlotWindowShown();
  void SlotItemChanged(QStandardItem* item);
  void SlotFileNameChanged(const QString& name);

protected:
  void showEvent(QShowEvent* event) override;

private:
  int askFile();
  void setTable();
  void FillTable();
  void readFile(const CVyString& path, std::map<CVyString, vyt_resbufW*>& map, bool rows);
  void releaseAll(std::map<CVyString, vyt_resbufW*>& map);
  bool IsItInModel(const CVyString& name) const;
  void SetCheck(bool checked);
  void message(const QString& text);

  int m_type;
  CVyCommandContext* m_context;
  CVyString m_fileName;
  CVyString m_currentName;
  std::map<CVyString, vyt_resbufW*> m_offered;
  std::map<CVyString, vyt_resbufW*> m_existing;
  bool m_shown = false;
  bool m_duplicateFound = false;

  QLabel* m_title;
  QLineEdit* m_file;
  QTableView* m_table;
  CVyDlgFilterTreeWidget* m_tree;
  QPushButton* m_selectAll;
  QPushButton* m_unselectAll;
  QLabel* m_count;
  CVyQtDialogButtonBox* m_buttons;
  QStandardItemModel* m_model = nullptr;
};
