/*
 * Lets the user pick a range of polyline vertices, then cuts that range out or replaces it with
 * one straight segment. Both entry points take the tracker's current vertex as one end, let
 * WalkRange move the tracker, and on Go take the vertex it stopped at as the other end. Break
 * leaves the part before the range in the edited polyline and puts the part after it in a new one;
 * a range starting at vertex 0 instead leaves the far part in the edited polyline. Once vertices
 * are gone, the tracker is told through OnBreak or OnStraighten.
 */
#include "VyCommandPEdit.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDb3dPolyline.h"
#include "OdDb3dPolylineVertex.h"
#include "OdDbPolyline.h"
#include "OdDbBlockTable.h"
#include "OdRxClass.h"
#include "VyCustomEvent.h"
#include "VyPEditTracker.h"

#include <QCoreApplication>
#include <QWidget>

#include <cstdlib>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandPEdit", text, comment));
}

typedef CVyCommandPEdit::PolylineType PT;

// These texts are part of the key under which Qt looks up a translation, so a changed letter loses
// the translated keyword. WalkRange also tells its two callers apart by the address of this
// constant.
const char* kBreakComment = "[GROUP BREAK] Command Option: Upper- and Lowercase letters are relevant.";
const char* kStraightenComment = "[GROUP STRAIGHTEN] Command Option: Upper- and Lowercase letters are relevant.";

void refresh(CVyCommandContext* context)
{
  CVySystemServices* services = GetVySystemServices();
  QWidget* window = services ? services->GetMainWidget() : nullptr;
  // The event is posted, not sent, so the redraw request waits for the event loop; Qt owns and
  // deletes the event after posting. Without a main window nothing is created.
  if (window && context)
    QCoreApplication::postEvent(window, new CVyCustomEvent(context->getDocument()), Qt::NormalEventPriority);
}

std::vector<CVyCustomActionData> rangeValues(const wchar_t* name, OdDbObjectId polyline)
{
  OdDbObjectPtr object = polyline.openObject();
  return {CVyCustomActionData(name), CVyCustomActionData::Handle(std::uint64_t(polyline.getHandle())),
          CVyCustomActionData::Classes({CVyString(object ? object->isA()->name() : OdString())})};
}

// The recorder's bracket around a change, closed on every way out.
class RecorderStep
{
public:
  explicit RecorderStep(CVyCommandContext* context)
    : m_recorder(context && context->getDocument() ? context->getDocument()->GetActionRecorder() : nullptr)
  {
    if (m_recorder)
      m_recorder->BeginStep();
  }
  ~RecorderStep()
  {
    if (m_recorder)
      m_recorder->EndStep();
  }
  // A copy would call EndStep a second time for one BeginStep, so the bracket cannot be copied.
  RecorderStep(const RecorderStep&) = delete;
  RecorderStep& operator=(const RecorderStep&) = delete;

private:
  CVyActionRecorder* m_recorder;
};

// The piece a break leaves beyond its range: a polyline of the edited one's kind, plane and
// properties, in the edited polyline's own space.
OdDbObjectId newPiece(OdDbObjectId polyline, bool spatial, std::vector<OdDbEntityPtr>& clones)
{
  // The polyline must open as an entity, and as an OdDb2dPolyline unless spatial is set, because
  // neither pointer is tested below. A null id comes back when the owner is not a block table
  // record.
  OdDbEntityPtr source = OdDbEntity::cast(polyline.openObject().get());
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(source->ownerId().openObject(OdDb::kForWrite).get());
  if (!space)
    return OdDbObjectId();
  OdDbEntityPtr piece;
  if (spatial)
    piece = OdDb3dPolyline::createObject();
  else
  {
    OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::createObject();
    const OdDb2dPolyline* from = OdDb2dPolyline::cast(source.get()).get();
    old->setNormal(from->normal());
    old->setElevation(from->elevation());
    old->setThickness(from->thickness());
    from->isLinetypeGenerationOn() ? old->setLinetypeGenerationOn() : old->setLinetypeGenerationOff();
    piece = old;
  }
  // Defaults come first, since they would otherwise overwrite the properties copied from the
  // source.
  piece->setDatabaseDefaults(source->database(), true);
  piece->setPropertiesFrom(source.get());
  // The piece enters the space before it gets its vertices, so they are appended to a polyline
  // that already belongs to the database.
  const OdDbObjectId id = space->appendOdDbEntity(piece.get());
  for (OdDbEntityPtr& clone : clones)
  {
    if (spatial)
      OdDb3dPolyline::cast(piece.get())->appendVertex(OdDb3dPolylineVertex::cast(clone.get()).get());
    else
      OdDb2dPolyline::cast(piece.get())->appendVertex(OdDb2dVertex::cast(clone.get()).get());
  }
  return id;
}
} // namespace

// Asks until the user ends the walk: true means Go, false means eXit or cancel. The chosen end is
// not returned but left as the tracker's current vertex. Next and Previous also rewrite option,
// which makes the last direction the default of the following prompt and, being a reference, of
// the caller's next prompt too.
bool CVyCommandPEdit::WalkRange(CVyUserIO* io, CVyPEditTracker& tracker, Option& option, const char* comment,
                                const CVyString& lead)
{
  // This compares pointers, not text, so a caller has to pass the constant itself.
  const bool breaking = comment == kBreakComment;
  for (;;)
  {
    CVyKeywordArray keywords;
    keywords.push_back(L"_Next", tr("Next", comment));
    keywords.push_back(L"_Previous", tr("Previous", comment));
    keywords.push_back(L"_Go", tr("Go", comment));
    keywords.push_back(L"_eXit", tr("eXit", comment));
    io->beginInputWithKeywords(0, keywords);
    CVyString answer;
    const int result = io->GetKeyword(io->FormatOptionsPrompt(option.second, lead), option.first, answer);
    if (result == kVyCancel)
      return false;
    const CVyString keyword = io->GetInputKeyword();
    // An answer without a keyword moves nothing and brings the same prompt again.
    if (result == kVyNone || keyword.isEmpty())
      continue;
    if (keyword.equalNoCase(L"_GO"))
      return true;
    if (keyword.equalNoCase(L"_EXIT"))
      return false;
    if (keyword.equalNoCase(L"_NEXT"))
    {
      tracker.Next();
      option = Option(L"_Next", tr("Next", "[GROUP NEXT] Command Option: Upper- and Lowercase letters are relevant."));
    }
    else if (keyword.equalNoCase(L"_PREVIOUS"))
    {
      tracker.Previous();
      option = Option(L"_Previous",
                      breaking ? tr("Previous", "[GROUP PRVIOUS] Command Option: Upper- and Lowercase letters are relevant.")
                               : tr("Previous", "[GROUP PREVIOUS] Command Option: Upper- and Lowercase letters are relevant."));
    }
    refresh(m_pContext);
  }
}

int CVyCommandPEdit::OnEditBreak(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker,
                                 Option& option)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  // The start is read before the spline update below, which may change the vertices the tracker
  // counts; OnBreak then gets this index back.
  const int first = tracker.GetCurrent();
  const bool spline = isSplinedPline(polyline);
  if (spline)
  {
    updateSplinedPline(polyline, true, false);
    tracker.OnBreak(first);
  }
  if (WalkRange(io, tracker, option, kBreakComment, tr("Specify a vertex editing option")))
  {
    const int i = tracker.GetCurrent(), n = tracker.GetCount();
    const bool closed = tracker.IsClosed();
    // The last value is the widest possible range. Five vertices give 4 when open and 5 when
    // closed, because the closing segment adds one. An open range from 0 to 4 would leave nothing
    // and is refused with a message, while in a closed polyline the same range still leaves the
    // segment from 4 back to 0.
    const int d = std::abs(first - i), last = n - 1 + (closed ? 1 : 0);
    // Equal ends are allowed inside the polyline, where they split it at that vertex without
    // removing a segment; at either end there is nothing to split off.
    if (d == last || (d == 0 && (first == 0 || first == last)))
      io->PrintMessage(CVyUtils::getBaseString(0));
    else
      Break(context, polyline, tracker, std::min(first, i), std::max(first, i), closed);
  }
  // This also runs after eXit, cancel or a refused range, so that the update made before the walk
  // gets its counterpart.
  if (spline)
  {
    updateSplinedPline(polyline, true, true);
    tracker.OnBreak(tracker.GetCurrent());
  }
  return kVyNormal;
}

// Expects lo <= hi and a range that OnEditBreak has accepted. The indexes count just the vertices
// that isCorrectVertexType accepts; the others go with the counted vertex before them.
void CVyCommandPEdit::Break(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker, int lo,
                            int hi, bool closed)
{
  const bool spatial = m_type == PT::k3dPolyline;
  std::vector<CVyCustomActionData> values = rangeValues(spatial ? L"_SPLIT3D" : L"_SPLIT", polyline);
  values.emplace_back(hi);
  RecordVertexStep(values);
  RecorderStep step(context);

  OdDbObjectIteratorPtr it = tracker.GetVertexIterator();
  OdDbEntityPtr firstCopy;
  // Opening a closed polyline would lose its closing segment, so a copy of the first vertex is
  // taken now, before any erasing, and later becomes the new end point.
  if (closed && !it->done())
    firstCopy = OdDbEntity::cast(it->entity()->clone().get());
  if (lo == 0)
  {
    int counter = -1;
    for (; !it->done(); it->step())
    {
      // With hi = 2, vertices 0 and 1 are erased and the walk stops at 2, which becomes the new
      // start. No second polyline is needed in this branch.
      if (tracker.isCorrectVertexType(it) && ++counter == hi)
        break;
      it->entity(OdDb::kForWrite)->erase(true);
    }
    if (firstCopy)
    {
      tracker.SetUnClosed();
      OdDbObjectPtr object = polyline.openObject(OdDb::kForWrite);
      if (OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get()))
        old->appendVertex(OdDb2dVertex::cast(firstCopy.get()).get());
      else if (OdSmartPtr<OdDb3dPolyline> poly3d = OdDb3dPolyline::cast(object.get()))
        poly3d->appendVertex(OdDb3dPolylineVertex::cast(firstCopy.get()).get());
    }
    tracker.OnBreak(0);
    return;
  }
  std::vector<OdDbEntityPtr> clones;
  int k = 0;
  for (; !it->done(); it->step())
  {
    const bool counted = tracker.isCorrectVertexType(it);
    OdDbObjectPtr vertex = it->entity(OdDb::kForWrite);
    // For lo = 1 and hi = 3 of five vertices, 0 and 1 stay, 2 is erased, and 3 and 4 are cloned
    // and then erased. Since k already stands one past the last counted vertex, an uncounted one
    // just before hi has k == hi and must not be cloned. With lo = hi = 2, vertex 2 stays and is
    // cloned too, so both parts share it.
    if (k > hi || (k == hi && counted))
      clones.push_back(OdDbEntity::cast(vertex->clone().get()));
    if (k > lo)
      vertex->erase(true);
    if (counted)
      ++k;
  }
  if (firstCopy)
  {
    clones.push_back(firstCopy);
    tracker.SetUnClosed();
  }
  // A single clone means that the range reached the open end: the polyline is just shortened and
  // no piece is made.
  if (clones.size() >= 2)
  {
    const OdDbObjectId piece = newPiece(polyline, spatial, clones);
    if (!piece.isNull() && isSplinedPline(polyline))
      updateSplinedPline(piece, true, true);
    // The piece was built as an old 2D polyline, so it is converted when the edited one is
    // lightweight.
    if (!piece.isNull() && m_type == PT::kPolyline)
      ConvertToNew(piece, nullptr);
  }
  tracker.OnBreak(lo);
}

int CVyCommandPEdit::OnEditStraighten(CVyCommandContext* context, OdDbObjectId polyline, CVyPEditTracker& tracker,
                                      Option& option)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  // The count is kept to find out at the end whether vertices really went.
  const int first = tracker.GetCurrent(), count = tracker.GetCount();
  if (WalkRange(io, tracker, option, kStraightenComment, CVyString()))
  {
    const int i = tracker.GetCurrent();
    // Go without a move straightens the segment that starts at this vertex, and no vertex is
    // removed.
    if (first == i)
    {
      OdDbObjectPtr vertex = tracker.GetCurrentVertex().openObject(OdDb::kForWrite);
      if (OdSmartPtr<OdDb3dPolylineVertex> v = OdDb3dPolylineVertex::cast(vertex.get()))
        v->setVertexType(OdDb3dPolylineVertex::k3dSimpleVertex);
      else if (OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::cast(vertex.get()))
        v->setBulge(0.0);
    }
    else
    {
      const int lo = std::min(first, i), hi = std::max(first, i);
      int counter = -1;
      bool kept = false;
      for (OdDbObjectIteratorPtr it = tracker.GetVertexIterator(); !it->done(); it->step())
      {
        if (tracker.isCorrectVertexType(it))
          ++counter;
        // With lo = 1 and hi = 4, vertex 1 stays with its bulge cleared, 2 and 3 are erased and 4
        // stays. The kept flag lets uncounted vertices that follow lo, for which counter is still
        // lo, fall through to the erasing branch.
        if (counter == lo && !kept)
        {
          kept = true;
          if (OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::cast(it->entity(OdDb::kForWrite).get()))
            v->setBulge(0.0);
        }
        else if (counter >= lo && counter < hi)
          it->entity(OdDb::kForWrite)->erase(true);
      }
      std::vector<CVyCustomActionData> values = rangeValues(L"_STRAIGHTEN", polyline);
      values.emplace_back(lo);
      values.emplace_back(hi);
      RecordVertexStep(values);
      tracker.OnStraighten(0);
    }
  }
  // Neighbouring ends or a single vertex leave the count as it was, and then the spline is not
  // updated.
  if (tracker.GetCount() != count && isSplinedPline(polyline))
    updateSplinedPline(polyline, true, true);
  return kVyNormal;
}
