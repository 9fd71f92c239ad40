#include "CVyMultiModesGripTracker.h"

#include "CVyMultiModesGripPE.h"
#include "OdDbEntity.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyMultiModesGripTracker", text));
}
} // namespace

void CVyMultiModesGripTracker::GetCurrentPrompt(const CVyGripPointExArray& grips, CVyKeywordArray&, CVyString& prompt,
                                                CVyString& name)
{
  // Only the one hot grip of an entity has modes of its own.
  if (grips.size() != 1 || grips.front()->IsGroupGrip() || !grips.front()->GetGripData())
    return;
  OdDbEntityPtr entity = OdDbEntity::cast(grips.front()->GetOwnerId().openObject().get());
  OdSmartPtr<CVyMultiModesGripPE> modes = CVyMultiModesGripPE::of(entity.get());
  if (!modes)
    return;
  switch (modes->mode(entity.get(), grips.front()->GetGripData().get()))
  {
  case CVyMultiModesGripPE::kHatchPatternAngle:
    prompt = tr("Specify pattern angle");
    name = tr("PATTERN ANGLE");
    break;
  case CVyMultiModesGripPE::kHatchPatternScale:
    prompt = tr("Specify pattern scale");
    name = tr("PATTERN SCALE");
    break;
  default:
    break;
  }
}
