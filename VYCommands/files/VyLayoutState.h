#pragma once
#include "OdDbLayout.h"

// Keeps a layout as it is and puts it back when it goes: the export changes the layout's
// plot settings for its run only. The layout manager's reactors hear nothing meanwhile.
class CVyLayoutState
{
public:
  // The given plot settings, when there are any, are copied into the layout.
  CVyLayoutState(OdDbObjectId layoutId, const OdDbPlotSettings* settings);
  ~CVyLayoutState();
  CVyLayoutState(const CVyLayoutState&) = delete;
  CVyLayoutState& operator=(const CVyLayoutState&) = delete;

private:
  OdDbObjectId m_layoutId;
  OdDbLayoutPtr m_copy;
  bool m_reactorsWereOn = true;
};
