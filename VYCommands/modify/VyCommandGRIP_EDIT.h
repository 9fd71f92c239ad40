#pragma once
#include "CVyCommand.h"
#include "OdDbObjectId.h"
#include "VyModifyHelpIds.h"

#include <vector>

// SNAPGRIP: edits entities through their hot grips. The host starts it with the picked grip's
// position as its first point; keywords and Enter switch between stretch, move, mirror, rotate
// and scale, set a base point, turn on copies, take the last copy back or leave.
class CVyCommandGRIP_EDIT : public CVyCommand
{
public:
  CVyCommandGRIP_EDIT();

  OdString globalName() const override { return L"_SNAPGRIP"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kSnapGrip; }
  // Whether a run without a hot grip may make the grip at its first point hot.
  virtual bool CanEvaluateGrips() const { return false; }

  // Copies the objects of ids into the space new entities go to; the ids of the copies that
  // are entities are appended to copies, in the order of ids.
  static void AllowMultipleObjects(CVyCommandContext* context, const std::vector<OdDbObjectId>& ids,
                                   std::vector<OdDbObjectId>& copies);
};

// SNAPGRIPSCRIPT: SNAPGRIP for scripts; without a hot grip it makes the grip at its first point
// hot and lets it go at the end.
class CVyCommandGRIP_EDIT_TEST : public CVyCommandGRIP_EDIT
{
public:
  CVyCommandGRIP_EDIT_TEST();

  OdString globalName() const override { return L"_SNAPGRIPSCRIPT"; }
  OdString localName() const override { return L"_SNAPGRIPSCRIPT"; }
  bool CanEvaluateGrips() const override { return true; }
};
