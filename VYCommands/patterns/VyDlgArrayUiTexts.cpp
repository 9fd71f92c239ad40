/*
 * Supplies every visible text of the pattern dialog, looked up in the translation catalogue.
 * retranslateUi sets the window and tab titles and calls one function per page; those share
 * selectionTexts and optionTexts for the blocks that occur on all three pages. It works on widgets
 * that setupUi has already created, and it can run again after a language change.
 */
#include "VyDlgArrayUi.h"

#include "CVyQtComboBox.h"
#include "CVyQtTitleLabel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace
{
// The context string is part of the lookup key, so changing it detaches all existing translations.
// Without a matching translation Qt returns the source text, so the dialog then appears in
// English.
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyDlgArray", text);
}

// The title comes last in the parameters. Three of them are QLabel pointers, so swapped arguments
// would still compile. The status is set to the empty selection text, so running this again
// replaces any status shown since.
void selectionTexts(QLabel* specify, QToolButton* button, QLabel* status, QLabel* title)
{
  title->setText(tr("Selection"));
  specify->setText(tr("&Specify entities"));
  button->setToolTip(tr("Specify entities"));
  status->setText(tr("No entities specified."));
}

// The edit and replace texts have no ampersand, so these labels offer no keyboard shortcut
// although setBuddies links them.
void optionTexts(QLabel* title, QLabel* edit, QToolButton* editButton, QLabel* replace, QToolButton* replaceButton,
                 QPushButton* reset)
{
  title->setText(tr("Options"));
  edit->setText(tr("Edit source:"));
  editButton->setToolTip(tr("Edit source"));
  replace->setText(tr("Replace element:"));
  replaceButton->setToolTip(tr("Replace element"));
  reset->setText(tr("Reset"));
}

void circularTexts(Ui_CVyDlgArray& ui)
{
  selectionTexts(ui.label_X_6, ui.selectButton_Circular, ui.selectLabel_Circular, ui.label_65);
  ui.label_64->setText(tr("Settings"));
  ui.cbCircularAssociate->setText(tr("&Associative"));
  ui.cbCircularClockwise->setText(tr("&Clockwise"));
  ui.label_36->setText(tr("&Base pattern on:"));
  // The index identifies the method and the text is only its label, so code should test the index,
  // which stays the same in every language.
  ui.cbPolarMethod->setItemText(0, tr("Angle Between and Total Number of Elements"));
  ui.cbPolarMethod->setItemText(1, tr("Fill Angle and Angle Between Elements"));
  ui.cbPolarMethod->setItemText(2, tr("Fill Angle and Total Number of Elements"));
  ui.label_34->setText(tr("A&ngle between:"));
  ui.tbBetweenAngle->setToolTip(tr("Pick Angle between Items"));
  ui.label_35->setText(tr("&Fill angle:"));
  ui.tbFillAngle->setToolTip(tr("Pick Angle To Fill"));
  ui.label_33->setText(tr("&Total number:"));
  ui.lbLevels->setText(tr("&Levels:"));
  // V is the mnemonic because lbLevels already uses L on this page.
  ui.lbLevelSpacing->setText(tr("Spacing on le&vels:"));
  ui.tbLevelSpacing->setToolTip(tr("Select level spacing"));
  ui.label_row->setText(tr("&Rows:"));
  ui.label_rowSpacing->setText(tr("S&pacing on Rows:"));
  ui.tbRowSpacing->setToolTip(tr("Select row offset"));
  ui.label_59->setText(tr("Element base point"));
  ui.label_60->setText(tr("Axis point"));
  ui.cbLastSelEntity->setText(tr("&Use last entity selected"));
  ui.label_37->setText(tr("&X:"));
  ui.toolButton_BasePoint->setToolTip(tr("Pick Base Point"));
  ui.label_31->setText(tr("&X:"));
  ui.toolButton_CenterPoint->setToolTip(tr("Pick Center Point"));
  ui.label_38->setText(tr("&Y:"));
  ui.label_32->setText(tr("&Y:"));
  ui.cbRotate->setText(tr("&Orient elements about axis"));
  optionTexts(ui.label_76, ui.label80, ui.editSource_polar, ui.label81, ui.replaceItem_polar, ui.reset_polar);
}

void linearTexts(Ui_CVyDlgArray& ui)
{
  selectionTexts(ui.label_X_8, ui.selectButton_Linear, ui.selectLabel_Linear, ui.label_66);
  ui.label_63->setText(tr("Settings"));
  ui.cbLinearAssociate->setText(tr("&Associative"));
  ui.label6->setText(tr("Number of elements on:"));
  ui.label7->setText(tr("Spacing between elements on:"));
  // The count and the spacing for one axis show the same words but need different keys: V for the
  // vertical count and E for its spacing, Z and H for the horizontal pair. The marked strings
  // differ, so each needs its own translation.
  ui.label_8->setText(tr("&Vertical axis:"));
  ui.label8->setText(tr("V&ertical axis:"));
  ui.toolButton_Column->setToolTip(tr("Select row offset"));
  ui.label2->setText(tr("Hori&zontal axis:"));
  ui.label9->setText(tr("&Horizontal axis:"));
  ui.toolButton_Row->setToolTip(tr("Select column offset"));
  ui.lbLinearLevel->setText(tr("&Levels:"));
  ui.lbLinearLevelSpacing->setText(tr("&Levels:"));
  ui.tbLinearLevelSpacing->setToolTip(tr("Select level spacing"));
  ui.label_30->setText(tr("&Pattern angle:"));
  ui.toolButton_Angle->setToolTip(tr("Select angle"));
  ui.label_70->setText(tr("Element base point"));
  ui.cbLastSelEntity_Linear->setText(tr("&Use last entity selected"));
  ui.label_72->setText(tr("&X:"));
  ui.pushButton_BasePoint_Linear->setToolTip(tr("Specify base point"));
  ui.label_73->setText(tr("&Y:"));
  optionTexts(ui.label_75, ui.label78, ui.editSource_Linear, ui.label79, ui.replaceItem_Linear, ui.reset_rect);
}

void pathTexts(Ui_CVyDlgArray& ui)
{
  selectionTexts(ui.label_X_4, ui.selectButton_Path, ui.selectLabel_Path, ui.label_61);
  ui.label_X_2->setText(tr("Specify &path"));
  ui.selectPath->setToolTip(tr("Specify path"));
  // Like the entity status, this returns to its starting text whenever the page is translated
  // again.
  ui.selectPathLabel->setText(tr("No path specified."));
  ui.label_57->setText(tr("Settings"));
  ui.cbPathAssociate->setText(tr("&Associative"));
  ui.label_41->setText(tr("&Base pattern on:"));
  // These three entries must match the blank ones that setupPath added, in number and order.
  ui.cbPathMethod->setItemText(0, tr("Distance Between and Total Number of Elements"));
  ui.cbPathMethod->setItemText(1, tr("Divide Equally"));
  ui.cbPathMethod->setItemText(2, tr("Measure Equally"));
  ui.label_43->setText(tr("&Distance:"));
  ui.tb_distance_Path->setToolTip(tr("Specify spacing between elements"));
  ui.label_44->setText(tr("Total &number:"));
  ui.label_62->setText(tr("Element base point"));
  ui.label_67->setText(tr("Rows"));
  ui.cbLastSelEntity_Path->setText(tr("&Use last entity selected"));
  ui.label_42->setText(tr("C&ount:"));
  ui.label_39->setText(tr("&X:"));
  ui.pushButton_BasePoint_Path->setToolTip(tr("Specify base point"));
  ui.label_40->setText(tr("Dis&tance:"));
  ui.pushButton_Dist_Path->setToolTip(tr("Specify spacing between rows"));
  ui.label_45->setText(tr("&Y:"));
  ui.label_68->setText(tr("Element alignment"));
  ui.cbRotate_3->setText(tr("Al&ign elements with path"));
  ui.label_46->setText(tr("Specify tan&gent direction"));
  ui.tbTangentDir->setToolTip(tr("Specify tangent direction"));
  ui.pbTangentDir->setText(tr("&Remove tangent direction"));
  // Tooltips leave out the ampersand, which they would display as a plain character; only the
  // button text defines the shortcut.
  ui.pbTangentDir->setToolTip(tr("Remove tangent direction"));
  ui.laTangentAngle->setText(tr("Ang&le from tangent:"));
  optionTexts(ui.label_88, ui.label85, ui.editSource_path, ui.label84, ui.replaceItem_path, ui.reset_path);
}
} // namespace

// Requires a completed setupUi, as every page function dereferences its widgets. The dialog
// argument is used only for the window title.
void Ui_CVyDlgArray::retranslateUi(QDialog* dialog)
{
  dialog->setWindowTitle(tr("Pattern"));
  circularTexts(*this);
  linearTexts(*this);
  pathTexts(*this);
  // Indexes follow the addTab order in setupUi.
  tabWidget->setTabText(0, tr("Circular"));
  tabWidget->setTabText(1, tr("Linear"));
  tabWidget->setTabText(2, tr("Path"));
}
