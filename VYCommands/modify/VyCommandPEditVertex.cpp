/*
 * Runs the vertex-editing loop of the polyline edit command. Each pass rebuilds the keyword list
 * for the current vertex, asks for one option, and then walks the tracker, hands the polyline and
 * tracker to the matching OnEdit method, or leaves. One tracker lives for the whole loop and
 * carries the current vertex from pass to pass, so the options on offer follow the vertex just
 * reached or changed. RecordVertexStep gives finished steps to the document's action recorder.
 */
#include "VyCommandPEdit.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "VyCustomEvent.h"
#include "VyPEditTracker.h"

#include <QCoreApplication>
#include <QWidget>

#include <cmath>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandPEdit", text, comment));
}

// Passed to Qt as the disambiguation text, which is part of the key for finding a translation.
// Rewording it can detach the translated keywords.
const char* kEditComment = "[GROUP EDIT] Command Option: Upper- and Lowercase letters are relevant.";

typedef CVyCommandPEdit::PolylineType PT;

// Posted, not sent: the window handles the event later, from the event loop. Qt takes ownership of
// a posted event, so it must come from new and must not be deleted here.
void refresh(CVyCommandContext* context)
{
  CVySystemServices* services = GetVySystemServices();
  QWidget* window = services ? services->GetMainWidget() : nullptr;
  if (window && context)
    QCoreApplication::postEvent(window, new CVyCustomEvent(context->getDocument()), Qt::NormalEventPriority);
}

// False also for an id that does not open as an OdDb2dPolyline, so other polyline kinds count as
// not spline-fitted.
bool splineFit(OdDbObjectId polyline)
{
  OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(polyline.openObject().get());
  return old && (old->polyType() == OdDb2dPolyline::k2dQuadSplinePoly ||
                 old->polyType() == OdDb2dPolyline::k2dCubicSplinePoly);
}

// Meshes get the four grid directions in place of SPlit, Insert and Straighten. Tangent, Width and
// the entries placed in front are for the two flat kinds, which is why the other kinds return
// early.
void buildOptions(CVyKeywordArray& keywords, PT::Type kind, OdDbObjectId polyline, CVyPEditTracker& tracker)
{
  keywords.Clear();
  const auto add = [&](const wchar_t* global, const char* local) { keywords.push_back(global, tr(local, kEditComment)); };
  add(L"_Next", "Next");
  add(L"_Previous", "Previous");
  if (kind == PT::kPolygonMesh)
  {
    add(L"_Left", "Left");
    add(L"_Right", "Right");
    add(L"_Up", "Up");
    add(L"_Down", "Down");
  }
  else
  {
    add(L"_SPlit", "SPlit");
    add(L"_Insert", "Insert");
  }
  add(L"_Move", "Move");
  add(L"_REgen", "REgen");
  if (kind != PT::kPolygonMesh)
    add(L"_Straighten", "Straighten");
  const bool flat = kind == PT::kPolyline || kind == PT::k2dPolyline;
  if (flat)
  {
    add(L"_Tangent", "Tangent");
    add(L"_Width", "Width");
  }
  add(L"_eXit", "eXit");
  keywords.sortit(L"_eXit");
  if (!flat)
    return;
  CVyKeywordArray front;
  const bool fitted = splineFit(polyline);
  if (!fitted)
    front.push_back(L"_add Vertex to midpoint", tr("add Vertex to midpoint", kEditComment));
  const OdDbObjectId current = tracker.GetCurrentVertex();
  OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::cast(current.isNull() ? nullptr : current.openObject().get());
  // Bulge 0 is a straight segment, so it can be offered as an arc; a bulge of 0.5 gets the line
  // option instead. With no readable vertex neither is offered, and a straight segment of a
  // spline-fitted polyline gets neither as well.
  const bool straight = vertex && vertex->bulge() == 0.0;
  if (straight && !fitted)
    front.push_back(L"_convert to Arc", tr("convert to Arc", kEditComment));
  else if (vertex && !straight)
    front.push_back(L"_convert to Line", tr("convert to Line", kEditComment));
  front.Append(keywords);
  keywords = front;
}
} // namespace

// Without a document or a recorder that is taking records, m_actionData keeps its earlier content.
void CVyCommandPEdit::RecordVertexStep(std::vector<CVyCustomActionData> values)
{
  CVyDocument* document = m_pContext ? m_pContext->getDocument() : nullptr;
  CVyActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
  if (!recorder || !recorder->TakesRecord())
    return;
  m_actionData = std::move(values);
  recorder->addAction(kActionKind, m_actionData);
}

int CVyCommandPEdit::OnEdit(CVyCommandContext* context, OdDbObjectId polyline)
{
  StartUndoRecord();
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  CVyPEditTracker tracker(polyline, m_type);
  Option option(L"_Next", tr("Next", kEditComment));
  CVyKeywordArray keywords;
  for (;;)
  {
    buildOptions(keywords, m_type, polyline, tracker);
    io->beginInputWithKeywords(0, keywords);
    // The prompt text is formatted before _Break joins the list, so the order of these steps is
    // what keeps it out of the prompt. Input then has to begin again with the longer list.
    const CVyString prompt = io->FormatOptionsPrompt(option.second, tr("Specify vertex option"));
    // Accepted, not shown.
    keywords.push_back(L"_Break", tr("Break", kEditComment));
    io->beginInputWithKeywords(0, keywords);
    CVyString answer;
    const int result = io->GetKeyword(prompt, option.first, answer);
    if (result == kVyCancel)
      return kVyCancel;
    const CVyString keyword = io->GetInputKeyword();
    if (result == kVyNone || keyword.isEmpty())
      continue;
    // Ignoring case lets a keyword such as _SPlit, whose capitals mark its short form, match
    // _SPLIT.
    const auto is = [&](const wchar_t* name) { return keyword.equalNoCase(name); };
    const auto walked = [&](const wchar_t* global, const char* local) { option = Option(global, tr(local, kEditComment)); };
    if (is(L"_NEXT"))
      tracker.Next(), walked(L"_Next", "Next");
    else if (is(L"_PREVIOUS"))
      tracker.Previous(), walked(L"_Previous", "Previous");
    else if (is(L"_LEFT"))
      tracker.Left(), walked(L"_Left", "Left");
    else if (is(L"_RIGHT"))
      tracker.Right(), walked(L"_Right", "Right");
    else if (is(L"_UP"))
      tracker.Up(), walked(L"_Up", "Up");
    else if (is(L"_DOWN"))
      tracker.Down(), walked(L"_Down", "Down");
    else if (is(L"VERTEX"))
      OnEditAddVertex(context, polyline, tracker);
    else if (is(L"ARC"))
      OnEditConvertToArc(context, polyline, tracker);
    else if (is(L"LINE"))
      OnEditConvertToLine(context, polyline, tracker);
    else if (is(L"_BREAK") || is(L"_SPLIT"))
      OnEditBreak(context, polyline, tracker, option);
    else if (is(L"_INSERT"))
      OnEditInsert(context, polyline, tracker);
    else if (is(L"_MOVE"))
      OnEditMove(context, polyline, tracker);
    else if (is(L"_STRAIGHTEN"))
      OnEditStraighten(context, polyline, tracker, option);
    else if (is(L"_TANGENT"))
      OnEditTangent(context, polyline, tracker);
    else if (is(L"_WIDTH"))
      OnEditWidth(context, polyline, tracker);
    else if (is(L"_EXIT"))
      return result;
    // The results of the OnEdit methods are not looked at, so cancelling a point prompt inside one
    // comes back to the vertex prompt and does not end the loop.
    refresh(context);
  }
}
