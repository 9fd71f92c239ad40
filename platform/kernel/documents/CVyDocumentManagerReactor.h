#pragma once
#include "CVyString.h"
#include "OdRxObject.h"

class CVyDocument;

// Told about the documents of the host as they are created, activated and destroyed.
class CVyDocumentManagerReactor : public OdRxObject
{
public:
  virtual void DocumentCreated(CVyDocument* document) {}
  virtual void DocumentToBeActivated(CVyDocument* document) {}
  virtual void DocumentActivated(CVyDocument* document) {}
  virtual void DocumentToBeDeactivated(CVyDocument* document) {}
  virtual void DocumentToBeDestroyed(CVyDocument* document) {}
  // After the document is gone: the pointer only identifies it; `fileName` was its file.
  virtual void DocumentDestroyed(CVyDocument* document, const CVyString& fileName) {}
};
