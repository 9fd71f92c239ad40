#pragma once
#include "CVyCommand.h"
#include "OdDbObjectId.h"
#include "OdGeVector3d.h"
#include "OdSmartPtr.h"

#include <vector>

class CVySelectionSet;
class CVyUserIO;
class OdDbEntity;

// WELD: joins lines, arcs, elliptical arcs and splines to a source curve of their kind, and
// lines, arcs and polylines to a polyline source, with a one-line report.
class CVyCommandJoin : public CVyCommand
{
public:
  CVyCommandJoin();

  OdString globalName() const override { return L"_WELD"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1250; }

  typedef std::vector<OdDbObjectId> Ids;
  // The run's state that the welds share.
  struct Run
  {
    CVyCommandContext* context = nullptr;
    CVyUserIO* io = nullptr;
    CVySelectionSet* set = nullptr;
    OdGeVector3d xAxis, normal;
    OdDbObjectId source;
    Ids ids;            // the entities to weld, the source left out
    Ids firstSelection; // the first selection when it is highlighted
    bool highlighting = false;
    unsigned welded = 0, discarded = 0;
    bool converted = false;
    bool declined = false; // a conversion question answered other than Yes
    bool wholeSet() const { return firstSelection.size() >= 2; }
  };

  // Appends the set's entities in pick order, each once.
  static void SortSelectionList(const CVySelectionSet* set, Ids& ids);

  static void joinLines(Run& run);
  static void joinArcs(Run& run);
  static void joinEllipticalArcs(Run& run);
  static void joinSplines(Run& run);
  // kVyNormal when the join was tried (and reported), kVyNone when the source cannot become a
  // polyline.
  static int joinAsPolyline(Run& run);
  static void displayPromptMessages(const Run& run);

private:
  // The source's own closing (cLose): an arc becomes a circle, an elliptical arc an ellipse.
  static void CloseSource(Run& run);
  // Yes or No; true for Yes.
  static bool AskYes(Run& run, const CVyString& question);
  static void HighlightForQuestion(Run& run);
  // A circle in place of the arc, taking over its identity.
  static OdDbObjectId ArcToCircle(OdDbObjectId arc);
};
