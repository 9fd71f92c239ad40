/*
 * Feeds the user input's pre-selection through Add, records the accepted ids as one step, then
 * empties it, refused ids included.
 */
#include "CVySelectionSetImpl.h"
#include "CVyUserIO.h"

int CVySelectionSetImpl::TakeOverPreselection(CVyUserIO* io)
{
  if (!io || io->Preselection().empty())
    return 0;
  CVySelectionRecord taken;
  for (OdDbObjectId id : io->Preselection())
    if (Add(id))
      taken.ids.push_back(id);
  const int count = static_cast<int>(taken.ids.size());
  AddRecord(std::move(taken));
  io->SetPreselection({});
  return count;
}
