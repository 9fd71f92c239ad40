/*
 * Pastes the clipboard's drawing back at its source coordinates. Execute loads the drawing from a
 * clipboard snapshot, copies it into the active drawing as a block and explodes that block into
 * the active block table record. It asks for no insertion point, because the drawing carries its
 * own.
 */
#include "VyCommandPasteOrig.h"

#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "VyClipboardSnapshot.h"
#include "VyCommandPasteclip.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeData>

namespace
{
const char* const kContext = "CVyCommandPasteOrig";
}

OdString CVyCommandPasteOrig::localName() const
{
  return CVyString(QCoreApplication::translate(kContext, "PASTE@SOURCEPOSITION",
                                               "Command Name: Needs to be unique and all uppercase."));
}

int CVyCommandPasteOrig::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  CVyDatabase* target = GetActiveVyDatabase(context);
  if (!io || !GetActiveVyView(context) || !target)
    return kVyError;
  const CVyString blockEditName = VyBlockEditName();
  const std::unique_ptr<QMimeData> data = VyClipboardSnapshot::Take();
  if (!data)
    return kVyNormal;
  CVyString path;
  OdSmartPtr<OdDbDatabase> source = CVyCommandPasteclip::LoadClipDrawing(
    data.get(), CVyCommandPasteclip::GetACADMimeType(data.get()), path, kContext, true);
  if (!source)
    return kVyNormal;

  // The copy command stored its base point here in working-plane coordinates. A selection with its
  // lower corner at 10,5 has 10,5,0 and is inserted there again.
  const OdGePoint3d insertionPoint = source->getINSBASE();
  // A file AbCdEf.dwg gives the block name AbCdEf.
  const CVyString blockName(QFileInfo(path.ToQString()).baseName());
  if (blockName.isEmpty() ||
      CVyCommandPasteclip::CheckSelfReference(source.get(), blockName, blockEditName, kContext) != kVyNormal)
    return kVyError;
  // The definition stays under the copy's own name; when that name is taken (by a block that
  // may hold anything) the copy is made under a name of its own and removed afterwards.
  const CVyString name = UniqueBlockName(target, blockName);
  OdDbObjectId blockId;
  if (CopyFrom(source.get(), name, target, blockId, CVyString()) == kVyError)
    return kVyNormal;
  // The source is no longer needed once copied; its insertion point was read above.
  source = OdSmartPtr<OdDbDatabase>();

  const OdGeMatrix3d planeToWorld = target->GetWorldToUcs().inverse();
  OdDbObjectId blockOrigin = blockId;
  // Applied from right to left: the block is placed in the working plane first, then taken to
  // world coordinates.
  const OdGeMatrix3d blockToWorld =
    planeToWorld * BlockTransform(nullptr, blockOrigin, insertionPoint, OdGeScale3d(1.0), 0.0);
  ExplodeInto(blockId, blockToWorld, GetActiveBlockTableRecord(context).get());
  // Erased only after the explode, which still needs the definition.
  if (name != blockName)
    if (OdDbObjectPtr block = blockId.openObject(OdDb::kForWrite))
      block->erase(true);
  return kVyNormal;
}
