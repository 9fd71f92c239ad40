#pragma once

class CVyHitTestInfo;
class CVyTrackerContext;

// Cursor glyphs that trackers paint beside the cursor, in device pixels of the view, with the
// tracker context's painter. Nothing is drawn without a painter or outside the view.
class CVyCursor
{
public:
  // The pick box's half size in pixels (PICKBOX).
  static int GetPickboxSize();
  // A square of the half size about the cursor; filled draws it filled.
  static void DrawBox(const CVyHitTestInfo* hit, CVyTrackerContext* context, int size, bool filled);
  // A pointer arrow with its tip at the cursor.
  static void DrawArrow(const CVyHitTestInfo* hit, CVyTrackerContext* context);
};
