#pragma once
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"

class CVyDocument;

// The last end point drawn in each open document, the direction of travel there and whether
// the last segment was an arc, so that line, arc and polyline commands can continue from it.
// A document's entry goes when the document is destroyed; every entry goes on unload.
class CVyPreviousPointHandler
{
public:
  static bool IsValidPreviousData(CVyDocument* document);
  static OdGePoint3d GetPreviousPoint(CVyDocument* document);
  // As stored: not normalised, possibly zero.
  static OdGeVector3d GetPreviousDirection(CVyDocument* document);
  static bool IsPreviousObjArc(CVyDocument* document);
  // Replaces all three values of the document's entry, making it when there is none.
  static void SetPreviousData(CVyDocument* document, const OdGePoint3d& point, const OdGeVector3d& direction,
                              bool isArc);
  // Forgets the document's entry (a command took back everything it drew).
  static void RemovePreviousData(CVyDocument* document);

  // The number of documents with an entry.
  static int EntryCount();
  // Forgets every entry and stops listening to the documents (the module's unload).
  static void Clear();
};
