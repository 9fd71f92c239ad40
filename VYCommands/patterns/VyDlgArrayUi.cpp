/*
 * Builds the widgets of a tabbed pattern dialog and stores pointers to them in Ui_CVyDlgArray.
 * setupUi drives the work: one function per page creates a parentless tab page with its grid, and
 * setupUi then hands the pages to the tab widget. Steps that need finished widgets follow:
 * setBuddies links labels to inputs, retranslateUi supplies the visible texts, and
 * connectBaseBoxes ties the base point fields to their check boxes. Qt parent ownership frees the
 * whole tree with the dialog, so the stored pointers must not be used after that.
 */
#include "VyDlgArrayUi.h"

#include "CVyPreviewWidget.h"
#include "CVyQtComboBox.h"
#include "CVyQtDialogButtonBox.h"
#include "CVyQtTitleLabel.h"
#include "CVyQtUnitLineEdit.h"
#include "CVyQtUnitSpinBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Creates a widget and gives it an object name, by which findChild and style sheets can reach it.
// The parent owns the result; with a null parent, as for the tab pages, the caller has to pass
// ownership on. T needs a constructor that takes just a QWidget pointer.
template <class T>
T* make(QWidget* parent, const char* name)
{
  T* widget = new T(parent);
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Qt resource paths, resolved inside the program's compiled resources and not on disk. QIcon
// reports no error for a path it cannot find, so a renamed resource shows up only as a button
// without a picture.
const char* const kObject = ":/images/shared/select_object.png";
const char* const kAngle = ":/images/shared/select_angle.png";
const char* const kDistance = ":/images/shared/select_distance.png";
const char* const kPoint = ":/images/shared/select_point.png";

// Equal minimum and maximum sizes pin the button at 24 by 24, so a layout cannot stretch it and
// the picker columns stay narrow. T can be any button type with setIcon and setIconSize; both
// QToolButton and QPushButton are used.
template <class T>
T* iconButton(QWidget* parent, const char* name, const char* icon)
{
  T* button = make<T>(parent, name);
  button->setMinimumSize(24, 24);
  button->setMaximumSize(24, 24);
  button->setIcon(QIcon(QString::fromLatin1(icon)));
  button->setIconSize(QSize(32, 32));
  return button;
}

// A section title over a sunken line.
CVyQtTitleLabel* heading(QWidget* parent, QGridLayout* grid, int row, int column, int span, const char* name,
                         QFrame** lineOut = nullptr, bool selection = false, const char* lineName = nullptr)
{
  // The box has no parent yet. addLayout below makes it a child of the grid, while the title and
  // line belong to the page from the start.
  auto* box = new QVBoxLayout();
  box->setSpacing(2);
  // A value of -1 leaves that side at its default. Only the top margin differs: 9 pixels separate
  // a section from the rows above it, and 0 suits a selection block because it is the first thing
  // on its page.
  box->setContentsMargins(-1, selection ? 0 : 9, -1, -1);
  auto* title = make<CVyQtTitleLabel>(parent, name);
  title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // The title spans both text columns of the selection grid, so a fixed 190 gives them the same
  // minimum width on all three pages and helps the previews start at the same place.
  if (selection)
    title->setFixedWidth(190);
  auto* line = make<QFrame>(parent, lineName ? lineName : "");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  box->addWidget(title);
  box->addWidget(line);
  grid->addLayout(box, row, column, 1, span);
  // Callers that pass lineOut, such as the one for label_76 with line_76, keep a pointer to the
  // line and can treat it together with its title. For the other headings the line is reachable
  // only through the page.
  if (lineOut)
    *lineOut = line;
  return title;
}

// Minimum and maximum are both 120, so the preview stays square however the dialog is resized.
CVyPreviewWidget* preview(QWidget* parent, const char* name)
{
  auto* widget = make<CVyPreviewWidget>(parent, name);
  widget->setMinimumSize(120, 120);
  widget->setMaximumSize(120, 120);
  return widget;
}

// Input for whole numbers of rows, columns or levels. The range starts at 1 because a pattern has
// at least one of each, and zero decimals keep fractions out.
CVyQtUnitSpinBox* countBox(QWidget* parent, const char* name)
{
  auto* box = make<CVyQtUnitSpinBox>(parent, name);
  box->setUnitType(0);
  box->setRange(1, 32767);
  box->setDecimals(0);
  return box;
}

// Passing the page to the constructor installs the layout on it, so a page can have only one such
// grid. setSpacing sets both directions; a caller that wants another horizontal gap has to change
// it afterwards, as setupPath does.
QGridLayout* grid(QWidget* page, const char* name)
{
  auto* layout = new QGridLayout(page);
  layout->setObjectName(QString::fromLatin1(name));
  layout->setSpacing(6);
  layout->setContentsMargins(11, 11, 11, 11);
  return layout;
}

// Made without a parent because it is nested, not installed on a widget. The caller must add it to
// the page grid with addLayout, which takes ownership; until then nothing would free it.
QGridLayout* selectionGrid(const char* name)
{
  auto* layout = new QGridLayout();
  layout->setObjectName(QString::fromLatin1(name));
  layout->setHorizontalSpacing(12);
  layout->setVerticalSpacing(6);
  return layout;
}

// The expanding vertical policy lets this row soak up spare height, which keeps the controls above
// it packed at the top when the dialog grows. The layout owns the item.
void spacer(QGridLayout* layout, int row, int column, int span, int height = 40)
{
  layout->addItem(new QSpacerItem(20, height, QSizePolicy::Minimum, QSizePolicy::Expanding), row, column, 1, span);
}

// Fills the circular page on a grid of nine columns, 0 to 8, with the pick buttons of the settings
// rows in column 8. Each addWidget call also assigns the field in Ui_CVyDlgArray, so removing a
// row leaves a pointer unset that setBuddies or retranslateUi may still use.
void setupCircular(Ui_CVyDlgArray& ui)
{
  // The page has no parent until addTab in setupUi takes it over.
  QWidget* p = ui.tab = make<QWidget>(nullptr, "tab");
  QGridLayout* g = grid(p, "gridLayout_2");
  QGridLayout* s = selectionGrid("gridLayout_9");
  ui.label_65 = heading(p, s, 0, 0, 2, "label_65", nullptr, true);
  s->addWidget(ui.label_X_6 = make<QLabel>(p, "label_X_6"), 1, 0);
  s->addWidget(ui.selectButton_Circular = iconButton<QToolButton>(p, "selectButton_Circular", kObject), 1, 1);
  s->addWidget(ui.selectLabel_Circular = make<QLabel>(p, "selectLabel_Circular"), 2, 0, 1, 2);
  s->addWidget(ui.label_X_5 = make<QLabel>(p, "label_X_5"), 3, 0);
  // An empty widget of button size. It fills the cell that holds selectPath on the path page, so
  // row 3 keeps the same height here although there is no path to pick. The labels around it get
  // no text in circularTexts.
  s->addWidget(ui.widget = make<QWidget>(p, "widget"), 3, 1);
  ui.widget->setFixedSize(24, 24);
  s->addWidget(ui.selectLabel_Path_3 = make<QLabel>(p, "selectLabel_Path_3"), 4, 0, 1, 2);
  // Spans rows 0 to 5 in column 2, beside all the text rows, so its 120 pixel height is shared
  // among them instead of stretching a single row.
  s->addWidget(ui.widget_Circular = preview(p, "widget_Circular"), 0, 2, 6, 1);
  g->addLayout(s, 0, 0, 1, 9);

  ui.label_64 = heading(p, g, 1, 0, 9, "label_64");
  g->addWidget(ui.cbCircularAssociate = make<QCheckBox>(p, "cbCircularAssociate"), 2, 0, 1, 5);
  g->addWidget(ui.cbCircularClockwise = make<QCheckBox>(p, "cbCircularClockwise"), 2, 6, 1, 3);
  g->addWidget(ui.label_36 = make<QLabel>(p, "label_36"), 3, 0, 1, 2);
  g->addWidget(ui.cbPolarMethod = make<CVyQtComboBox>(p, "cbPolarMethod"), 3, 3, 1, 5);
  // Three blank entries reserve indexes 0 to 2. circularTexts fills them with setItemText, which
  // does nothing for an index that does not exist, so the number of entries must match there.
  ui.cbPolarMethod->addItems({QString(), QString(), QString()});
  g->addWidget(ui.label_34 = make<QLabel>(p, "label_34"), 4, 0, 1, 2);
  g->addWidget(ui.leBetweenAngle = make<CVyQtUnitLineEdit>(p, "leBetweenAngle"), 4, 3, 1, 5);
  g->addWidget(ui.tbBetweenAngle = iconButton<QToolButton>(p, "tbBetweenAngle", kAngle), 4, 8);
  // The angle between elements starts locked while fill angle and total number can be edited. No
  // connection made in setupUi changes this pair, so code that handles cbPolarMethod has to enable
  // and disable it.
  ui.leBetweenAngle->setEnabled(false);
  ui.tbBetweenAngle->setEnabled(false);
  g->addWidget(ui.label_35 = make<QLabel>(p, "label_35"), 5, 0, 1, 2);
  g->addWidget(ui.leFillAngle = make<CVyQtUnitLineEdit>(p, "leFillAngle"), 5, 3, 1, 5);
  g->addWidget(ui.tbFillAngle = iconButton<QToolButton>(p, "tbFillAngle", kAngle), 5, 8);
  g->addWidget(ui.label_33 = make<QLabel>(p, "label_33"), 6, 0, 1, 2);
  // A plain line edit, unlike the count boxes below: no range is set here, so code that reads it
  // has to convert and check the text itself.
  g->addWidget(ui.leTotalNumber = make<QLineEdit>(p, "leTotalNumber"), 6, 3, 1, 5);
  g->addWidget(ui.lbLevels = make<QLabel>(p, "lbLevels"), 7, 0, 1, 2);
  g->addWidget(ui.sbLevels = countBox(p, "sbLevels"), 7, 3, 1, 2);
  g->addWidget(ui.lbLevelSpacing = make<QLabel>(p, "lbLevelSpacing"), 7, 5, 1, 2);
  g->addWidget(ui.leLevelSpacing = make<CVyQtUnitLineEdit>(p, "leLevelSpacing"), 7, 7);
  g->addWidget(ui.tbLevelSpacing = iconButton<QToolButton>(p, "tbLevelSpacing", kDistance), 7, 8);
  g->addWidget(ui.label_row = make<QLabel>(p, "label_row"), 8, 0, 1, 2);
  g->addWidget(ui.sbRows = countBox(p, "sbRows"), 8, 3, 1, 2);
  g->addWidget(ui.label_rowSpacing = make<QLabel>(p, "label_rowSpacing"), 8, 5, 1, 2);
  g->addWidget(ui.leRowSpacing = make<CVyQtUnitLineEdit>(p, "leRowSpacing"), 8, 7);
  g->addWidget(ui.tbRowSpacing = iconButton<QToolButton>(p, "tbRowSpacing", kDistance), 8, 8);

  // Two sections share the rows from here on. Base point takes columns 0 to 4 and axis point
  // columns 5 to 8, and the spans 5 + 4 make up the nine columns; a control that crosses column 5
  // would overlap the other side.
  ui.label_59 = heading(p, g, 9, 0, 5, "label_59");
  ui.label_60 = heading(p, g, 9, 5, 4, "label_60");
  g->addWidget(ui.cbLastSelEntity = make<QCheckBox>(p, "cbLastSelEntity"), 10, 0, 1, 5);
  // Checked before connectBaseBoxes runs, so the toggled signal of this call reaches none of the
  // base point fields. That is why they are disabled by hand below; leaving that out would show
  // editable fields beside a ticked box.
  ui.cbLastSelEntity->setChecked(true);
  g->addWidget(ui.label_37 = make<QLabel>(p, "label_37"), 11, 0);
  g->addWidget(ui.lineEdit_Base_X = make<CVyQtUnitLineEdit>(p, "lineEdit_Base_X"), 11, 1, 1, 3);
  g->addWidget(ui.toolButton_BasePoint = iconButton<QToolButton>(p, "toolButton_BasePoint", kPoint), 11, 4);
  g->addWidget(ui.label_31 = make<QLabel>(p, "label_31"), 11, 5);
  g->addWidget(ui.lineEdit_Center_X = make<CVyQtUnitLineEdit>(p, "lineEdit_Center_X"), 11, 6, 1, 2);
  g->addWidget(ui.toolButton_CenterPoint = iconButton<QToolButton>(p, "toolButton_CenterPoint", kPoint), 11, 8);
  g->addWidget(ui.label_38 = make<QLabel>(p, "label_38"), 12, 0);
  g->addWidget(ui.lineEdit_Base_Y = make<CVyQtUnitLineEdit>(p, "lineEdit_Base_Y"), 12, 1, 1, 3);
  g->addWidget(ui.label_32 = make<QLabel>(p, "label_32"), 12, 5);
  g->addWidget(ui.lineEdit_Center_Y = make<CVyQtUnitLineEdit>(p, "lineEdit_Center_Y"), 12, 6, 1, 2);
  ui.lineEdit_Base_X->setEnabled(false);
  ui.lineEdit_Base_Y->setEnabled(false);
  ui.toolButton_BasePoint->setEnabled(false);
  g->addWidget(ui.cbRotate = make<QCheckBox>(p, "cbRotate"), 13, 0, 1, 4);

  ui.label_76 = heading(p, g, 14, 0, 5, "label_76", &ui.line_76, false, "line_76");
  g->addWidget(ui.label80 = make<QLabel>(p, "label80"), 15, 0, 1, 2);
  g->addWidget(ui.editSource_polar = iconButton<QToolButton>(p, "editSource_polar", kObject), 15, 2);
  g->addWidget(ui.label81 = make<QLabel>(p, "label81"), 16, 0, 1, 2);
  g->addWidget(ui.replaceItem_polar = iconButton<QToolButton>(p, "replaceItem_polar", kObject), 16, 2);
  g->addWidget(ui.reset_polar = make<QPushButton>(p, "reset_polar"), 17, 0, 1, 2);
  spacer(g, 18, 0, 9);
}

// Same scheme as the circular page but with seven columns, 0 to 6. Counts sit on the left in
// columns 2 and 3, spacings on the right in column 5, and their pick buttons in column 6.
void setupLinear(Ui_CVyDlgArray& ui)
{
  QWidget* p = ui.tab_2 = make<QWidget>(nullptr, "tab_2");
  QGridLayout* g = grid(p, "gridLayout_3");
  QGridLayout* s = selectionGrid("gridLayout_6");
  ui.label_66 = heading(p, s, 0, 0, 2, "label_66", nullptr, true);
  s->addWidget(ui.label_X_8 = make<QLabel>(p, "label_X_8"), 1, 0);
  s->addWidget(ui.selectButton_Linear = iconButton<QToolButton>(p, "selectButton_Linear", kObject), 1, 1);
  s->addWidget(ui.selectLabel_Linear = make<QLabel>(p, "selectLabel_Linear"), 2, 0, 1, 2);
  s->addWidget(ui.label_X_3 = make<QLabel>(p, "label_X_3"), 3, 0);
  s->addWidget(ui.widget_2 = make<QWidget>(p, "widget_2"), 3, 1);
  ui.widget_2->setFixedSize(24, 24);
  s->addWidget(ui.selectLabel_Path_2 = make<QLabel>(p, "selectLabel_Path_2"), 4, 0, 1, 2);
  s->addWidget(ui.widget_Linear = preview(p, "widget_Linear"), 0, 2, 6, 1);
  g->addLayout(s, 0, 0, 1, 7);

  ui.label_63 = heading(p, g, 1, 0, 7, "label_63");
  g->addWidget(ui.cbLinearAssociate = make<QCheckBox>(p, "cbLinearAssociate"), 2, 0, 1, 5);
  // Column headings: label6 stands over the counts and label7 over the spacings, so the rows below
  // need only name their axis.
  g->addWidget(ui.label6 = make<QLabel>(p, "label6"), 3, 0, 1, 3);
  g->addWidget(ui.label7 = make<QLabel>(p, "label7"), 3, 4, 1, 2);
  g->addWidget(ui.label_8 = make<QLabel>(p, "label_8"), 4, 0, 1, 2);
  g->addWidget(ui.leNumVertical = countBox(p, "leNumVertical"), 4, 2, 1, 2);
  g->addWidget(ui.label8 = make<QLabel>(p, "label8"), 4, 4);
  g->addWidget(ui.leVerticalSpacing = make<CVyQtUnitLineEdit>(p, "leVerticalSpacing"), 4, 5);
  // Go by position, not name: toolButton_Column belongs to leVerticalSpacing and gets the row
  // offset tooltip, while toolButton_Row belongs to leHorizontalSpacing and gets the column offset
  // one.
  g->addWidget(ui.toolButton_Column = iconButton<QToolButton>(p, "toolButton_Column", kDistance), 4, 6);
  g->addWidget(ui.label2 = make<QLabel>(p, "label2"), 5, 0, 1, 2);
  g->addWidget(ui.leNumHorizontal = countBox(p, "leNumHorizontal"), 5, 2, 1, 2);
  g->addWidget(ui.label9 = make<QLabel>(p, "label9"), 5, 4);
  g->addWidget(ui.leHorizontalSpacing = make<CVyQtUnitLineEdit>(p, "leHorizontalSpacing"), 5, 5);
  g->addWidget(ui.toolButton_Row = iconButton<QToolButton>(p, "toolButton_Row", kDistance), 5, 6);
  g->addWidget(ui.lbLinearLevel = make<QLabel>(p, "lbLinearLevel"), 6, 0, 1, 2);
  g->addWidget(ui.sbLinearLevel = countBox(p, "sbLinearLevel"), 6, 2, 1, 2);
  g->addWidget(ui.lbLinearLevelSpacing = make<QLabel>(p, "lbLinearLevelSpacing"), 6, 4);
  g->addWidget(ui.leLinearLevelSpacing = make<CVyQtUnitLineEdit>(p, "leLinearLevelSpacing"), 6, 5);
  g->addWidget(ui.tbLinearLevelSpacing = iconButton<QToolButton>(p, "tbLinearLevelSpacing", kDistance), 6, 6);
  g->addWidget(ui.label_30 = make<QLabel>(p, "label_30"), 7, 4);
  g->addWidget(ui.lineEdit_A = make<CVyQtUnitLineEdit>(p, "lineEdit_A"), 7, 5);
  g->addWidget(ui.toolButton_Angle = iconButton<QToolButton>(p, "toolButton_Angle", kAngle), 7, 6);

  // The base point section uses columns 0 to 3 and the options section columns 4 to 6 (4 + 3 = 7).
  // Rows 9 to 11 hold one line of each, which is why the calls below alternate between the two.
  ui.label_70 = heading(p, g, 8, 0, 4, "label_70", &ui.line_70, false, "line_70");
  ui.label_75 = heading(p, g, 8, 4, 3, "label_75", &ui.line_75, false, "line_75");
  g->addWidget(ui.cbLastSelEntity_Linear = make<QCheckBox>(p, "cbLastSelEntity_Linear"), 9, 0, 1, 4);
  ui.cbLastSelEntity_Linear->setChecked(true);
  g->addWidget(ui.label78 = make<QLabel>(p, "label78"), 9, 4);
  g->addWidget(ui.editSource_Linear = iconButton<QToolButton>(p, "editSource_Linear", kObject), 9, 5);
  g->addWidget(ui.label_72 = make<QLabel>(p, "label_72"), 10, 0);
  g->addWidget(ui.lineEdit_Base_X_Linear = make<CVyQtUnitLineEdit>(p, "lineEdit_Base_X_Linear"), 10, 1, 1, 2);
  // A QPushButton, where the circular and path pages use a QToolButton for the same job, so code
  // shared between pages should go through QAbstractButton.
  g->addWidget(ui.pushButton_BasePoint_Linear = iconButton<QPushButton>(p, "pushButton_BasePoint_Linear", kPoint), 10,
               3);
  g->addWidget(ui.label79 = make<QLabel>(p, "label79"), 10, 4);
  g->addWidget(ui.replaceItem_Linear = iconButton<QToolButton>(p, "replaceItem_Linear", kObject), 10, 5);
  g->addWidget(ui.label_73 = make<QLabel>(p, "label_73"), 11, 0);
  g->addWidget(ui.lineEdit_Base_Y_Linear = make<CVyQtUnitLineEdit>(p, "lineEdit_Base_Y_Linear"), 11, 1, 1, 2);
  g->addWidget(ui.reset_rect = make<QPushButton>(p, "reset_rect"), 11, 4);
  // Matches the ticked cbLastSelEntity_Linear; later changes come through connectBaseBoxes.
  ui.lineEdit_Base_X_Linear->setEnabled(false);
  ui.lineEdit_Base_Y_Linear->setEnabled(false);
  ui.pushButton_BasePoint_Linear->setEnabled(false);
  spacer(g, 12, 0, 1);
}

// Creates the alignment and options blocks of the path page as two container widgets, each with
// its own grid. It only fills in the fields; setupPath places the containers afterwards. Since the
// controls are children of a container, hiding or disabling that container affects its whole
// block.
void setupPathOptions(Ui_CVyDlgArray& ui, QWidget* p)
{
  ui.widgetTangent = make<QWidget>(p, "widgetTangent");
  auto* a = new QGridLayout(ui.widgetTangent);
  a->setObjectName(QStringLiteral("gridLayout_4"));
  a->setSpacing(6);
  // Must follow setSpacing, which would otherwise set the horizontal gap back to 6. The zero
  // margins below let the contents line up with the cells of the page grid.
  a->setHorizontalSpacing(12);
  a->setContentsMargins(0, 0, 0, 0);
  QWidget* t = ui.widgetTangent;
  a->addWidget(ui.cbRotate_3 = make<QCheckBox>(t, "cbRotate_3"), 0, 0, 1, 3);
  ui.cbRotate_3->setChecked(true);
  a->addWidget(ui.label_46 = make<QLabel>(t, "label_46"), 1, 0, 1, 2);
  a->addWidget(ui.tbTangentDir = iconButton<QToolButton>(t, "tbTangentDir", kDistance), 1, 2);
  a->addWidget(ui.pbTangentDir = make<QPushButton>(t, "pbTangentDir"), 2, 0, 1, 3);
  a->addWidget(ui.laTangentAngle = make<QLabel>(t, "laTangentAngle"), 3, 0);
  a->addWidget(ui.leElementAngle = make<CVyQtUnitLineEdit>(t, "leElementAngle"), 3, 1, 1, 2);

  ui.widgetTangent_1 = make<QWidget>(p, "widgetTangent_1");
  auto* o = new QGridLayout(ui.widgetTangent_1);
  o->setObjectName(QStringLiteral("gridLayout_84"));
  o->setSpacing(6);
  o->setHorizontalSpacing(12);
  o->setContentsMargins(0, 0, 0, 0);
  QWidget* w = ui.widgetTangent_1;
  o->addWidget(ui.label85 = make<QLabel>(w, "label85"), 0, 0);
  o->addWidget(ui.editSource_path = iconButton<QToolButton>(w, "editSource_path", kObject), 0, 1, 1, 4);
  o->addWidget(ui.label84 = make<QLabel>(w, "label84"), 1, 0);
  o->addWidget(ui.replaceItem_path = iconButton<QToolButton>(w, "replaceItem_path", kObject), 1, 1, 1, 4);
  o->addWidget(ui.reset_path = make<QPushButton>(w, "reset_path"), 2, 0);
  // The alignment block beside this one has four rows and this one three, so the spacer takes up
  // the difference and keeps the options at the top.
  spacer(o, 3, 0, 1, 52);
}

// Fills the path page on eight columns, 0 to 7. It differs from the other pages in having a second
// picker, selectPath, next to the entity picker, and in taking its lower blocks from
// setupPathOptions.
void setupPath(Ui_CVyDlgArray& ui)
{
  QWidget* p = ui.tab_3 = make<QWidget>(nullptr, "tab_3");
  QGridLayout* g = grid(p, "gridLayout_8");
  g->setHorizontalSpacing(12);
  QGridLayout* s = selectionGrid("gridLayout_7");
  ui.label_61 = heading(p, s, 0, 0, 2, "label_61", nullptr, true);
  s->addWidget(ui.label_X_4 = make<QLabel>(p, "label_X_4"), 1, 0);
  s->addWidget(ui.selectButton_Path = iconButton<QToolButton>(p, "selectButton_Path", kObject), 1, 1);
  s->addWidget(ui.selectLabel_Path = make<QLabel>(p, "selectLabel_Path"), 2, 0, 1, 2);
  s->addWidget(ui.label_X_2 = make<QLabel>(p, "label_X_2"), 3, 0);
  s->addWidget(ui.selectPath = iconButton<QToolButton>(p, "selectPath", kObject), 3, 1);
  s->addWidget(ui.selectPathLabel = make<QLabel>(p, "selectPathLabel"), 4, 0, 1, 2);
  s->addWidget(ui.widget_Path = preview(p, "widget_Path"), 0, 2, 6, 1);
  g->addLayout(s, 0, 0, 1, 8);

  ui.label_57 = heading(p, g, 1, 0, 8, "label_57");
  g->addWidget(ui.cbPathAssociate = make<QCheckBox>(p, "cbPathAssociate"), 2, 0, 1, 3);
  g->addWidget(ui.label_41 = make<QLabel>(p, "label_41"), 3, 0, 1, 2);
  g->addWidget(ui.cbPathMethod = make<CVyQtComboBox>(p, "cbPathMethod"), 3, 2, 1, 5);
  // Blank entries for indexes 0 to 2, given their texts in pathTexts.
  ui.cbPathMethod->addItems({QString(), QString(), QString()});
  g->addWidget(ui.label_43 = make<QLabel>(p, "label_43"), 4, 0, 1, 2);
  g->addWidget(ui.leDistance_Path = make<CVyQtUnitLineEdit>(p, "leDistance_Path"), 4, 2, 1, 5);
  g->addWidget(ui.tb_distance_Path = iconButton<QToolButton>(p, "tb_distance_Path", kDistance), 4, 7);
  g->addWidget(ui.label_44 = make<QLabel>(p, "label_44"), 5, 0, 1, 2);
  g->addWidget(ui.leTotalNumber_Path = make<QSpinBox>(p, "leTotalNumber_Path"), 5, 2, 1, 5);
  // Without arrows the spin box looks like a plain field but still enforces its range: setValue(0)
  // would give 1, and 200000 would give 100000.
  ui.leTotalNumber_Path->setButtonSymbols(QAbstractSpinBox::NoButtons);
  ui.leTotalNumber_Path->setRange(1, 100000);
  ui.leTotalNumber_Path->setValue(6);

  // From here the page is split into two halves of four columns, base point on the left and rows
  // on the right.
  ui.label_62 = heading(p, g, 7, 0, 4, "label_62");
  ui.label_67 = heading(p, g, 7, 4, 4, "label_67");
  g->addWidget(ui.cbLastSelEntity_Path = make<QCheckBox>(p, "cbLastSelEntity_Path"), 8, 0, 1, 4);
  ui.cbLastSelEntity_Path->setChecked(true);
  g->addWidget(ui.label_42 = make<QLabel>(p, "label_42"), 8, 4);
  g->addWidget(ui.leNumHorizontal_PathRow = countBox(p, "leNumHorizontal_PathRow"), 8, 5, 1, 2);
  g->addWidget(ui.label_39 = make<QLabel>(p, "label_39"), 9, 0);
  g->addWidget(ui.lineEdit_Base_X_Path = make<CVyQtUnitLineEdit>(p, "lineEdit_Base_X_Path"), 9, 1, 1, 2);
  g->addWidget(ui.pushButton_BasePoint_Path = iconButton<QToolButton>(p, "pushButton_BasePoint_Path", kPoint), 9, 3);
  g->addWidget(ui.label_40 = make<QLabel>(p, "label_40"), 9, 4);
  g->addWidget(ui.lineEdit_Dist_Path = make<CVyQtUnitLineEdit>(p, "lineEdit_Dist_Path"), 9, 5, 1, 2);
  g->addWidget(ui.pushButton_Dist_Path = iconButton<QToolButton>(p, "pushButton_Dist_Path", kDistance), 9, 7);
  g->addWidget(ui.label_45 = make<QLabel>(p, "label_45"), 10, 0);
  g->addWidget(ui.lineEdit_Base_Y_Path = make<CVyQtUnitLineEdit>(p, "lineEdit_Base_Y_Path"), 10, 1, 1, 2);
  // The three base point controls start disabled to agree with cbLastSelEntity_Path, which is
  // ticked above before any connection exists.
  ui.lineEdit_Base_X_Path->setEnabled(false);
  ui.lineEdit_Base_Y_Path->setEnabled(false);
  ui.pushButton_BasePoint_Path->setEnabled(false);

  ui.label_68 = heading(p, g, 11, 0, 4, "label_68");
  ui.label_88 = heading(p, g, 11, 4, 4, "label_88", &ui.line_88, false, "line_88");
  // Has to come before the two addWidget calls, since it creates the containers they place.
  setupPathOptions(ui, p);
  g->addWidget(ui.widgetTangent, 12, 0, 1, 4);
  g->addWidget(ui.widgetTangent_1, 12, 4, 1, 4);
  spacer(g, 13, 4, 1);
}

// Makes a label's mnemonic act on its input: Alt+F on "&Fill angle:" goes to leFillAngle. It
// dereferences widgets from all three pages, so it must run after the page functions. A buddy has
// no keyboard effect while its label text contains no ampersand, as with label80 and label81.
void setBuddies(Ui_CVyDlgArray& ui)
{
  ui.label_X_6->setBuddy(ui.selectButton_Circular);
  ui.label_X_8->setBuddy(ui.selectButton_Linear);
  ui.label_X_4->setBuddy(ui.selectButton_Path);
  ui.label_X_2->setBuddy(ui.selectPath);
  ui.label_36->setBuddy(ui.cbPolarMethod);
  ui.label_34->setBuddy(ui.leBetweenAngle);
  ui.label_35->setBuddy(ui.leFillAngle);
  ui.label_33->setBuddy(ui.leTotalNumber);
  ui.lbLevels->setBuddy(ui.sbLevels);
  ui.lbLevelSpacing->setBuddy(ui.leLevelSpacing);
  ui.label_row->setBuddy(ui.sbRows);
  ui.label_rowSpacing->setBuddy(ui.leRowSpacing);
  ui.label_37->setBuddy(ui.lineEdit_Base_X);
  ui.label_38->setBuddy(ui.lineEdit_Base_Y);
  ui.label_31->setBuddy(ui.lineEdit_Center_X);
  ui.label_32->setBuddy(ui.lineEdit_Center_Y);
  ui.label80->setBuddy(ui.editSource_polar);
  ui.label81->setBuddy(ui.replaceItem_polar);
  ui.label_8->setBuddy(ui.leNumVertical);
  ui.label8->setBuddy(ui.leVerticalSpacing);
  ui.label2->setBuddy(ui.leNumHorizontal);
  ui.label9->setBuddy(ui.leHorizontalSpacing);
  ui.lbLinearLevel->setBuddy(ui.sbLinearLevel);
  ui.lbLinearLevelSpacing->setBuddy(ui.leLinearLevelSpacing);
  ui.label_30->setBuddy(ui.lineEdit_A);
  ui.label78->setBuddy(ui.editSource_Linear);
  ui.label79->setBuddy(ui.replaceItem_Linear);
  ui.label_72->setBuddy(ui.lineEdit_Base_X_Linear);
  ui.label_73->setBuddy(ui.lineEdit_Base_Y_Linear);
  ui.label_41->setBuddy(ui.cbPathMethod);
  ui.label_43->setBuddy(ui.leDistance_Path);
  ui.label_44->setBuddy(ui.leTotalNumber_Path);
  ui.label_42->setBuddy(ui.leNumHorizontal_PathRow);
  ui.label_39->setBuddy(ui.lineEdit_Base_X_Path);
  ui.label_40->setBuddy(ui.lineEdit_Dist_Path);
  ui.label_45->setBuddy(ui.lineEdit_Base_Y_Path);
  ui.label_46->setBuddy(ui.tbTangentDir);
  ui.laTangentAngle->setBuddy(ui.leElementAngle);
  ui.label85->setBuddy(ui.editSource_path);
  ui.label84->setBuddy(ui.replaceItem_path);
}

// Passes the checked state straight to setDisabled: ticking sends true and locks the fields,
// unticking sends false and unlocks them. toggled fires only on a change, so the starting state
// has to be set in the page functions. The casts give the list one element type, which the range
// loop needs to deduce it.
void connectBaseBoxes(Ui_CVyDlgArray& ui)
{
  for (QWidget* w : {static_cast<QWidget*>(ui.lineEdit_Base_Y), static_cast<QWidget*>(ui.toolButton_BasePoint),
                     static_cast<QWidget*>(ui.lineEdit_Base_X)})
    QObject::connect(ui.cbLastSelEntity, &QCheckBox::toggled, w, &QWidget::setDisabled);
  for (QWidget* w : {static_cast<QWidget*>(ui.lineEdit_Base_X_Linear), static_cast<QWidget*>(ui.lineEdit_Base_Y_Linear),
                     static_cast<QWidget*>(ui.pushButton_BasePoint_Linear)})
    QObject::connect(ui.cbLastSelEntity_Linear, &QCheckBox::toggled, w, &QWidget::setDisabled);
  for (QWidget* w : {static_cast<QWidget*>(ui.lineEdit_Base_X_Path), static_cast<QWidget*>(ui.lineEdit_Base_Y_Path),
                     static_cast<QWidget*>(ui.pushButton_BasePoint_Path)})
    QObject::connect(ui.cbLastSelEntity_Path, &QCheckBox::toggled, w, &QWidget::setDisabled);
}
} // namespace

// Call once for each dialog, with a non-null pointer: a widget takes only one layout, and a second
// call would create a second set of controls and overwrite the fields.
void Ui_CVyDlgArray::setupUi(QDialog* dialog)
{
  // A name that the caller has already set is kept.
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("CVyDlgArray"));
  dialog->resize(493, 718);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  gridLayout->setSpacing(6);
  gridLayout->setContentsMargins(11, 11, 11, 11);
  tabWidget = make<QTabWidget>(dialog, "tabWidget");
  setupCircular(*this);
  setupLinear(*this);
  setupPath(*this);
  // The order fixes the tab indexes: 0 circular, 1 linear, 2 path. retranslateUi sets the tab
  // titles by these numbers, so both must change together. addTab also takes ownership of the
  // parentless pages.
  tabWidget->addTab(tab, QString());
  tabWidget->addTab(tab_2, QString());
  tabWidget->addTab(tab_3, QString());
  gridLayout->addWidget(tabWidget, 0, 0);
  gridLayout->addItem(new QSpacerItem(388, 4, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
  buttonBox = make<CVyQtDialogButtonBox>(dialog, "buttonBox");
  buttonBox->setOrientation(Qt::Horizontal);
  // Of these buttons only Cancel is wired in this function, through rejected. Ok, Help and Reset
  // get no connection here, so the code that owns the dialog has to handle them.
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help |
                                QDialogButtonBox::Reset);
  buttonBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  gridLayout->addWidget(buttonBox, 2, 0);
  setBuddies(*this);
  // Needs the tabs and the blank combo box entries to exist, because it sets their texts by index.
  retranslateUi(dialog);
  QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  connectBaseBoxes(*this);
  tabWidget->setCurrentIndex(0);
}
