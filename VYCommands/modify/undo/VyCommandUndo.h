#pragma once
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"

class CVyDatabase;
class CVyUserIO;

// UNDON: the undo settings of the drawing, a number of steps undone, and the options Control,
// Auto, groups (BEgin, End), marks (Mark, Back) and permanent undo.
class CVyCommandUndo : public CVyCommand
{
public:
  CVyCommandUndo();

  OdString globalName() const override { return L"_UNDON"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kUndoN; }

  int DoControl(CVyUserIO* io, CVyDatabase* db);
  int DoAuto(CVyUserIO* io, CVyDatabase* db);
  int DoBegin(CVyDatabase* db);
  int DoEnd(CVyDatabase* db);
  int DoMark(CVyDatabase* db);
  int DoBack(CVyUserIO* io, CVyDatabase* db);

private:
  int DoPermanent(CVyUserIO* io, CVyDatabase* db);
  int DoPermanentFile(CVyCommandContext* context, CVyUserIO* io, CVyDatabase* db, bool save);
  int Dispatch(CVyCommandContext* context, CVyUserIO* io, CVyDatabase* db, const CVyString& keyword);
};

// The undo control flags UNDON writes and U and REDO read.
namespace VyUndoFlags
{
constexpr int kEnabled = 1;
constexpr int kOneStep = 2;
constexpr int kAuto = 4;
constexpr int kCombineZoom = 16;
constexpr int kCombineLayer = 32;
} // namespace VyUndoFlags

// Undoes one step; false when an open group was reached (its message printed) or the undo
// failed otherwise (nothing printed).
bool VyUndoStep(CVyUserIO* io, CVyDatabase* db, const char* context);
// True when undo is turned off in the drawing; the message that says so is then printed.
bool VyUndoIsDisabled(CVyUserIO* io, CVyDatabase* db, const char* context);
