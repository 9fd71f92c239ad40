/*
 * Lists the names of the styles in use by filtering the drawing's styles on their hard reference
 * counts. The working copy's current style is then added if it is missing. Ids are translated to
 * the working copy only at the end, when names are read.
 */
#include "VyStyleUse.h"

#include "CVyDatabase.h"
#include "VyDlgNOptions.h"

#include <algorithm>

namespace
{
bool holds(const std::vector<OdDbObjectId>& ids, OdDbObjectId id)
{
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

void VyCollectUsedStyles(const VyStyleKind& kind, CVyDatabase* working, CVyDatabase* drawing,
                         std::vector<CVyString>& used)
{
  const std::vector<OdDbObjectId> ids = kind.ids(drawing);
  const OdDbObjectId current = kind.current(drawing);
  std::vector<OdUInt32> counts;
  drawing->countHardReferences(ids, counts);
  std::vector<OdDbObjectId> kept;
  // Counts run parallel to the ids. With currentOnly at 1, a current style counted once is left
  // out; counted twice, it stays.
  for (size_t i = 0; i < ids.size(); ++i)
    if (counts[i] != 0 && !(ids[i] == current && counts[i] == kind.currentOnly))
      kept.push_back(ids[i]);
  CVyDlgNOptions* dialog = CVyDlgNOptions::ms_inst;
  const OdDbObjectId workingCurrent = kind.current(working);
  OdDbObjectId counterpart;
  if (dialog)
    dialog->GetOriginalStyleId(workingCurrent, counterpart);
  // The current style may already be kept under its id in the original drawing, so both ids are
  // checked to avoid listing it twice.
  if (!workingCurrent.isNull() && !holds(kept, workingCurrent) && !(!counterpart.isNull() && holds(kept, counterpart)))
    kept.push_back(workingCurrent);
  used.clear();
  for (OdDbObjectId id : kept)
  {
    if (dialog && id.database() == dialog->GetOriginalDatabase())
    {
      OdDbObjectId temp;
      dialog->GetTempStyleId(id, temp);
      if (!temp.isNull())
        id = temp;
    }
    CVyString name;
    if (!kind.name(id, name))
      continue;
    used.push_back(kind.showStandard && name.equalNoCase(CVyString(L"STANDARD")) ? CVyString(L"Standard") : name);
  }
}
