#pragma once
#include "CVyCommand.h"
#include "VyModifyHelpIds.h"

#include <QtGlobal>
#include <map>

// SCALE: enlarges or reduces a selection about a base point by a factor, by a reference and
// a new length, or by a length measured between two points.
class CVyCommandScale : public CVyCommand
{
public:
  CVyCommandScale();

  OdString globalName() const override { return L"_SCALE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return VyModifyHelpIds::kScale; }

private:
  struct Run;
  int AskFactor(Run& run, double& factor);
  int AskReference(Run& run, double& factor);
  int AskPoints(Run& run, double referenceLength, double& factor);

  // The factor last applied through "Specify scale factor", for every drawing.
  double m_scaleFactor = 1.0;
  // The lengths last accepted, by document serial.
  std::map<quint64, double> m_refLengths;
  std::map<quint64, double> m_newLengths;
};
