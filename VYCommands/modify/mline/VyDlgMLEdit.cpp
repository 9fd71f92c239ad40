/*
 * Shows the editing tools as a list with a picture for the current row, and closes with the chosen
 * option as the dialog's result. List rows, kTools and m_pictures share one order and are matched
 * by index alone. The OK button and a double click both end in finished(), which turns the current
 * row into the option.
 */
#include "VyDlgMLEdit.h"
#include "VyCommandMLedit.h"
#include "ui_CVyDlgMLEdit.h"

#include <QPushButton>

namespace
{
struct Tool
{
  const char* picture;
  int option;
};

const Tool kTools[] = {
  {":/images/mledit/opentee.png", CVyCommandMLedit::eOpenTee},
  {":/images/mledit/closedtee.png", CVyCommandMLedit::eClosedTee},
  {":/images/mledit/mergedtee.png", CVyCommandMLedit::eMergedTee},
  {":/images/mledit/opencross.png", CVyCommandMLedit::eOpenCross},
  {":/images/mledit/closedcross.png", CVyCommandMLedit::eClosedCross},
  {":/images/mledit/mergedcross.png", CVyCommandMLedit::eMergedCross},
  {":/images/mledit/addvertex.png", CVyCommandMLedit::eAddVertex},
  {":/images/mledit/deletevertex.png", CVyCommandMLedit::eDeleteVertex},
  {":/images/mledit/cornerpoint.png", CVyCommandMLedit::eCornerJoint},
  {":/images/mledit/cutsingle.png", CVyCommandMLedit::eCutSingle},
  {":/images/mledit/cutall.png", CVyCommandMLedit::eCutAll},
  {":/images/mledit/weldall.png", CVyCommandMLedit::eWeldAll},
};
const int kToolCount = int(sizeof(kTools) / sizeof(kTools[0]));
// Counted from 0, row 6 is the tool for adding a vertex.
const int kFirstRow = 6;
} // namespace

CVyDlgMLEdit::CVyDlgMLEdit(QWidget* parent)
  : CVyDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
    m_ui(new Ui_CVyDlgMLEdit)
{
  m_ui->setupUi(this);
  connect(m_ui->buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this, [this] { Help(); });
  // accept() closes with 1, which cannot be mistaken for an option because those start at 3.
  connect(m_ui->buttonBox->button(QDialogButtonBox::Close), &QPushButton::clicked, this, &QDialog::accept);
  connect(m_ui->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &CVyDlgMLEdit::finished);
  // The pictures are loaded before a row is made current, since the row's picture is read from
  // this vector.
  for (const Tool& tool : kTools)
    m_pictures.emplace_back(QString::fromLatin1(tool.picture));
  m_ui->listWidget->setCurrentRow(kFirstRow);
  m_ui->lblPicture->setPixmap(m_pictures[kFirstRow]);
  m_ui->listWidget->setFocus();
}

CVyDlgMLEdit::~CVyDlgMLEdit() = default;

int CVyDlgMLEdit::OptionOfRow(int row)
{
  // 0 is also the result of a dismissed dialog, so confirming without a current row has the same
  // effect.
  return row >= 0 && row < kToolCount ? kTools[row].option : 0;
}

void CVyDlgMLEdit::on_listWidget_currentRowChanged(int row)
{
  // Qt reports row -1 when no row is current; the label then keeps its picture.
  if (row >= 0 && row < int(m_pictures.size()))
    m_ui->lblPicture->setPixmap(m_pictures[size_t(row)]);
}

void CVyDlgMLEdit::finished()
{
  done(OptionOfRow(m_ui->listWidget->currentRow()));
}

void CVyDlgMLEdit::on_listWidget_doubleClicked(const QModelIndex&)
{
  finished();
}
