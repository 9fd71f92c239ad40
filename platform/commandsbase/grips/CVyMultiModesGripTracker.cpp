/*
 * Turns the single hot grip of an entity from one of its modes to another and supplies the
 * matching prompt and keywords. The static functions work on whatever grips they are handed, while
 * ApplyKeyword and ApplyDefaultMode fetch the document's active grips first. They all go through
 * gripModes, which decides whether the grips qualify, and the mode itself is read and set through
 * CVyMultiModesGripPE; the tracker keeps only the last mode applied.
 */
#include "CVyMultiModesGripTracker.h"

#include "CVyGripPointSetEx.h"
#include "CVyMultiModesGripPE.h"
#include "OdDbEntity.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyMultiModesGripTracker", text, comment));
}

// Qt looks a translation up by source text and this disambiguation together, so the wording must
// match the translation files exactly.
const char* const kOptionComment = "Command Option: Upper- and Lowercase letters are relevant.";

// The keyword of each mode a grip may be turned to.
struct ModeKeyword
{
  unsigned int mode;
  const wchar_t* global;
  const char* local;
};
const ModeKeyword kModeKeywords[] = {
  {CVyMultiModesGripPE::kStretch, L"_STretch", "STretch"},
  {CVyMultiModesGripPE::kHatchPatternAngle, L"_PATTERNANGLE", "Pattern Angle,PA"},
  {CVyMultiModesGripPE::kHatchPatternScale, L"_PATTERNSCALE", "Pattern Scale,PS"},
};

// The entity of the one hot grip and its modes; false when the grips offer none.
bool gripModes(const CVyGripPointExArray& grips, const OdDbEntity* owner, OdDbEntityPtr& entity,
               OdSmartPtr<CVyMultiModesGripPE>& modes)
{
  // Modes belong to one grip of one entity, so several hot grips, a group's grip or a grip without
  // data are turned away here. Callers may use grips.front() once this function has returned true.
  if (grips.size() != 1 || grips.front()->IsGroupGrip() || !grips.front()->GetGripData())
    return false;
  if (owner)
    entity = const_cast<OdDbEntity*>(owner);
  else
    entity = OdDbEntity::cast(grips.front()->GetOwnerId().openObject().get());
  modes = CVyMultiModesGripPE::of(entity.get());
  return modes && !modes->modes(entity.get(), grips.front()->GetGripData().get()).empty();
}
} // namespace

void CVyMultiModesGripTracker::GetCurrentPrompt(const CVyGripPointExArray& grips, CVyKeywordArray& keywords,
                                                CVyString& prompt, CVyString& name)
{
  OdDbEntityPtr entity;
  OdSmartPtr<CVyMultiModesGripPE> modes;
  if (!gripModes(grips, nullptr, entity, modes))
    return;
  const OdDbGripData* grip = grips.front()->GetGripData().get();
  const unsigned int current = modes->mode(entity.get(), grip);
  for (unsigned int offered : modes->modes(entity.get(), grip))
    for (const ModeKeyword& k : kModeKeywords)
      if (k.mode == offered && offered != current)
        keywords.push_back(CVyString(k.global), tr(k.local, kOptionComment));
  switch (current)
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

bool CVyMultiModesGripTracker::ApplyModeKeyword(const CVyGripPointExArray& grips, const CVyString& keyword,
                                                const OdDbEntity* owner)
{
  OdDbEntityPtr entity;
  OdSmartPtr<CVyMultiModesGripPE> modes;
  if (keyword.isEmpty() || !gripModes(grips, owner, entity, modes))
    return false;
  for (const ModeKeyword& k : kModeKeywords)
    if (keyword.equalNoCase(CVyString(k.global)))
      return modes->setMode(entity.get(), grips.front()->GetGripData().get(), k.mode);
  return false;
}

CVyGripPointExArray CVyMultiModesGripTracker::activeGrips() const
{
  CVyGripPointSetEx* set = CVyGripPointSetEx::GetInstance(m_document);
  return set ? set->GetActiveGrips() : CVyGripPointExArray();
}

bool CVyMultiModesGripTracker::ApplyKeyword(const CVyString& keyword)
{
  const CVyGripPointExArray grips = activeGrips();
  if (!ApplyModeKeyword(grips, keyword))
    return false;
  OdDbEntityPtr entity = OdDbEntity::cast(grips.front()->GetOwnerId().openObject().get());
  // The mode is read back from the grip instead of being taken from the keyword table, so
  // m_applied holds what the grip reports.
  m_applied = int(CVyMultiModesGripPE::of(entity.get())->mode(entity.get(), grips.front()->GetGripData().get()));
  return true;
}

void CVyMultiModesGripTracker::ApplyDefaultMode()
{
  // Cleared before the grips are checked, so it is reset even when no grip qualifies.
  m_applied = 0;
  const CVyGripPointExArray grips = activeGrips();
  OdDbEntityPtr entity;
  OdSmartPtr<CVyMultiModesGripPE> modes;
  if (!gripModes(grips, nullptr, entity, modes))
    return;
  const OdDbGripData* grip = grips.front()->GetGripData().get();
  // The first mode in the entity's list serves as the default; gripModes has made sure that the
  // list is not empty.
  modes->setMode(entity.get(), grip, modes->modes(entity.get(), grip).front());
}
