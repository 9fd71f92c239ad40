#include "VySysVarBackupCopy.h"

#include "CVyApplicationServices.h"

void CVySysVarBackupCopy::SaveSysVars(const CVyApplicationServices* services)
{
  if (!services)
    return;
  m_settings = services->SnapshotSettings();
  m_saved = true;
}

void CVySysVarBackupCopy::RevertSysVars(CVyApplicationServices* services)
{
  // The host's settings are apart from the drawing here: writing them back touches no
  // drawing variable, so none needs to be kept around it.
  if (services && m_saved)
    services->RestoreSettings(m_settings);
}
