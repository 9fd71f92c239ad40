/*
 * Holds plain pointers to the widgets and layouts of one dialog, next to two functions that take
 * that dialog. The widget classes are only forward declared, which is enough for pointers, so code
 * that calls a widget has to include that widget's header itself.
 */
#pragma once
#include <QtGlobal>

class CVyDlgFilterTreeWidget;
class CVyQtComboBox;
class CVyQtDialogButtonBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The widgets of the selection filter dialog.
class Ui_CVyDlgFilter
{
public:
  QGridLayout* gridLayout;
  CVyDlgFilterTreeWidget* treeWidget;
  QPushButton* pbAddNamedFilter;
  QLabel* label_3;
  QLineEdit* leNamedFilter;
  QLabel* label;
  CVyQtComboBox* filterComboBox;
  QToolButton* addToListButton;
  CVyQtComboBox* cbNamedFilter;
  QToolButton* tbDeleteNamedFilter;
  QHBoxLayout* horizontalLayout;
  QLabel* label_2;
  CVyQtComboBox* operatorComboBox;
  QToolButton* addOperatorButton;
  QVBoxLayout* vboxLayout;
  QToolButton* addButton;
  QToolButton* deleteButton;
  QToolButton* clearButton;
  QToolButton* importButton;
  QToolButton* exportButton;
  CVyQtDialogButtonBox* buttonBox;

  void setupUi(QDialog* dialog);
  void retranslateUi(QDialog* dialog);
};
