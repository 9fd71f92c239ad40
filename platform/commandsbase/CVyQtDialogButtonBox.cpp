#include "CVyQtDialogButtonBox.h"

CVyQtDialogButtonBox::CVyQtDialogButtonBox(QWidget* parent) : QDialogButtonBox(parent)
{
}
