#pragma once
#include "OdDbObject.h"

class OdDbDatabase;

// Holds a style of a drawing open for read while a command draws with it, so that it stays
// the same object until the scope ends.
class CVyStyleRef
{
public:
  CVyStyleRef(OdDbDatabase* database, OdDbObjectId style);
  ~CVyStyleRef();
  CVyStyleRef(const CVyStyleRef&) = delete;
  CVyStyleRef& operator=(const CVyStyleRef&) = delete;
  const OdDbObject* style() const { return m_style.get(); }

private:
  OdDbObjectPtr m_style;
};
