/*
 * Ties a temporary change of a layout to the lifetime of an object. The constructor silences the
 * reactors, copies the layout and only then applies the given settings; the destructor puts the
 * layout back first and the reactor switch last, so the restoring goes unheard too.
 */
#include "VyLayoutState.h"

#include "CVyApplicationServices.h"
#include "CVyLayoutManager.h"
#include "CVySystemServices.h"
#include "OdError.h"

namespace
{
CVyLayoutManager* layoutManager()
{
  CVyApplicationServices* app = GetVySystemServices() ? GetVySystemServices()->GetApplicationServices() : nullptr;
  return app ? app->GetLayoutManager() : nullptr;
}
} // namespace

CVyLayoutState::CVyLayoutState(OdDbObjectId layoutId, const OdDbPlotSettings* settings) : m_layoutId(layoutId)
{
  if (CVyLayoutManager* manager = layoutManager())
  {
    m_reactorsWereOn = manager->AreReactorsOn();
    manager->SetReactorsOn(false);
  }
  OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject().get());
  // Without a layout m_copy stays null, and the destructor then restores only the reactor switch.
  if (!layout)
    return;
  m_copy = OdDbLayout::createObject();
  m_copy->copyFrom(layout.get());
  if (settings)
  {
    OdDbLayoutPtr open = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite).get());
    open->copyPlotSettingsFrom(settings);
  }
}

CVyLayoutState::~CVyLayoutState()
{
  // An exception leaving a destructor would end the program, so OdError is caught here, and the
  // reactor switch below is restored in either case.
  try
  {
    if (m_copy)
      if (OdDbLayoutPtr layout = OdDbLayout::cast(m_layoutId.openObject(OdDb::kForWrite).get()))
        layout->copyFrom(m_copy.get());
  }
  catch (const OdError&)
  {
    // A layout that cannot be opened any more has nothing to get back.
  }
  if (CVyLayoutManager* manager = layoutManager())
    manager->SetReactorsOn(m_reactorsWereOn);
}
