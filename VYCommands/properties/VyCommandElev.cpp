/*
 * Asks for the elevation of the active viewport and the thickness of the database, offering the
 * current values. Both answers are held in local variables until the second question is done, and
 * only then written.
 */
#include "VyCommandElev.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdAbstractViewPE.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandElev", text));
}

// The value goes in as the current setting and comes out as the answer; the copy keeps the offered
// default apart from the variable being written.
int askDistance(CVyUserIO* io, const char* prompt, double& value)
{
  io->SetInputFlags(0);
  const double offered = value;
  return io->GetDistance(io->FormatDistancePrompt(tr(prompt), &offered), &offered, nullptr, value);
}
} // namespace

OdString CVyCommandElev::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandElev", "ZPLANE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandElev::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* db = GetActiveVyDatabase(context);
  if (!io || !db)
    return kVyError;
  OdDbObjectPtr viewport = db->GetActiveViewportId().safeOpenObject();
  OdAbstractViewPEPtr view = viewport->x(OdAbstractViewPE::desc());
  double elevation = view->elevation(viewport);
  double thickness = db->getTHICKNESS();
  int result = askDistance(io, "Specify default Z-plane elevation", elevation);
  if (result != kVyNormal)
    return result;
  result = askDistance(io, "Specify default thickness", thickness);
  if (result != kVyNormal)
    return result;
  // The viewport was opened for reading during the questions; setElevation needs it open for
  // writing.
  viewport->upgradeOpen();
  view->setElevation(viewport, elevation);
  db->setTHICKNESS(thickness);
  return kVyNormal;
}
