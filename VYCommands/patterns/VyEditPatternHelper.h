#pragma once
#include "OdDbObjectId.h"

#include <vector>

class CVyCommandContext;
class CVyRefEditSettings;
struct vyt_resbufW;

// Starts in-place editing of a pattern's items: the entities of the item block the user picks
// into are copied where that item shows them, until CLOSEPATTERN writes them back.
class CVyEditPatternHelper
{
public:
  // The pick loop and the start; 5100, or -5002 when the pick is cancelled.
  int ExecuteEditPatternHelper(CVyCommandContext* context, const OdDbObjectId& pattern, bool unused);
  // Copies the item block's entities over the item (path ends with the pattern and the item).
  int editElement(CVyCommandContext* context, const std::vector<OdDbObjectId>& path, const OdDbObjectId& item);
  void GetSettings(const std::vector<OdDbObjectId>& path, const OdDbObjectId& item, CVyRefEditSettings& record) const;
  // Fits the active view to the item the record names; nothing when its extents are unknown.
  void DoZoom(CVyCommandContext* context, const CVyRefEditSettings& record) const;
  // Replacement entities, their base point and the items to replace, asked in turn; the
  // pattern service replaces them. 5100, -5001 when the replacement failed or the service is
  // absent, -5002 when the user cancels.
  int ExecuteReplacePatternHelper(CVyCommandContext* context, const OdDbObjectId& pattern, bool unused);
  // Leaves out entities on constraint layers and, with an id, that object; the caller
  // releases the chain through the active document's node allocator.
  static vyt_resbufW* getFilter(OdDbObjectId id);
};
