#pragma once
#include "CVyDocumentManagerReactor.h"

namespace VyQtThreadUtilsImpl
{
// Makes the one task processor of the process when the first document is created, unless the
// host's Qt gate runs the services itself; Uninit destroys it.
class Initializer : public OdStaticRxObject<CVyDocumentManagerReactor>
{
public:
  void DocumentCreated(CVyDocument* document) override;
  void DocumentToBeDestroyed(CVyDocument* document) override;
  void Init();
  void Uninit();
};
}  // namespace VyQtThreadUtilsImpl
