#pragma once
#include "OdEdEditor.h"
#include "OdRxObject.h"

class OdDbDatabase;
class OdDbIdMapping;

// Told of the clone operations and saves of every drawing. Added to the editor like any
// editor reactor: odedEditor()->addReactor(reactor).
class OdRxEventReactor : public OdRxObject, public OdEdEditorReactor
{
public:
  // Before the objects are cloned; a reactor may assign or delete pairs of the mapping.
  virtual void beginDeepClone(OdDbDatabase* to, OdDbIdMapping& mapping) {}
  // wblockCloneObjects, after the origin's standard objects were mapped onto the destination's.
  virtual void beginWblockObjects(OdDbDatabase* from, OdDbIdMapping& mapping) {}
  // All clones made, references not yet translated.
  virtual void beginDeepCloneXlation(OdDbIdMapping& mapping) {}
  virtual void endDeepClone(OdDbIdMapping& mapping) {}
  virtual void beginInsert(OdDbDatabase* to, const OdString& blockName, OdDbDatabase* from) {}
  virtual void endInsert(OdDbDatabase* to) {}
  virtual void saveComplete(OdDbDatabase* db, const OdString& fileName) {}
};

// Calls fn on each event reactor of the editor.
template <class Fn>
void odrxFireEvent(Fn fn)
{
  for (OdEdEditorReactor* r : odedEditor()->reactors())
    if (auto* e = dynamic_cast<OdRxEventReactor*>(r))
      if (odedEditor()->hasReactor(r))
        fn(e);
}
