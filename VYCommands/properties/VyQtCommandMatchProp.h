#pragma once
#include "CVyCommand.h"
#include "CVyTracker.h"
#include "OdDbEntity.h"

#include <QImage>

class CVyDlgMatchProp;

// PROPERTYPAINTER: paints the properties of a source entity onto destination entities, pass
// after pass; "Settings" chooses which properties.
class CVyQtCommandMatchProp : public CVyCommand
{
public:
  CVyQtCommandMatchProp() { SetFlags(2); }

  OdString globalName() const override { return L"_PROPERTYPAINTER"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1251; }

  // The rules of one painting. match copies the matchable properties that both entities
  // have (those the settings leave checked, all without settings) and the text style between
  // attribute definitions; matchDimensionProps the dimension style with every override;
  // matchAnnotativeProperty the annotative state and scales within one kind of entity.
  static void match(const OdSmartPtr<OdDbEntity>& source, OdSmartPtr<OdDbEntity>& destination,
                    CVyDlgMatchProp* settings);
  static void matchProp(const OdSmartPtr<OdDbEntity>& source, OdSmartPtr<OdDbEntity>& destination);
  static void matchPropWithDialogSettings(const OdSmartPtr<OdDbEntity>& source, OdSmartPtr<OdDbEntity>& destination,
                                          CVyDlgMatchProp& settings);
  static void matchDimensionProps(OdSmartPtr<OdDbEntity> source, OdSmartPtr<OdDbEntity> destination);
  static bool matchAnnotativeProperty(const OdSmartPtr<OdDbEntity>& source, OdSmartPtr<OdDbEntity>& destination,
                                      CVyDlgMatchProp& settings);
  static bool addScales(const OdSmartPtr<OdDbEntity>& source, OdSmartPtr<OdDbEntity>& destination);
};

// The brush picture beside the cursor while destinations are selected.
class CVyBrushTrackerCursor : public CVyTracker
{
public:
  CVyBrushTrackerCursor();
  void DrawTracker(CVyTrackerContext* context, const CVyHitTestInfo* info) const override;

private:
  QImage m_brush;
};
