#pragma once
#include "OdRxEventReactor.h"

// While it is on the editor, a copy of layers into another drawing leaves that drawing's layer
// "0" and Defpoints alone: the source's two stand for them instead of being copied over them.
// Add it only for the time of one copy (CVyLayerTableCopyHelper::Scope).
class CVyLayerTableCopyHelper : public OdRxEventReactor
{
public:
  void beginWblockObjects(OdDbDatabase* from, OdDbIdMapping& mapping) override;

  // Adds the helper to the editor and takes it off again when the scope ends, also when the
  // copy throws.
  class Scope
  {
  public:
    explicit Scope(CVyLayerTableCopyHelper& helper);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    CVyLayerTableCopyHelper& m_helper;
  };
};
