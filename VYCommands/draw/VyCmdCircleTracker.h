#pragma once
#include "CVyDeferredTracker.h"

// The deferred tangent tracker of the circle command's prompts: it keeps the line, arc,
// circle or polyline under the cursor as a tangent target, so that the command can solve the
// circle touching it once its other values are known. Mode 1 (a plain point prompt) takes the
// target only while the running snaps allow tangent or perpendicular; the tangent
// constructions (modes 2 and 4) take it whatever they say.
class CVyCmdCircleTracker : public CVyDeferredTracker
{
public:
  enum Mode
  {
    kPointPrompt = 1,
    kTangentRadius = 2,
    kTangentTangentTangent = 4
  };

  CVyCmdCircleTracker(CVyDocument* document, int mode);

  CVyString GetName() const override { return CVyString(L"CVyTangentTracker"); }
  void EnableAdditionalTangentEvaluation(bool enable) { m_additional = enable; }
  bool IsAdditionalTangentEvaluationEnabled() const { return m_additional; }
  int GetMode() const { return m_mode; }

protected:
  bool IsValid(const OdDbFullSubentPath& path, const OdGeMatrix3d& transform, int& iconType, int modes,
               const OdGePoint3d& pick) override;

private:
  int m_mode;
  bool m_additional = false;
};
