/*
 * Sets the bold flag on a copy of the label's font, keeping family and size.
 */
#include "CVyQtTitleLabel.h"

CVyQtTitleLabel::CVyQtTitleLabel(QWidget* parent) : QLabel(parent)
{
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
}
