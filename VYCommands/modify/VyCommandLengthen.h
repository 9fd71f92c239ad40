#pragma once
#include "CVyCommand.h"
#include "OdGePoint3d.h"
#include "OdSmartPtr.h"

#include <functional>

class CVyDatabase;
class CVyDocument;
class CVySelectionSet;
class CVyUserIO;
class OdDbArc;
class OdDbCurve;
class OdDbDatabase;
class OdDbObject;

// EDITLENGTH: reports a curve's length and changes the length of picked curves at the end
// nearer the pick: by an increment (or an arc's angle increment), by a percentage, to a total
// length (or an arc's included angle), or by dragging that end; Undo inside the command.
class CVyCommandLengthen : public CVyCommand
{
public:
  OdString globalName() const override { return L"_EDITLENGTH"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1208; }

  // One change of a picked curve; false when the entity is refused without a change.
  typedef bool (CVyCommandLengthen::*ApplyFunction)(OdSmartPtr<OdDbObject>, double, const OdGePoint3d&,
                                                    OdDbDatabase*, CVyUserIO*);
  bool applyDeltaLengthen(OdSmartPtr<OdDbObject> entity, double value, const OdGePoint3d& pick, OdDbDatabase* db,
                          CVyUserIO* io);
  bool applyDeltaAngleLengthen(OdSmartPtr<OdDbObject> entity, double value, const OdGePoint3d& pick,
                               OdDbDatabase* db, CVyUserIO* io);
  bool applyPercentageLengthen(OdSmartPtr<OdDbObject> entity, double value, const OdGePoint3d& pick,
                               OdDbDatabase* db, CVyUserIO* io);
  bool applyTotalLengthen(OdSmartPtr<OdDbObject> entity, double value, const OdGePoint3d& pick, OdDbDatabase* db,
                          CVyUserIO* io);
  bool applyTotalAngleLengthen(OdSmartPtr<OdDbObject> entity, double value, const OdGePoint3d& pick,
                               OdDbDatabase* db, CVyUserIO* io);

  static double getLength(const OdDbCurve* curve);
  static double getAngle(const OdDbArc* arc);
  // Give the curve the new length, or the arc the new included angle, moving the end nearer
  // the pick. The value is checked before anything changes: false with the message printed
  // (when io is given) and nothing changed.
  static bool checkLength(const OdDbCurve* curve, double newLength, CVyUserIO* io);
  static bool checkAngle(double newAngle, CVyUserIO* io);
  static bool setLength(OdDbCurve* curve, double newLength, const OdGePoint3d& pick, CVyUserIO* io);
  static bool setAngle(OdDbArc* arc, double newAngle, const OdGePoint3d& pick);

private:
  int MainPrompt(CVyUserIO* io, CVySelectionSet* set, CVyDatabase* db);
  int IncrementMode(CVyUserIO* io, CVySelectionSet* set, CVyDatabase* db);
  int PercentMode(CVyUserIO* io, CVySelectionSet* set, CVyDatabase* db);
  int TotalMode(CVyUserIO* io, CVySelectionSet* set, CVyDatabase* db);
  int DynamicMode(CVyUserIO* io, CVySelectionSet* set, CVyDatabase* db);
  void displayCurveInfo(CVyUserIO* io, const OdDbCurve* curve) const;
  int selectObjects(CVyUserIO* io, CVySelectionSet* set, OdGePoint3d& pick);
  int applyCommand(CVySelectionSet* set, ApplyFunction apply, double value, const CVyString& message,
                   CVyDatabase* db, CVyUserIO* io);
  void applyUndo(OdDbDatabase* db, CVyUserIO* io);
  // Runs the change on a copy and, when it goes ahead, in its own undo record on the curve.
  bool change(OdDbCurve* curve, OdDbDatabase* db, CVyUserIO* io, const std::function<bool(OdDbCurve*, CVyUserIO*)>& apply);
  // Opens the undo record of one change and counts it.
  void startChange(OdDbDatabase* db);

  int m_changeCount = 0;
  CVyDocument* m_document = nullptr;

  static double defaultDeltaAngle;
  static double defaultPercentage;
  static double defaultTotal;
  static double defaultTotalAngle;
};
