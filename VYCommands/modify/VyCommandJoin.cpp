/*
 * Runs the weld command: it picks a source curve, gathers the entities to join to it and hands
 * them to the weld for the source's kind. One Run travels by reference through the later steps;
 * the welds read its source and ids and leave their counts and flags in it. Those results decide
 * what follows: a declined question ends the run without a report, a polyline source or a refused
 * first selection goes on to the polyline join, and otherwise a report is printed.
 * HighlightForQuestion comes before AskYes, which ends the highlighting again.
 */
#include "VyCommandJoin.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDbArc.h"
#include "OdDbBlockTable.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbPolyline.h"
#include "OdDbSpline.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>

namespace
{
// The context string is the lookup key for the translations, and the welds' own tr uses the same
// one, so both must change together.
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandJoin", text, comment));
}

// Passed to the translation lookup as the disambiguation text, so it has to match the translation
// entries exactly.
const char* const kOption = "Command Option: Upper- and Lowercase letters are relevant.";
constexpr double kTwoPi = 6.283185307179586;

enum SourceKind
{
  kNotSource,
  kLine,
  kArc,
  kEllipse,
  kSpline,
  kPolyline
};

// What the entity is as a source; kNotSource for a closed curve (asked again quietly).
SourceKind kindOf(const OdDbEntity* entity)
{
  if (const OdDbCurve* curve = OdDbCurve::cast(entity).get())
  {
    if (OdDbLine::cast(curve))
      return kLine;
    if (OdDbArc::cast(curve))
      return kArc;
    // Lines and arcs have already returned, so this refuses just closed ellipses, splines and
    // polylines, which have no free end to join at.
    if (curve->isClosed())
      return kNotSource;
    if (OdDbEllipse::cast(curve))
      return kEllipse;
    if (OdDbSpline::cast(curve))
      return kSpline;
    if (OdDbPolyline::cast(curve) || OdDb2dPolyline::cast(curve))
      return kPolyline;
  }
  return kNotSource;
}

// What the second prompt needs for a kind of source: the classes it lets through, whether cLose is
// offered, the prompt text and the selection mask. The initializers below rely on this field
// order.
struct SecondSelection
{
  std::vector<OdRxClass*> classes;
  bool close;
  const char* prompt;
  int mask;
};

SecondSelection secondSelectionOf(SourceKind kind)
{
  switch (kind)
  {
  case kLine:
    return {{OdDbLine::desc()}, false, "Select lines to weld to source", 0x7f1ff};
  case kArc:
    return {{OdDbArc::desc()}, true, "Specify arcs to join to source", 0x24};
  case kEllipse:
    return {{OdDbEllipse::desc()}, true, "Specify elliptical arcs to join to source", 0x24};
  case kSpline:
    return {{OdDbSpline::desc()}, false, "Specify splines to join to source", 0x7f1ff};
  // A polyline source lands here and takes lines and arcs as well, because joinAsPolyline can
  // convert them.
  default:
    return {{OdDbPolyline::desc(), OdDb2dPolyline::desc(), OdDbArc::desc(), OdDbLine::desc()}, false,
            "Specify entities to weld to source", 0x7f1ff};
  }
}

void removeId(CVyCommandJoin::Ids& ids, OdDbObjectId id)
{
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

// Shows or ends the highlighting of the ids through a selection set of their own.
class Highlight
{
public:
  // A set separate from the run's, because the prompt loop clears the run's set on each round
  // while the source has to stay highlighted.
  Highlight(CVyCommandContext* context, const CVyCommandJoin::Ids& ids) : m_set(CreateVySelectionSet(context))
  {
    m_set->AddIds(ids);
    m_set->Highlight(true);
  }
  ~Highlight() { m_set->Highlight(false); }

private:
  std::unique_ptr<CVySelectionSet> m_set;
};
} // namespace

CVyCommandJoin::CVyCommandJoin()
{
  AddFlags(2);
}

OdString CVyCommandJoin::localName() const
{
  return tr("WELD", "Command Name: Needs to be unique and all uppercase.");
}

// Appends to what ids already holds, so Execute can call it for both selections. Null ids are
// skipped. With ids {A} and a set of B, A, B the result is {A, B}.
void CVyCommandJoin::SortSelectionList(const CVySelectionSet* set, Ids& ids)
{
  for (int i = 0; i < set->Count(); ++i)
  {
    const OdDbObjectId id = set->At(i);
    if (!id.isNull() && std::find(ids.begin(), ids.end(), id) == ids.end())
      ids.push_back(id);
  }
}

int CVyCommandJoin::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyDocument* document = context->getDocument();
  CVyDatabase* database = document ? document->GetDatabase() : nullptr;
  if (!database)
    return kVyError;
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  Run run;
  run.context = context;
  run.io = io;
  run.set = set.get();
  OdGePoint3d origin;
  OdGeVector3d yAxis;
  // The welds get the UCS x axis and its normal from here; the polyline conversion uses them.
  database->GetUcs(origin, run.xAxis, yAxis);
  run.normal = run.xAxis.crossProduct(yAxis);

  // The source.
  SourceKind kind = kNotSource;
  // The first round takes a selection of one or more entities, the later ones a single pick with
  // an explanatory prompt. Ids, set and filters are reset each time so that nothing from a refused
  // round stays behind.
  for (bool first = true; kind == kNotSource; first = false)
  {
    run.ids.clear();
    set->Clear();
    set->ClearClassFilters();
    for (OdRxClass* c : {OdDbPolyline::desc(), OdDb2dPolyline::desc(), OdDbLine::desc(), OdDbArc::desc(),
                         OdDbEllipse::desc(), OdDbSpline::desc()})
      set->AddClassFilter(c);
    io->SetInputFlags(0);
    int result;
    if (first)
      result = io->GetSelection(1, set.get(), 0x7f1ff, CVyString(), CVyString());
    else
    {
      OdGePoint3d pick;
      result = io->GetEntity(io->FormatPrompt(tr("Specify Line, open PolyLine, Arc, EllipticalArc, or open Spline "
                                                 "expected. Select a supported entity")),
                             set.get(), pick, 0xF7, 0x79);
    }
    if (result == kVyNone || result == kVyCancel)
      return kVyCancel;
    // An empty keyword ends the command normally; any other one just asks again.
    if (result == kVyKeyword)
    {
      if (io->GetInputKeyword().isEmpty())
        return kVyNormal;
      continue;
    }
    // A pick of nothing is Enter at the pick: the cancel code, as a first selection of nothing.
    if (result == kVyError && !first && set->IsEmpty())
      return kVyCancel;
    if (result != kVyNormal || set->IsEmpty())
      continue;
    SortSelectionList(set.get(), run.ids);
    OdDbEntityPtr candidate = OdDbEntity::cast(run.ids.front().openObject().get());
    if (!OdDbCurve::cast(candidate.get()))
      return kVyError;
    kind = kindOf(candidate.get());
    if (kind == kLine)
    {
      const OdDbLine* line = OdDbLine::cast(candidate.get()).get();
      // A zero-length line has no direction, and joinLines needs one for its collinearity test.
      // Resetting the kind keeps the loop asking.
      if (line->startPoint().isEqualTo(line->endPoint()))
      {
        io->PrintMessage(tr("Source line must not have zero length."));
        kind = kNotSource;
      }
    }
  }
  // The first entity picked is the source; the order kept by SortSelectionList decides this.
  run.source = run.ids.front();

  // The entities to weld.
  set->ClearClassFilters();
  const SecondSelection second = secondSelectionOf(kind);
  const CVyApplicationServices* settings = GetVySystemServices()->GetApplicationServices();
  // firstSelection is filled just when highlighting is on; otherwise it stays empty and wholeSet()
  // is false.
  run.highlighting = settings && settings->GetSelectionHighlighting() == 1;
  if (run.highlighting)
    run.firstSelection = run.ids;
  int answer = kVyNormal;
  // With two or more entities picked at once there is no second prompt: answer stays kVyNormal and
  // the set still holds the first selection.
  if (run.ids.size() == 1)
  {
    std::unique_ptr<Highlight> shown(run.highlighting ? new Highlight(context, run.firstSelection) : nullptr);
    for (OdRxClass* c : second.classes)
      set->AddClassFilter(c);
    CVyKeywordArray keywords;
    if (second.close)
      keywords.push_back(L"_cLose", tr("cLose", kOption));
    do
    {
      set->Clear();
      io->SetInputFlagsAndKeywords(0, keywords);
      answer = io->GetSelection(1, set.get(), second.mask, io->FormatPrompt(tr(second.prompt)), CVyString());
    } while (answer == kVyError);
    // cLose works on the source alone and ends the command without a report.
    if (answer == kVyKeyword && io->GetInputKeyword().equalNoCase(CVyString(L"_CLOSE")))
    {
      CloseSource(run);
      return kVyNormal;
    }
  }
  // After a single pick this leaves ids empty, so an ended prompt falls through to the plain
  // return below.
  removeId(run.ids, run.source);
  if (answer == kVyNormal)
  {
    SortSelectionList(set.get(), run.ids);
    // The source can come back through the set and is taken out again. A first selection A, B, C
    // gives {B, C}, then {B, C, A} after the append, then {B, C}.
    removeId(run.ids, run.source);
  }
  if (answer == kVyCancel)
    return kVyCancel;
  if (answer == kVyNone || run.ids.empty())
    return kVyNormal;

  switch (kind)
  {
  case kLine:
    joinLines(run);
    break;
  case kArc:
    joinArcs(run);
    break;
  case kEllipse:
    joinEllipticalArcs(run);
    break;
  case kSpline:
    joinSplines(run);
    break;
  // A polyline source has no weld of its own here; the polyline join below handles it.
  default:
    break;
  }
  if (run.declined)
    return kVyNormal;
  // When a first selection of several entities holds one that does not fit, joinLines and joinArcs
  // discard the whole set before changing anything, so the polyline join still finds it complete.
  // kVyNone from that join falls through to the report.
  if ((kind == kPolyline || (run.discarded != 0 && run.wholeSet())) && joinAsPolyline(run) == kVyNormal)
    return kVyNormal;
  displayPromptMessages(run);
  return kVyNormal;
}

OdDbObjectId CVyCommandJoin::ArcToCircle(OdDbObjectId arcId)
{
  OdSmartPtr<OdDbArc> arc = arcId.openObject(OdDb::kForWrite);
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setPropertiesFrom(arc.get(), false);
  circle->setNormal(arc->normal());
  circle->setRadius(arc->radius());
  circle->setCenter(arc->center());
  // The circle takes the arc's place: its id, handle, extended data and dictionary.
  arc->handOverTo(circle.get());
  return circle->objectId();
}

void CVyCommandJoin::CloseSource(Run& run)
{
  // Opened for reading just to learn the type, and released before the object is opened for
  // writing.
  OdDbObjectPtr object = run.source.openObject();
  if (OdDbArc::cast(object.get()))
  {
    object.release();
    ArcToCircle(run.source);
    return;
  }
  if (OdDbEllipse::cast(object.get()))
  {
    object.release();
    OdSmartPtr<OdDbEllipse> ellipse = run.source.openObject(OdDb::kForWrite);
    // The start moves to angle 0 and the end is placed one full turn after the start parameter
    // read back from the ellipse.
    ellipse->setStartAngle(0);
    double start = 0;
    ellipse->getStartParam(start);
    ellipse->setEndParam(start + kTwoPi);
  }
}

void CVyCommandJoin::HighlightForQuestion(Run& run)
{
  if (!run.highlighting)
    return;
  // The source is missing from ids, so firstSelection is added to show it too. The set stays
  // highlighted until AskYes clears it.
  Ids shown = run.ids;
  shown.insert(shown.end(), run.firstSelection.begin(), run.firstSelection.end());
  CVySelectionSet* set = run.set;
  set->Clear();
  set->AddIds(shown);
  set->Highlight(true);
}

bool CVyCommandJoin::AskYes(Run& run, const CVyString& question)
{
  const char* group = "[GROUP YESNO] Command Option: Upper- and Lowercase letters are relevant.";
  CVyKeywordArray keywords;
  keywords.push_back(L"_Yes", tr("Yes", group));
  keywords.push_back(L"_No", tr("No", group));
  run.io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt = run.io->FormatYesNoPrompt(question, tr("Yes", group));
  CVyString answer;
  // Yes is passed as the default. Any result other than a normal Yes, cancel included, counts as
  // No and sets declined, which makes Execute stop without a report.
  const int result = run.io->GetKeyword(prompt, CVyString(L"_Yes"), answer);
  run.set->Highlight(false);
  run.set->Clear();
  const bool yes = result == kVyNormal && answer.equalNoCase(CVyString(L"_YES"));
  run.declined = !yes;
  return yes;
}

void CVyCommandJoin::displayPromptMessages(const Run& run)
{
  OdDbObjectPtr source = run.source.openObject();
  // Unless converted, the text keeps %1 and %2 until the end. Two lines welded and none discarded
  // read "2 lines welded to source, 0 entities discarded from the operation."
  const unsigned welded = run.welded, discarded = run.discarded;
  const QString ending = welded == 1 ? QString() : tr("s").toQString();
  const QString discardedNoun = (discarded == 1 ? tr("entitiy") : tr("entities")).toQString();
  const QString tail = tr(" welded to source, %2 ").toQString() + discardedNoun +
                       tr(" discarded from the operation").toQString();
  QString text, reason;
  if (OdDbLine::cast(source.get()))
  {
    text = tr("%1 line").toQString() + ending + tail;
    reason = tr(" (lines are not collinear)").toQString();
  }
  else if (OdDbArc::cast(source.get()) || OdDbCircle::cast(source.get()))
  {
    // The source counts as one of the joined arcs, hence the extra one: two arcs welded to it are
    // reported as 3. A converted source is already a circle here, which is why the branch accepts
    // both types.
    text = run.converted ? tr("%1 arcs joined and converted to circle").toQString().arg(welded + 1)
                         : tr("%1 arc").toQString() + ending + tail;
    reason = tr(" (arcs are not coradial)").toQString();
  }
  else if (OdDbEllipse::cast(source.get()))
  {
    text = run.converted ? tr("%1 arcs joined and converted to ellipse").toQString().arg(welded + 1)
                         : tr("%1 elliptical arc").toQString() + ending + tail;
    reason = tr(" (elliptical arcs are not part from the same ellipse)").toQString();
  }
  else if (OdDbSpline::cast(source.get()))
  {
    text = tr("%1 ").toQString() + (welded == 1 ? tr("entity") : tr("entities")).toQString() + tail;
    reason = tr(" (entities are not connected)").toQString();
  }
  // Source types without a branch above, such as polylines, get no report.
  if (text.isEmpty())
    return;
  if (discarded != 0 && run.firstSelection.size() == 1)
    text += reason;
  text += tr(".").toQString();
  // The converted texts had their number filled in by arg above and have no placeholder left.
  if (!run.converted)
    text = text.replace("%1", QString::number(welded)).replace("%2", QString::number(discarded));
  run.io->PrintMessage(CVyString(text));
}
