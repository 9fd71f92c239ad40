// The host's file dialog with its filter form.
#include "CVySystemServices.h"

#include "VyResultCodes.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace
{
// "Text (*.ext)&*.ext&&" as Qt's "Text (*.ext)": the descriptions, one per kind.
QString qtFilter(const QString& filter)
{
  // Splitting "Text (*.ext)&*.ext&&" gives "Text (*.ext)", "*.ext" and two empty parts. The loop
  // takes every second part, so the separate patterns are dropped and the empty part left by the
  // closing '&' is skipped.
  const QStringList parts = filter.split(QLatin1Char('&'));
  QStringList kinds;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    if (!parts[i].isEmpty())
      kinds << parts[i];
  return kinds.join(QStringLiteral(";;"));
}
} // namespace

int CVySystemServices::FileDialog(int mode, CVyString& result, QWidget* parent, const CVyString& title,
                                  const CVyString& defaultExtension, const CVyString& filter,
                                  const CVyString& folder)
{
  if (m_fileDialogStandIn)
    return m_fileDialogStandIn(mode, title, filter, folder, result);
  if (!CanAnswerDialogs())
    return kVyCancel;
  const QString qfilter = qtFilter(filter.toQString());
  QString name = mode == 4 ? QFileDialog::getSaveFileName(parent, title.toQString(), folder.toQString(), qfilter)
                           : QFileDialog::getOpenFileName(parent, title.toQString(), folder.toQString(), qfilter);
  if (name.isEmpty())
    return kVyCancel;
  // Any existing suffix counts: "plan" with "ext" becomes "plan.ext", while "plan.v2" stays as it
  // is. The dot is added here, so the extension is passed without one.
  if (mode == 4 && !defaultExtension.isEmpty() && QFileInfo(name).suffix().isEmpty())
    name += QLatin1Char('.') + defaultExtension.toQString();
  result = CVyString(name);
  return kVyNormal;
}
