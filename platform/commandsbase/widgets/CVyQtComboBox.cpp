/*
 * Tracks whether the pop-up is open with a flag raised before the base class opens it and dropped
 * after the base class has closed it.
 */
#include "CVyQtComboBox.h"

CVyQtComboBox::CVyQtComboBox(QWidget* parent) : QComboBox(parent) {}

void CVyQtComboBox::showPopup()
{
  m_popupOpen = true;
  QComboBox::showPopup();
}

void CVyQtComboBox::hidePopup()
{
  QComboBox::hidePopup();
  m_popupOpen = false;
}
