#pragma once
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"
#include "OdGeVector3d.h"
#include "VyResultCodes.h"

#include <QtGlobal>
#include <map>
#include <vector>

class CVyDatabase;
class CVyDocument;
class CVyString;
class CVyUserIO;

// The placement of copies that COPY and COPYNESTED share: a from point or a displacement,
// then second points, once or again and again, as rows of evenly spaced copies (Pattern,
// Fit), with Undo of placements. The command makes the copies of each placement.
class CVyCopyPlacement
{
public:
  // What a command remembers by document serial: a new document at a closed one's address
  // starts afresh.
  struct Memory
  {
    std::map<quint64, OdGeVector3d> displacement;
    std::map<quint64, int> count;
  };

  // The prompts are translated in the context of the command that runs.
  CVyCopyPlacement(const char* context, CVyUserIO* io, CVyDocument* document, CVyDatabase* database,
                   const std::vector<OdDbObjectId>& ids, Memory& memory);
  virtual ~CVyCopyPlacement() = default;

  // The from point, or a displacement typed at once; `layerOption` offers the active layer.
  int BasePoint(bool layerOption);
  // The second points (or the displacement) until the command ends.
  int Placements();

  bool multiple = false;

protected:
  // The copies of one placement, one for each offset.
  virtual void PlaceCopies(const std::vector<OdGeVector3d>& offsets) = 0;
  virtual int PromptLayer() { return kVyNormal; }
  // Whether a placement asks for the next second point.
  virtual bool GoesOn() const { return multiple; }
  // What a reply at the second point that is neither a point nor a keyword ends with.
  virtual int Interrupted(int result);

  CVyUserIO* m_io;
  CVyDocument* m_document;
  CVyDatabase* m_database;
  const std::vector<OdDbObjectId>& m_ids;
  bool m_patternChosen = false;

private:
  CVyString tr(const char* text, const char* comment = nullptr) const;
  CVyString option(const char* text) const;
  int Displacement();
  int AskCount();
  void Place(const OdGeVector3d& offset);

  const char* m_context;
  Memory& m_memory;
  OdGePoint3d m_basePoint;
  OdGePoint3d m_ucsOrigin;
  OdGeVector3d m_displacement;
  bool m_displacementMode = false;
  bool m_fit = false;
  int m_count = 1;
  int m_placed = 0;
};
