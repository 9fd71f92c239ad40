#pragma once
#include "CVyGripPointEx.h"
#include "OdGeVector3d.h"

class CVyDocument;
class CVySelectionSet;
class OdDbEntity;
class OdRxClass;

// The grips of a document: those of the entities of its current selection (and of whole
// selected groups, while groups are selected as one), redrawn after each change by
// UpdateGrips. Picking a grip makes it hot; the grip editing works on the hot grips.
class CVyGripPointSetEx
{
public:
  // The set of an open document of the host; null for a document the host does not hold,
  // without a document, and while GRIPS is 0.
  static CVyGripPointSetEx* GetInstance(const CVyDocument* document);
  explicit CVyGripPointSetEx(CVyDocument* document) : m_document(document) {}

  // Builds the grips again from the selection; a grip that stays keeps its object and whether
  // it is hot, and takes its owner's new position.
  void UpdateGrips();
  const CVyGripPointExArray& GetGrips() const { return m_grips; }
  // The hot grips, in the order of the set.
  void GetActiveGrips(CVyGripPointExArray& grips) const;
  CVyGripPointExArray GetActiveGrips() const;

  // The grip drawn at the point (within the grip size in the view's pixels), the nearest when
  // several are; null when none. With evaluate, the grips of an entity under the pick box
  // are looked at too when no grip of the selection lies there, so that a script can edit an
  // entity that was not selected: that entity's grips stay in the set until DoClickEnd
  // releases them.
  CVyGripPointExPtr GetGripByPoint(const OdGePoint3d& point, bool evaluate);

  // The grips become hot; the point goes onto the first of them.
  void DoClickBegin(const CVyGripPointExArray& grips, OdGePoint3d& point);
  // With release the grips are no longer hot, and what GetGripByPoint and
  // UpdateSelectionSetForActiveEntities added for them leaves the set and the selection.
  void DoClickEnd(const CVyGripPointExArray& grips, bool release);

  // Moves the hot grips of source by the offset on entity (source itself, open for write, or
  // a copy of it). A hot group grip of a group that holds source moves the entity whole.
  OdResult MoveGripPointsAt(OdDbEntity* entity, OdDbObjectId source, const OdGeVector3d& offset) const;

  // Whether a grip among them offers no mode keywords.
  static bool IsGripEditKeywordDisabled(const CVyGripPointExArray& grips);
  // Whether the hot grips of the document all belong to entities of the class (or classes
  // derived from it); false when none is hot.
  static bool CheckActiveGripEntityType(const CVyDocument* document, OdRxClass* cls);
  // The owners of the hot grips (the entities of a hot group grip) join the set.
  void UpdateSelectionSetForActiveEntities(CVySelectionSet* set);

  // Half the side of a grip in drawing units, in the active view.
  double GripSize() const;

private:
  void AddGripsOf(OdDbObjectId id, const CVyGripPointExArray& old, CVyGripPointExArray& grips) const;
  void AddGroupGrips(const std::vector<OdDbObjectId>& ids, const CVyGripPointExArray& old,
                     CVyGripPointExArray& grips) const;

  CVyDocument* m_document;
  CVyGripPointExArray m_grips;
  std::vector<OdDbObjectId> m_evaluated;
  std::vector<OdDbObjectId> m_addedToSelection;
};
