#pragma once
#include "OdDb.h"

class OdDbDatabase;
class OdDbObject;

// The database's record of one object id: the handle, the resident object and its state.
// Stubs live as long as their database; ids point at them.
struct OdDbStub
{
  enum Flags : OdUInt32
  {
    kErased = 1,
    kNeverAdded = 2 // created by an undone append: treated as erased, hidden from lookups
  };

  OdDbDatabase* database = nullptr;
  OdUInt64 handle = 0;
  OdDbObject* object = nullptr; // holds one reference
  OdUInt32 flags = 0;
  OdUInt32 undoSerial = 0; // record in which the object's state was last saved
  OdUInt32 txSerial = 0;   // transaction in which the object's state was last saved
};
