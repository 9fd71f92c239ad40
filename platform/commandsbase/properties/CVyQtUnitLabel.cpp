/*
 * Formats a number once, when it is set, so the user input has to be given before setValue to take
 * effect.
 */
#include "CVyQtUnitLabel.h"

#include "CVyUserIO.h"
#include "OdDbLinetypeTable.h"

#include <QCoreApplication>

CVyQtUnitLabel::CVyQtUnitLabel(QWidget* parent) : QLabel(parent) {}

void CVyQtUnitLabel::setValue(double value)
{
  m_value = value;
  setText(m_io ? m_io->DistanceToString(value).toQString() : QString::number(value, 'f', 4));
}
