#pragma once
#include "CVyHighlightArray.h"
#include "OdDbObjectId.h"
#include "OdGeMatrix3d.h"
#include "OdGePoint3d.h"

#include <vector>

class CVyCommandContext;
class CVyDatabase;
class CVyDlgArray;
class CVyDocument;
class CVyUserIO;

// What one run of PATTERN holds while its dialog comes and goes.
struct VyArrayRun
{
  CVyCommandContext* context;
  CVyUserIO* io;
  CVyDocument* document;
  CVyDatabase* database;
  OdGeMatrix3d toPlane; // world to working plane
  std::vector<OdDbObjectId> ids;
  CVyHighlightIdArray& highlight;
  CVyDlgArray& dialog;
  OdGePoint3d pathPick;
  OdDbObjectId path;
  bool changed = false; // an undo record was started
};
