/*
 * Refills a combo box with the fixed relation signs and picks one; findText gives -1 for an
 * unknown sign, which clears the choice.
 */
#include "VyDlgFilterRelations.h"

#include <QComboBox>

void VyDlgFilterRelations::fill(QComboBox* box)
{
  box->clear();
  for (const char* text : {"*", "=", "!=", ">", ">=", "<", "<="})
    box->addItem(QString::fromLatin1(text));
  box->setCurrentIndex(0);
}

void VyDlgFilterRelations::select(QComboBox* box, const QString& relation)
{
  box->setCurrentIndex(box->findText(relation, Qt::MatchExactly | Qt::MatchCaseSensitive));
}
