/*
 * Moves a selection to the current layer and reports its size. Execute creates the selection set
 * and asks until something is selected or the user cancels; moveToActive then reassigns the
 * entities and empties the set.
 */
#include "VyCommandLayCur.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbCurve.h"
#include "OdDbLayerTable.h"

#include <QCoreApplication>
#include <memory>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandLayCur", text);
}

int moveToActive(CVyUserIO* io, CVyDatabase* db, CVySelectionSet* set)
{
  const OdDbObjectId active = db->getCLAYER();
  const QString name = OdDbSymbolTableRecord::nameOf(active).toQString();
  for (OdDbObjectId id : set->Ids())
  {
    OdDbEntityPtr entity = OdDbEntityPtr(id.openObject(OdDb::kForWrite));
    // Old-style polylines take their vertices along; a block reference's attributes stay.
    if (entity)
      entity->setLayer(active, entity->isKindOf(OdDbCurve::desc()), false);
  }
  // Has to come before the set is cleared, since the count is read from it.
  io->PrintMessage(CVyString(tr("%1 entities changed to ").arg(set->Count()) +
                             tr("\"%2\" ( the Active Layer ).").arg(name)));
  set->Clear();
  return kVyNormal;
}
} // namespace

CVyCommandLayCur::CVyCommandLayCur()
{
  AddFlags(0x2);
}

OdString CVyCommandLayCur::localName() const
{
  return tr("TOACTIVELAYER");
}

int CVyCommandLayCur::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  CVyDatabase* db = context->getDocument()->GetDatabase();
  for (;;)
  {
    // Looked up again on each pass, so the message names the layer that is active at that moment.
    const QString name = OdDbSymbolTableRecord::nameOf(db->getCLAYER()).toQString();
    io->SetInputFlags(0);
    io->PrintMessage(CVyString("<i>" + tr("Active layer: %1").arg(name) + "</i>"));
    const int code = io->GetSelection(1, set.get(), 0x4002, io->FormatPrompt(CVyString(tr("Specify entity"))),
                                      CVyString(), 0, 0, 0, 0x79, 0);
    if (code == kVyCancel)
      return kVyCancel;
    // Any other outcome, an empty selection included, asks again; a cancel is the one way out
    // without a change.
    if (code == kVyNormal && !set->IsEmpty())
      return moveToActive(io, db, set.get());
  }
}
