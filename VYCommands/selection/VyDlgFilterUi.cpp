/*
 * Builds the widgets of the filter dialog, places them in a six-column grid and sets their texts.
 * setupUi creates everything with the dialog as parent, so Qt deletes the widgets with it and the
 * members are plain pointers. It must run before the dialog's code uses any of them, and just once
 * per dialog, since each run makes a new set. The texts are set apart, in retranslateUi, which
 * setupUi calls at its end. No signals are connected here.
 */
#include "VyDlgFilterUi.h"
#include "CVyQtComboBox.h"
#include "CVyQtDialogButtonBox.h"
#include "VyDlgFilterTreeWidget.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace
{
// The object name and the icon path are read as Latin-1, so both must keep to that character set.
QToolButton* toolButton(QDialog* dialog, const char* name, const char* icon)
{
  auto* button = new QToolButton(dialog);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(QIcon(QString::fromLatin1(icon)));
  button->setIconSize(QSize(18, 18));
  return button;
}

QToolButton* actionButton(QDialog* dialog, const char* name, const char* icon)
{
  QToolButton* button = toolButton(dialog, name, icon);
  // An invalid size undoes the 18 by 18 set by toolButton and lets the style choose its own icon
  // size.
  button->setIconSize(QSize());
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  button->setMinimumWidth(111);
  button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return button;
}
} // namespace

void Ui_CVyDlgFilter::setupUi(QDialog* dialog)
{
  dialog->setObjectName(QStringLiteral("CVyDlgFilter"));
  dialog->resize(589, 352);
  dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setSpacing(6);
  gridLayout->setHorizontalSpacing(12);
  gridLayout->setContentsMargins(11, 11, 11, 11);

  treeWidget = new CVyDlgFilterTreeWidget(dialog);
  treeWidget->setObjectName(QStringLiteral("treeWidget"));
  // Rows also store values in columns 2 to 4; they stay out of sight because the view shows just
  // two.
  treeWidget->setColumnCount(2);
  // Limits dragging to moves within this tree, which the widget's dropEvent relies on when it
  // takes the current row as the dragged one.
  treeWidget->setDragDropMode(QAbstractItemView::InternalMove);
  treeWidget->setAllColumnsShowFocus(true);
  treeWidget->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);

  pbAddNamedFilter = new QPushButton(dialog);
  pbAddNamedFilter->setObjectName(QStringLiteral("pbAddNamedFilter"));
  label_3 = new QLabel(dialog);
  leNamedFilter = new QLineEdit(dialog);
  leNamedFilter->setObjectName(QStringLiteral("leNamedFilter"));
  leNamedFilter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  label = new QLabel(dialog);
  // Left empty here. Whoever fills it must store an index into s_FilterTypeItems as item data,
  // because addToList reads the choice from there.
  filterComboBox = new CVyQtComboBox(dialog);
  filterComboBox->setObjectName(QStringLiteral("filterComboBox"));
  addToListButton = toolButton(dialog, "addToListButton", ":/images/shared/plus.png");
  addToListButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
  addToListButton->setMaximumHeight(24);
  cbNamedFilter = new CVyQtComboBox(dialog);
  cbNamedFilter->setObjectName(QStringLiteral("cbNamedFilter"));
  cbNamedFilter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  tbDeleteNamedFilter = toolButton(dialog, "tbDeleteNamedFilter", ":/images/layer_manager/layer_delete_layer.png");

  horizontalLayout = new QHBoxLayout();
  horizontalLayout->setSpacing(6);
  label_2 = new QLabel(dialog);
  operatorComboBox = new CVyQtComboBox(dialog);
  operatorComboBox->setObjectName(QStringLiteral("operatorComboBox"));
  // Not passed through translation: the chosen text becomes the row's text, and isOperatorRow
  // compares that with these same four words.
  operatorComboBox->addItems({QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT"), QStringLiteral("XOR")});
  addOperatorButton = toolButton(dialog, "addOperatorButton", ":/images/shared/plus.png");
  horizontalLayout->addWidget(label_2);
  horizontalLayout->addWidget(operatorComboBox);
  horizontalLayout->addWidget(addOperatorButton);
  // Takes up the spare width, so the operator box and its button stay together at the left.
  horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

  vboxLayout = new QVBoxLayout();
  vboxLayout->setSpacing(6);
  addButton = actionButton(dialog, "addButton", ":/images/shared/select_object.png");
  deleteButton = actionButton(dialog, "deleteButton", ":/images/shared/delete.png");
  clearButton = actionButton(dialog, "clearButton", ":/images/shared/new.png");
  importButton = actionButton(dialog, "importButton", ":/images/shared/import.png");
  exportButton = actionButton(dialog, "exportButton", ":/images/shared/export.png");
  for (QToolButton* b : {addButton, deleteButton, clearButton, importButton, exportButton})
    vboxLayout->addWidget(b);

  buttonBox = new CVyQtDialogButtonBox(dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setLayoutDirection(Qt::LeftToRight);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);

  // The tree covers rows 0 and 1 of columns 0 to 4, which leaves column 5 for the action buttons
  // beside it.
  gridLayout->addWidget(treeWidget, 0, 0, 2, 5);
  gridLayout->addLayout(vboxLayout, 0, 5, 1, 1);
  // Spans rows 1 and 2 under the action buttons and takes the extra height, so that they stay at
  // the top when the dialog grows.
  gridLayout->addItem(new QSpacerItem(20, 99, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 5, 2, 1);
  gridLayout->addWidget(label, 2, 0);
  gridLayout->addWidget(filterComboBox, 2, 1);
  gridLayout->addWidget(addToListButton, 2, 2);
  gridLayout->addLayout(horizontalLayout, 2, 3, 1, 2);
  gridLayout->addWidget(label_3, 3, 0);
  gridLayout->addWidget(cbNamedFilter, 3, 1);
  gridLayout->addWidget(tbDeleteNamedFilter, 3, 2);
  gridLayout->addWidget(pbAddNamedFilter, 3, 3);
  gridLayout->addWidget(leNamedFilter, 3, 4);
  gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 4, 4);
  gridLayout->addWidget(buttonBox, 5, 0, 1, 6);

  // The buddy receives the focus for the letter after "&" in the label's text, as with F in
  // "&Filter type:"; without a buddy the label would show the "&" itself.
  label->setBuddy(filterComboBox);
  label_2->setBuddy(operatorComboBox);
  label_3->setBuddy(cbNamedFilter);
  QWidget* order[] = {treeWidget, filterComboBox, addToListButton, cbNamedFilter, tbDeleteNamedFilter,
                      pbAddNamedFilter, leNamedFilter, operatorComboBox, addOperatorButton, addButton,
                      deleteButton, clearButton, buttonBox};
  // Links each widget to the one before it, so 13 entries make 12 calls; a widget inserted into
  // the array joins the chain at that place.
  for (size_t i = 1; i < sizeof(order) / sizeof(order[0]); ++i)
    QWidget::setTabOrder(order[i - 1], order[i]);
  // Must come after all widgets exist, since it sets texts on them without a check.
  retranslateUi(dialog);
}

// Changes texts and nothing else, so it can run again after a change of language. The lambda looks
// them up under the context "CVyDlgFilter", and translation files must use that same name.
void Ui_CVyDlgFilter::retranslateUi(QDialog* dialog)
{
  auto tr = [](const char* text) { return QCoreApplication::translate("CVyDlgFilter", text); };
  dialog->setWindowTitle(tr("Selection Filter"));
  treeWidget->setHeaderLabels({tr("Filter"), tr("Value")});
  pbAddNamedFilter->setText(tr("Save:"));
  label_3->setText(tr("&Named filter:"));
  label->setText(tr("&Filter type:"));
  addToListButton->setToolTip(tr("Add"));
  tbDeleteNamedFilter->setToolTip(tr("Delete"));
  label_2->setText(tr("&Operator:"));
  addOperatorButton->setToolTip(tr("Add"));
  addButton->setText(tr("&Add Entity"));
  deleteButton->setText(tr("&Delete"));
  clearButton->setText(tr("&Clear List"));
  importButton->setText(tr("&Import..."));
  exportButton->setText(tr("&Export..."));
}
