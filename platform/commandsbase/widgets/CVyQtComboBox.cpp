#include "CVyQtComboBox.h"

CVyQtComboBox::CVyQtComboBox(QWidget* parent) : QComboBox(parent) {}
