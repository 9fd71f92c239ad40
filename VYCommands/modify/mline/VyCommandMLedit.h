#pragma once
#include "CVyCommand.h"
#include "CVyCustomActionData.h"
#include "CVyKeywordArray.h"
#include "CVyString.h"
#include "OdDbMline.h"

#include <vector>

class CVyCommandContext;
class CVyPointOnMline;
class CVyUserIO;
class OdDbDatabase;

// -EDITRICHLINE: one editing option, chosen at the prompt, repeated on picked multilines until
// a prompt ends otherwise; "Undo" at an operation's first pick takes back one pass. The loop
// runs inside one undo block of the drawing, so that the whole run undoes as one step.
class CVyCommandMLedit : public CVyCommand
{
public:
  enum Mode
  {
    eClosed = 0,
    eOpen = 1,
    eMerged = 2,
    eCorner = 3
  };
  enum Option
  {
    eClosedCross = 3,
    eOpenCross = 4,
    eMergedCross = 5,
    eClosedTee = 6,
    eOpenTee = 7,
    eMergedTee = 8,
    eCornerJoint = 9,
    eAddVertex = 10,
    eDeleteVertex = 11,
    eCutSingle = 12,
    eCutAll = 13,
    eWeldAll = 14,
    eSimplify = 15,
    eInspect = 16,
    eMoveVertex = 17
  };

  CVyCommandMLedit() = default;
  ~CVyCommandMLedit() override = default;

  OdString globalName() const override { return L"_-EDITRICHLINE"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1278; }

  bool InitExecute(CVyCommandContext* context);
  // Runs the option's operation until one of its prompts ends otherwise than normally.
  int OptionLoop(Option option);
  // OptionLoop inside the undo block of the drawing, which is closed however the loop ends.
  int RunInUndoBlock(Option option);
  CVyKeywordArray GetAcadKeywords() const;
  bool GetOption(const CVyString& keyword, Option& option) const;
  int SelectSingleMLine(OdDbMlinePtr& mline, const CVyString& prompt, OdGePoint3d& point, bool undoAllowed);
  int SelectMLineAndPoint(OdDbMlinePtr& mline, OdGePoint3d& first, OdGePoint3d& second);
  int SelectCutPoints(CVyPointOnMline& first, CVyPointOnMline& second);
  static bool ValidatePickPointsForSelfOp(const CVyPointOnMline& a, const CVyPointOnMline& b);
  // Bit 29 of the application's diagnostic flag word.
  static bool IsDebugHelpersEnabled();
  bool HaveUndo() const { return m_undoCount > 0; }

  int DoCross(Mode mode);
  int DoTee(Mode mode);
  int DoCornerJoint();
  int DoAddVertex();
  int DoDeleteVertex();
  int DoCut(bool single);
  int DoWeldAll();
  int DoSimplify();
  int DoInspect();
  int DoMoveVertex();

  // The values of the last vertex action handed to the action recorder.
  const std::vector<CVyCustomActionData>& CustomActions() const { return m_customActions; }

private:
  // Starts the undo record of a pass that changes the drawing; it counts for "Undo".
  void StartPass();
  int CallOperation(Option option);
  void RecordVertexAction(const std::vector<CVyCustomActionData>& values);
  // The two picks of a cross, tee or corner joint, located and checked; ready when the pass
  // has started its undo record and opened both multilines for write.
  int PickJoint(bool refuseClosedFirst, bool refuseClosedSecond, CVyPointOnMline& first, CVyPointOnMline& second,
                bool& ready);

  std::vector<CVyCustomActionData> m_customActions;
  CVyCommandContext* m_context = nullptr;
  CVyUserIO* m_userIO = nullptr;
  OdDbDatabase* m_database = nullptr;
  int m_undoCount = 0;
  bool m_passStarted = false;
};
