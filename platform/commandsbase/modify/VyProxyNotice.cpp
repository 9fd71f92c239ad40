/*
 * Recognises proxy entities and reports how many a command skipped.
 */
#include "VyProxyNotice.h"

#include "CVyString.h"
#include "CVySystemServices.h"
#include "OdDbProxyEntity.h"

#include <QCoreApplication>

bool IsVyProxyEntity(const OdDbEntity* entity)
{
  // Compares the exact class, so a class derived from the proxy class would not match.
  return entity && entity->isA() == OdDbProxyEntity::desc();
}

void ReportVyProxiesLeftAsTheyAre(int count)
{
  CVySystemServices* services = GetVySystemServices();
  if (count <= 0 || !services)
    return;
  services->Print(CVyString(QCoreApplication::translate(
    "VyProxyNotice", "Entities of classes this program does not know were left as they are: %n.", nullptr, count)));
}
