// The names of child dimension styles.
#include "CVyUtils.h"

#include "OdDbDatabase.h"
#include "OdDbSymbolTable.h"

#include <QCoreApplication>

CVyString CVyUtils::DimStyleChildName(const CVyString& parent, int digit)
{
  return CVyString(QStringLiteral("%1$%2").arg(parent.toQString()).arg(digit));
}

CVyString CVyUtils::DimStyleKindLabel(int digit)
{
  switch (digit)
  {
  case 0: return CVyString(QCoreApplication::translate("CVyUtils", "Linear"));
  case 2: return CVyString(QCoreApplication::translate("CVyUtils", "Angular"));
  case 3: return CVyString(QCoreApplication::translate("CVyUtils", "Diameter"));
  case 4: return CVyString(QCoreApplication::translate("CVyUtils", "Radius"));
  case 6: return CVyString(QCoreApplication::translate("CVyUtils", "Ordinate"));
  case 7: return CVyString(QCoreApplication::translate("CVyUtils", "Leader"));
  default: return CVyString();
  }
}

int CVyUtils::DimStyleChildDigit(const CVyString& name, CVyString* parent)
{
  const QString text = name.toQString();
  // The '$' must be the second character from the end: in "Standard$4" it is at index 8, leaving
  // "Standard" as the parent and 4 as the digit. An index below 1 means the text is too short or
  // the parent would be empty, as in "$4".
  const int dollar = int(text.size()) - 2;
  if (dollar < 1 || text[dollar] != QLatin1Char('$'))
    return -1;
  const QChar digit = text[dollar + 1];
  // These are the digits DimStyleKindLabel has labels for, and the two must stay in step.
  // "Standard$1" is therefore an ordinary style name. The parent is left untouched when -1 is
  // returned.
  if (!QStringLiteral("023467").contains(digit))
    return -1;
  if (parent)
    *parent = CVyString(text.left(dollar));
  return digit.digitValue();
}

CVyString CVyUtils::DimStyleDisplayName(const CVyString& name, OdDbDatabase* database)
{
  CVyString parent;
  const int digit = DimStyleChildDigit(name, &parent);
  if (digit < 0)
    return name;
  // Without a database the parent cannot be looked up, so the name's form alone decides.
  if (database && OdDbSymbolTable::findRecord(database->getDimStyleTableId(), parent).isNull())
    return name;
  return CVyString(QStringLiteral("%1: %2").arg(parent.toQString(), DimStyleKindLabel(digit).toQString()));
}
