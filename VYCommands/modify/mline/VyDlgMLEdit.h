#pragma once
#include "CVyDialog.h"

#include <QModelIndex>
#include <QPixmap>
#include <memory>
#include <vector>

class Ui_CVyDlgMLEdit;

// The picture dialog of EDITRICHLINE: twelve editing tools, each with its picture. exec()
// gives the chosen option of -EDITRICHLINE, 1 after Close, 0 when the dialog is dismissed.
class CVyDlgMLEdit : public CVyDialog
{
  Q_OBJECT
public:
  explicit CVyDlgMLEdit(QWidget* parent = nullptr);
  ~CVyDlgMLEdit() override;
  int GetHelpId() const override { return 1246; }
  // The option of a row of the list, 0 for none.
  static int OptionOfRow(int row);

private slots:
  void on_listWidget_doubleClicked(const QModelIndex& index);
  void on_listWidget_currentRowChanged(int row);
  void finished();

private:
  std::unique_ptr<Ui_CVyDlgMLEdit> m_ui;
  std::vector<QPixmap> m_pictures;
};
