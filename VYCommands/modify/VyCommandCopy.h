#pragma once
#include "CVyAssignToActiveLayer.h"
#include "CVyCommand.h"
#include "CVyCommandReset.h"
#include "OdGeVector3d.h"
#include "VyModifyHelpIds.h"

#include <QtGlobal>
#include <map>

// COPY: copies a selection once or repeatedly from a base point, or by a displacement that
// each document remembers, also as rows of evenly spaced copies, with Undo of placements.
class CVyCommandCopy : public CVyCommand, public CVyAssignToActiveLayer, public CVyCommandReset
{
public:
  CVyCommandCopy();

  OdString globalName() const override { return L"_COPY"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kCopy; }
  void ResetToDefaults(CVyCommandContext* context) override;

private:
  struct Run;
  int BasePoint(Run& run);
  int Displacement(Run& run);
  int Placements(Run& run);
  int AskCount(Run& run);
  void Place(Run& run, const OdGeVector3d& offset);

  // By document serial: a new document at a closed one's address starts afresh.
  std::map<quint64, OdGeVector3d> m_lastDisplacement;
  std::map<quint64, int> m_lastCount;
};
