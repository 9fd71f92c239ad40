/*
 * Reads the host application's polyline type; without a database or services the answer is false.
 */
#include "VyPolylineType.h"

#include "OdDbDatabase.h"

bool VyPolylineType::MakesOldPolylines(const OdDbDatabase* database)
{
  const OdDbHostAppServices* services = database ? database->appServices() : nullptr;
  return services && services->getPLINETYPE() == 0;
}
