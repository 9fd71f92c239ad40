#pragma once
#include "OdDbObjectId.h"

class OdDbEntity;

// Entities of classes this program does not know (kept whole from a drawing file) keep their
// geometry: a command that would have to move, turn or scale them leaves them as they are
// and says so once with ReportVyProxiesLeftAsTheyAre.
bool IsVyProxyEntity(const OdDbEntity* entity);
// Prints the one line that tells how many were left; nothing for 0.
void ReportVyProxiesLeftAsTheyAre(int count);
