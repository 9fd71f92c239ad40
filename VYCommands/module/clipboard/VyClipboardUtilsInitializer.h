#pragma once
#include "CVyDocumentManagerReactor.h"

// Makes the clipboard copy service when the first document is created, unless the host's Qt
// gate runs the services itself; Uninit destroys it.
class CVyClipboardUtilsInitializer : public OdStaticRxObject<CVyDocumentManagerReactor>
{
public:
  void DocumentCreated(CVyDocument* document) override;
  void DocumentToBeDestroyed(CVyDocument* document) override;
  void Init();
  void Uninit();
};
