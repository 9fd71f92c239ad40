#pragma once
#include "OdDbObjectId.h"
#include "OdGePoint3d.h"

#include <vector>

class CVyCommandContext;
class CVyTracker;

// The engine of QUICKMODIFY: one selection and one base point, and from one prompt any
// sequence of Base, Copy, Move, Rotate, Scale and Undo of a whole finished operation. Each
// change of the drawing is one undo record inside the run's undo block, so that the command's
// Undo steps back exactly what an operation did. The fields live as long as the command
// object, for every document; a run empties the stacks once its first base point is given.
class CVyCommandQuickModifyCommands
{
public:
  virtual ~CVyCommandQuickModifyCommands() = default;

  int handleQuickModify(CVyCommandContext* ctx);
  // Empties m_operationSteps.
  void clear() { m_operationSteps.clear(); }

protected:
  // One step to take back: a record of the database (undo() once), or the base point that
  // was current before it changed.
  struct Step
  {
    enum Kind
    {
      kDatabase,
      kBasePoint
    };
    Kind kind;
    OdGePoint3d point;
  };
  // Newest last.
  typedef std::vector<Step> Steps;
  struct Operation
  {
    Steps steps;
    bool copy;
  };
  typedef std::vector<OdDbObjectId> Ids;
  typedef std::vector<CVyTracker*> Trackers;

  int base(CVyCommandContext* ctx, Trackers& trackers);
  int copy(CVyCommandContext* ctx, Ids& ids, OdGePoint3d& point, Trackers& trackers);
  int move(CVyCommandContext* ctx, Ids& ids, OdGePoint3d& point, Trackers& trackers);
  int rotate(CVyCommandContext* ctx, Ids& ids, const OdGePoint3d& basePoint, Trackers& trackers);
  int scale(CVyCommandContext* ctx, Ids& ids, const OdGePoint3d& basePoint, Trackers& trackers);
  int undoHandler(CVyCommandContext* ctx, bool singleStep);
  int undo(CVyCommandContext* ctx, Steps& steps, bool singleStep);
  void updateAssociativeObjects();

  bool m_betweenOperations = true;
  OdGePoint3d m_basePoint;
  OdGePoint3d m_lastCopyBasePoint;
  Steps m_operationSteps;
  std::vector<Operation> m_operationHistory;

private:
  // One copy of ids displaced from `from` to `to`: its undo record, its batch of new ids.
  void copyOnce(CVyCommandContext* ctx, const Ids& ids, const OdGePoint3d& from, const OdGePoint3d& to, Ids& batch);
  // The operation's steps become one entry of the history (none when it recorded none).
  void closeOperation(bool copy);
};
