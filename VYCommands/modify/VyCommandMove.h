#pragma once
#include "CVyCommand.h"
#include "OdGeVector3d.h"
#include "VyModifyHelpIds.h"

#include <QtGlobal>
#include <map>

// MOVE: displaces a selection by a from point and a destination, or by a displacement that
// each document remembers.
class CVyCommandMove : public CVyCommand
{
public:
  CVyCommandMove();

  OdString globalName() const override { return L"_MOVE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kMove; }

private:
  // By document serial: a new document at a closed one's address starts afresh.
  std::map<quint64, OdGeVector3d> m_lastDisplacement;
};
