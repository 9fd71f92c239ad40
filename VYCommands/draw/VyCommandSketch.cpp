/*
 * Collects freehand strokes in a tracker while the user moves the cursor, and turns them into
 * lines or polylines when asked to record. Execute is a loop driven by the result of the last
 * prompt: a point toggles the pen through handlePenUpDown, a keyword picks an action, and anything
 * else ends the command without recording the pending strokes. The strokes live in the tracker
 * until Record appends them to the active space and empties the list. The pen flag in Execute and
 * the tracker's own penDown must therefore change together.
 */
#include "VyCommandSketch.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDbLayerTable.h"
#include "OdDbLine.h"
#include "VySketchStrokes.h"
#include "VySketchTracker.h"
#include "VyPolylineType.h"
#include "geometry/VyCurvesHelper.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandSketch", text, comment));
}

const char* const kOption = "Command Option: Upper- and Lowercase letters are relevant.";

CVyKeywordArray penOptions()
{
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Erase"), tr("Erase", kOption));
  keywords.push_back(CVyString(L"_Connect"), tr("Connect", kOption));
  keywords.push_back(CVyString(L"_Pen"), tr("Pen", kOption));
  keywords.push_back(CVyString(L"_Quit"), tr("Quit", kOption));
  keywords.push_back(CVyString(L"_Record"), tr("Record", kOption));
  return keywords;
}

// Ignores case, so the "_PEN" asked for here matches the "_Pen" of the keyword list.
bool is(const CVyString& keyword, const wchar_t* upper)
{
  return keyword.EqualsNoCase(CVyString(upper));
}

// Green strokes would vanish against green ones: those are previewed red, all others green.
unsigned short previewColor(CVyDatabase* database)
{
  const OdCmColor current = database->getCECOLOR();
  if (current.colorIndex() == 3)
    return 1;
  // A ByLayer colour does not carry the layer's index, so the current layer has to be looked up.
  // With ByLayer current on a layer of colour 3, the preview gets 1.
  if (current.isByLayer())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(database->getCLAYER().openObject().get());
    if (layer && layer->color().colorIndex() == 3)
      return 1;
  }
  return 3;
}

// The riding last vertex that has not yet covered an increment goes before recording.
void trimLastStroke(CVySketchTracker& tracker)
{
  // A stroke of fewer than two vertices has no last edge to shorten.
  if (tracker.strokes.empty() || !tracker.strokes.back() || tracker.strokes.back()->numVerts() < 2)
    return;
  OdDbPolyline* stroke = tracker.strokes.back().get();
  // The decision is made on a plain copy of the vertices. If the copy comes back shorter, the
  // polyline loses its last vertex; otherwise it stays as it is.
  VySketchStrokes::Stroke points;
  for (unsigned i = 0; i < stroke->numVerts(); ++i)
  {
    OdGePoint2d p;
    stroke->getPointAt(i, p);
    points.push_back(p);
  }
  VySketchStrokes::TrimRidingVertex(points, tracker.increment);
  if (points.size() < stroke->numVerts())
    stroke->removeVertexAt(stroke->numVerts() - 1);
}
} // namespace

OdString CVyCommandSketch::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandSketch", "SKETCH",
                                               "Command Name: Needs to be unique and all uppercase."));
}

// On entry penUp tells how the pen stands, and the call turns it the other way before prompting.
// Entering with true lowers the pen and shows "<Pen down> "; the flag is then false, so the next
// call lifts it. The outcome of the prompt goes back through result and decides the next turn of
// Execute's loop.
void CVyCommandSketch::handlePenUpDown(CVyUserIO* io, int& result, bool& penUp, OdGePoint3d& point,
                                       CVySketchTracker& tracker)
{
  io->SetInputFlagsAndKeywords(0, penOptions());
  CVyString prompt;
  if (!penUp)
  {
    tracker.penDown = false;
    prompt = tr("<Pen up> ");
  }
  else
  {
    // A pending connection must carry on an existing stroke, so the steps that finish the last
    // stroke and ask for a new one are left out.
    if (!tracker.connectPending)
    {
      trimLastStroke(tracker);
      tracker.newStrokePending = true;
      tracker.startPoint = point;
    }
    tracker.penDown = true;
    prompt = tr("<Pen down> ");
  }
  result = io->GetPoint(prompt, nullptr, nullptr, point, &tracker);
  // Flipped whatever the prompt returned, because the tracker's pen has already been turned.
  penUp = !penUp;
}

// Appends every stroke of at least two vertices to the space, as one polyline or as one line per
// edge, and reports the numbers. A stroke of 5 vertices counts as 1 polyline with 4 edges, or as 4
// lines.
void CVyCommandSketch::Record(CVyUserIO* io, CVySketchTracker& tracker, OdDbBlockTableRecord* space,
                              OdDbDatabase* database, bool asPolylines)
{
  // Must come before the counting, or the unfinished tail would be recorded and counted as an
  // edge.
  trimLastStroke(tracker);
  int added = 0;
  int edges = 0;
  for (const OdSmartPtr<OdDbPolyline>& stroke : tracker.strokes)
  {
    if (!stroke || stroke->numVerts() < 2)
      continue;
    if (asPolylines)
    {
      stroke->setDatabaseDefaults(database, true);
      if (VyPolylineType::MakesOldPolylines(database))
      {
        // Where old polylines are wanted, a converted copy is appended and the stroke itself stays
        // out of the drawing.
        OdSmartPtr<OdDb2dPolyline> old;
        VyCurvesHelper::ConvertPolylineTo2dPolyline(stroke.get(), old, false);
        space->appendOdDbEntity(old.get());
      }
      else
        space->appendOdDbEntity(stroke.get());
    }
    else
      for (unsigned i = 1; i < stroke->numVerts(); ++i)
      {
        OdGePoint3d start, end;
        stroke->getPointAt(i - 1, start);
        stroke->getPointAt(i, end);
        OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
        line->setDatabaseDefaults(database, true);
        line->setStartPoint(start);
        line->setEndPoint(end);
        space->appendOdDbEntity(line.get());
      }
    ++added;
    edges += int(stroke->numVerts()) - 1;
  }
  if (asPolylines)
    io->PrintMessage(CVyString(tr("%1 polylines with %2 edges recorded.").toQString().arg(added).arg(edges)));
  else
    io->PrintMessage(CVyString(tr("%1 lines recorded.").toQString().arg(edges)));
  // Without this a second Record would append the same strokes again and count them twice.
  tracker.strokes.clear();
}

int CVyCommandSketch::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  OdDbBlockTableRecordPtr space = GetActiveBlockTableRecord(context);
  CVyDatabasePtr database(GetActiveVyDatabase(context));
  if (!space || !database)
    return kVyError;
  const bool asPolylines = database->getSysVarInt(L"SKPOLY") != 0;
  const unsigned short color = previewColor(database.get());

  CVyDocument* document = context->getDocument();
  // The first run in a document takes the increment from SKETCHINC; later runs there start from
  // the value kept in the map.
  auto entry = m_increments.find(document->GetSerial());
  if (entry == m_increments.end())
    entry = m_increments.emplace(document->GetSerial(), database->getSKETCHINC()).first;
  double& increment = entry->second;
  io->SetInputFlags(0);
  // The prompt writes straight into the map entry through the reference, so the old value is kept
  // aside to undo a cancel.
  const double def = increment;
  int result = io->GetDistance(io->FormatRealPrompt(tr("Specify record increment"), &def), &def, nullptr, increment);
  if (result == kVyCancel)
  {
    increment = def;
    return kVyCancel;
  }
  database->setSKETCHINC(increment);
  if (result == kVyKeyword)
    return kVyNormal;
  if (result != kVyNormal)
    return result;

  CVyKeywordArray keywords = penOptions();
  io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString positionPrompt = io->FormatPrompt(tr("Specify position"));
  // Joins after the prompt has been formatted, so the prompt is built with the five pen options
  // while the input accepts six.
  keywords.push_back(CVyString(L"_eXit"), tr("eXit", kOption));
  io->SetInputFlagsAndKeywords(0, keywords);
  OdGePoint3d point;
  result = io->GetPoint(positionPrompt, nullptr, nullptr, point);
  // The pen starts up, so the first point given lowers it.
  bool penUp = true;
  CVySketchTracker tracker(nullptr, increment, OdDbDatabasePtr(database.get()), color);

  for (;;)
  {
    if (result == kVyNormal)
    {
      handlePenUpDown(io, result, penUp, point, tracker);
      continue;
    }
    if (result != kVyKeyword)
      return result;
    const CVyString keyword = io->GetInputKeyword();
    if (is(keyword, L"_PEN"))
    {
      // The keyword brings no new point and the variable still holds an older one, so the stroke
      // has to begin at the cursor.
      tracker.startAtCursor = true;
      handlePenUpDown(io, result, penUp, point, tracker);
    }
    else if (is(keyword, L"_QUIT"))
    {
      io->PrintMessage(tr("\nNothing recorded.\n"));
      return kVyKeyword;
    }
    else if (is(keyword, L"_ERASE"))
    {
      // The eraser works with the pen up, and only at its own prompt: hovering over a stroke
      // later must not cut it.
      tracker.penDown = false;
      // The copy has to be taken before erase mode is on, since it is what an abandoned erasure is
      // restored from.
      tracker.generatePLineCopy();
      tracker.eraseMode = true;
      OdGePoint3d eraseAt;
      const int erased = io->GetPoint(CVyString(QCoreApplication::translate("CVyCommandSketch_Erase", "Erase")),
                                      nullptr, nullptr, eraseAt, &tracker);
      tracker.eraseMode = false;
      if (erased == kVyNormal)
        tracker.snapshot.clear();
      else
      {
        // Without a confirming point the erasure is undone: the cut strokes go and clones of the
        // snapshot take their place, leaving the snapshot's own objects apart from those drawn on
        // later.
        tracker.strokes.clear();
        for (const OdSmartPtr<OdDbPolyline>& kept : tracker.snapshot)
          tracker.strokes.push_back(OdDbPolyline::cast(kept->clone().get()));
      }
      io->SetInputFlagsAndKeywords(0, keywords);
      // Matches the penDown cleared above, so the next point lowers the pen.
      penUp = true;
      result = io->GetPoint(io->FormatPrompt(tr("Specify position")), nullptr, nullptr, point, &tracker);
    }
    else if (is(keyword, L"_CONNECT"))
    {
      if (!penUp)
        io->PrintMessage(tr("\nConnect command meaningless when pen down.\n Connect aborted.\n"));
      else
      {
        io->PrintMessage(tr("\nMove to endpoint of line.\n"));
        // With nothing to connect to, a wait for an end would never end: the pen starts a new
        // stroke where the cursor is next seen instead.
        if (tracker.strokes.empty())
          tracker.startAtCursor = true;
        else
          tracker.connectPending = true;
      }
      // Set in both cases so that the call below leaves the pen down. After a refusal this starts
      // a new stroke, as no connection is pending.
      penUp = true;
      handlePenUpDown(io, result, penUp, point, tracker);
    }
    else if (is(keyword, L"_RECORD"))
    {
      Record(io, tracker, space.get(), database.get(), asPolylines);
      io->SetInputFlagsAndKeywords(0, keywords);
      // Sketching can go on after recording; the tracker is not passed here, so no stroke grows
      // while this prompt waits.
      result = io->GetPoint(io->FormatPrompt(tr("Sketch")), nullptr, nullptr, point);
    }
    else
    {
      // Enter, and eXit, record what was sketched and end.
      Record(io, tracker, space.get(), database.get(), asPolylines);
      return kVyNormal;
    }
  }
}
