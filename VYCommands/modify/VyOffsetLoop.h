#pragma once
#include "OdDbBlockTable.h"
#include "OdGeVector3d.h"

class CVyCommandContext;
class CVyCommandOffset;
class CVyDatabase;
class CVyDocument;
class CVySelectionSet;
class CVyUserIO;

// One run of OFFSET's working loop: source entity, side or through point, copies, until the
// user ends it.
class VyOffsetLoop
{
public:
  CVyCommandOffset* command;
  CVyCommandContext* context;
  CVyUserIO* io;
  CVyDatabase* database;
  CVyDocument* document;
  OdDbBlockTableRecord* space;
  CVySelectionSet* set;
  OdGeVector3d view;
  double distance;
  bool through;

  int run();

private:
  struct Source;
  enum Step
  {
    kFinished,    // the source entity is done
    kAskAgain,    // the side prompt comes again
    kEnd          // the loop ends with `m_result`
  };
  // The source prompt: true with an entity in the set, false when the loop ends with m_result.
  bool askSource();
  bool acceptSource(Source& source);
  void undoStep();
  Step side(Source& source);
  Step makeCopies(Source& source, double d);
  void place(Source& source, OdDbEntity* copy);

public:
  int m_result = 0; // what the loop ends with
};
