/*
 * Creates wipeout entities from picked points or from an existing polyline, and switches the
 * display of their frames. Execute gathers what a run needs into a Run and hands it to the route
 * chosen by the first answer: a point starts pointLoop, Frames leads to framesRoute, and Polyline
 * or plain Enter leads to polylineRoute. Both drawing routes close the outline by repeating its
 * first point and pass it to NewWipeout, which adds nothing to the drawing when the boundary is
 * refused.
 */
#include "VyCommandWipeout.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb2dVertex.h"
#include "OdDbBlockTable.h"
#include "OdDbDictionary.h"
#include "OdDbPolyline.h"
#include "OdDbWipeout.h"
#include "VyCommandConvertPolylines.h"
#include "VyWipeoutTracker.h"

#include <QCoreApplication>

#include <memory>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandWipeout", text, comment));
}

// Qt takes these strings as the disambiguation part of the translation lookup, so an edited one no
// longer matches its catalogue entry.
const char* const kMainGroup = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kNextGroup = "[GROUP NEXTPT] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kYesNoGroup = "[GROUP YESNO] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kYesOrNo = "[YESORNO] Command Option: Upper- and Lowercase letters are relevant.";

// Ignoring case matters because the keywords are registered in mixed case: _OFf has to match _OFF.
bool is(const CVyString& keyword, const wchar_t* upper)
{
  return keyword.equalNoCase(CVyString(upper));
}

// Clears the list first, so framesRoute can call it again on each turn without piling up keywords.
void yesNo(CVyKeywordArray& keywords)
{
  keywords.Clear();
  keywords.push_back(CVyString(L"_Yes"), tr("Yes", kYesNoGroup));
  keywords.push_back(CVyString(L"_No"), tr("No", kYesNoGroup));
}

// What the routes share during one run. Execute fills it by position, so the order of the fields
// must match the initializer there.
struct Run
{
  CVyCommandContext* context;
  CVyUserIO* io;
  CVyDocument* document;
  CVyDatabasePtr database;
  OdDbBlockTableRecordPtr space;
  bool nonInteractive;
};

// Three points or more that span a plane.
bool spansArea(const OdGePoint3dArray& outline)
{
  // The probe never enters the drawing; it only lets setBoundary judge the points by the same test
  // that NewWipeout applies.
  OdDbWipeoutPtr probe = OdDbWipeout::createObject();
  return probe->setBoundary(outline) == eOk;
}

// Needs at least one point in the outline on entry, because the last point anchors each prompt and
// the first one closes the figure. Undo stops at one point for the same reason.
int pointLoop(const Run& run, OdGePoint3dArray& outline)
{
  CVyUserIO* io = run.io;
  const bool plinegen = run.database->getPLINEGEN();
  CVyKeywordArray keywords;
  for (;;)
  {
    keywords.Clear();
    if (outline.size() >= 3)
      keywords.push_back(CVyString(L"_Close"), tr("Close", kNextGroup));
    if (outline.size() >= 2)
      keywords.push_back(CVyString(L"_Undo"), tr("Undo", kNextGroup));
    // Built anew on each turn, so the preview follows the outline after an added or a removed
    // point.
    CVyWipeoutTracker tracker(nullptr, run.document, outline, plinegen);
    io->SetInputFlagsAndKeywords(0, keywords);
    io->SetEnterHint(tr("Enter to exit"));
    const CVyString prompt = io->FormatPrompt(tr("Specify next point"));
    OdGePoint3d last = outline.back(), point;
    const int result =
      io->GetPoint(prompt, nullptr, &last, point, &tracker, tr("2D point or option keyword required."));
    if (result == kVyNormal)
    {
      outline.push_back(point);
      continue;
    }
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyKeyword)
      continue;
    const CVyString keyword = io->GetInputKeyword();
    if (is(keyword, L"_UNDO") && outline.size() >= 2)
    {
      outline.pop_back();
      continue;
    }
    // An empty keyword is plain Enter and closes the outline like Close. An Undo typed with a
    // single point left also ends up here and only brings the prompt back.
    if (!is(keyword, L"_CLOSE") && !keyword.isEmpty())
      continue;
    // The closing point goes into a copy. If the outline is refused, the picked points stay open
    // and the user can go on adding to them.
    OdGePoint3dArray closed = outline;
    closed.push_back(outline.front());
    if (!spansArea(closed))
    {
      io->PrintMessage(tr("The outline needs at least three points that are not on one line."));
      continue;
    }
    // These same points have just passed setBoundary in spansArea.
    CVyCommandWipeout::NewWipeout(run.database, run.space, closed);
    return kVyNormal;
  }
}

int framesRoute(const Run& run)
{
  CVyUserIO* io = run.io;
  CVyKeywordArray keywords;
  bool show = true;
  for (;;)
  {
    yesNo(keywords);
    io->SetInputFlagsAndKeywords(0, keywords);
    // The prompt is put together while only Yes and No are installed; ON and OFf are added
    // afterwards, so they are accepted as answers without having been there when the text was
    // formed.
    const CVyString prompt = io->FormatYesNoPrompt(tr("Display frames?"), tr("Yes", kYesNoGroup));
    keywords.push_back(CVyString(L"_ON"), tr("ON", kYesOrNo));
    keywords.push_back(CVyString(L"_OFf"), tr("OFf", kYesOrNo));
    io->SetInputFlagsAndKeywords(0, keywords);
    CVyString answer;
    const int result = io->GetKeyword(prompt, CVyString(L"_Yes"), answer);
    if (result != kVyNormal)
      return result;
    if (is(answer, L"_YES") || is(answer, L"_ON") || is(answer, L"_NO") || is(answer, L"_OFF"))
    {
      show = is(answer, L"_YES") || is(answer, L"_ON");
      break;
    }
  }
  OdDbDictionaryPtr dictionary = run.database->getNamedObjectsDictionaryId().safeOpenObject();
  // The frame setting lives in one object of the named objects dictionary. A drawing without it
  // gets one here, and the dictionary, opened for reading, has to be upgraded before it can take
  // the entry.
  OdDbWipeoutVariablesPtr variables =
    OdDbWipeoutVariables::cast(dictionary->getAt(L"ACAD_WIPEOUT_VARS", OdDb::kForWrite).get());
  if (!variables)
  {
    variables = OdDbWipeoutVariables::createObject();
    dictionary->upgradeOpen();
    dictionary->setAt(L"ACAD_WIPEOUT_VARS", variables.get());
  }
  if (!variables)
    return kVyError;
  // The variables object and the database setting are changed together so that they agree. In a
  // non-interactive run the answer is not applied.
  if (!run.nonInteractive)
  {
    variables->setShowFrame(show, true);
    run.database->SetWipeoutFrame(show);
  }
  return kVyNormal;
}

// The outline of a closed polyline of straight segments, closed; false when it is none.
bool outlineOf(const OdDbEntity* entity, OdGePoint3dArray& outline)
{
  if (OdDbPolylinePtr lightweight = OdDbPolyline::cast(entity))
  {
    // Arc segments are refused because the outline keeps vertices only, and a bulge would be lost.
    if (!lightweight->isClosed() || !onlyLinesInPolyline(lightweight))
      return false;
    for (unsigned i = 0; i < lightweight->numVerts(); ++i)
    {
      OdGePoint3d p;
      lightweight->getPointAt(i, p);
      outline.push_back(p);
    }
  }
  else
  {
    // Relies on the caller having let only the two polyline classes through; for another entity
    // this cast would give a null pointer.
    OdSmartPtr<OdDb2dPolyline> polyline = OdDb2dPolyline::cast(entity);
    if (!polyline->isClosed() || !onlyLinesInPolyline(polyline))
      return false;
    // The world position of each vertex: a vertex keeps its position in the polyline's plane.
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
      if (OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::cast(it->entity().get()))
        outline.push_back(polyline->vertexPosition(*vertex));
  }
  // A four-sided polyline gives five points. One without vertices still returns true with an empty
  // outline, which polylineRoute checks for itself.
  if (!outline.empty())
    outline.push_back(outline.front());
  return true;
}

int polylineRoute(const Run& run)
{
  CVyUserIO* io = run.io;
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(run.context));
  OdGePoint3dArray outline;
  OdDbObjectId picked;
  for (;;)
  {
    io->SetInputFlags(0);
    const CVyString prompt = io->FormatPrompt(tr("Specify entity"));
    OdGePoint3d pick;
    const int result = io->GetEntity(prompt, set.get(), pick, 2, 121);
    // An error brings the prompt back, a cancel is passed on, and any other result without an
    // entity ends the command normally.
    if (result == kVyError)
      continue;
    if (result == kVyCancel)
      return kVyCancel;
    if (result != kVyNormal)
      return kVyNormal;
    outline.clear();
    picked = set->IsEmpty() ? OdDbObjectId() : set->FirstId();
    OdDbEntityPtr entity = OdDbEntity::cast(picked.openObject().get());
    // Emptied at once, so that FirstId on the next turn cannot return an earlier pick; picked
    // keeps the id for the erase at the end.
    set->Clear();
    if (!entity || (!entity->isKindOf(OdDbPolyline::desc()) && !entity->isKindOf(OdDb2dPolyline::desc())))
      continue;
    if (!outlineOf(entity, outline))
    {
      io->PrintMessage(tr("The polyline must be closed and made up of only line segments."));
      return kVyNormal;
    }
    break;
  }

  CVyKeywordArray keywords;
  yesNo(keywords);
  io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt = io->FormatYesNoPrompt(tr("Keep polyline?"), tr("No", kYesNoGroup));
  CVyString answer;
  // Leaving this question without an answer ends the command with no mask made and the polyline
  // kept.
  if (io->GetKeyword(prompt, CVyString(L"_No"), answer) != kVyNormal || outline.empty())
    return kVyNormal;
  // The polyline goes only once the mask stands in its place.
  if (CVyCommandWipeout::NewWipeout(run.database, run.space, outline) != kVyNormal)
  {
    io->PrintMessage(tr("The outline needs at least three points that are not on one line."));
    return kVyNormal;
  }
  // The read access taken in the loop ended with the loop's own pointer, so the polyline can now
  // be opened for writing.
  if (is(answer, L"_NO"))
    picked.safeOpenObject(OdDb::kForWrite)->erase(true);
  return kVyNormal;
}
} // namespace

OdString CVyCommandWipeout::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandWipeout", "MASK",
                                               "Command Name: Needs to be unique and all uppercase."));
}

// Expects the points already closed, first point repeated at the end. The boundary is set before
// the append, so a refused outline returns kVyError and the new object is simply dropped.
int CVyCommandWipeout::NewWipeout(OdSmartPtr<OdDbDatabase> database, OdSmartPtr<OdDbBlockTableRecord> space,
                                  OdGePoint3dArray& points)
{
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  wipeout->setDatabaseDefaults(database.get(), true);
  if (wipeout->setBoundary(points) != eOk)
    return kVyError;
  wipeout->setDisplayOpt(OdDbWipeout::kShow, true);
  wipeout->setDisplayOpt(OdDbWipeout::kShowUnAligned, true);
  wipeout->setDisplayOpt(OdDbWipeout::kClip, true);
  // The block may be open for reading only, and appending needs write access.
  space->upgradeOpen();
  space->appendOdDbEntity(wipeout.get());
  return kVyNormal;
}

int CVyCommandWipeout::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  const Run run{context, io, context->getDocument(), CVyDatabasePtr(GetActiveVyDatabase(context)),
                GetActiveBlockTableRecord(context), context->IsNonInteractive()};
  // Checked once here, so the routes use the database and the space without testing them again.
  if (!run.database || !run.space)
    return kVyError;

  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Frames"), tr("Frames", kMainGroup));
  keywords.push_back(CVyString(L"_Polyline"), tr("Polyline", kMainGroup));
  io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString polylineText = tr("Polyline", kMainGroup);
  const CVyString prompt = io->FormatStringPrompt(tr("Specify start point"), &polylineText);
  OdGePoint3d first;
  const int result = io->GetPoint(prompt, nullptr, nullptr, first, nullptr, CVyString());
  if (result == kVyNormal)
  {
    OdGePoint3dArray outline;
    outline.push_back(first);
    return pointLoop(run, outline);
  }
  if (result != kVyKeyword)
    return result;
  const CVyString keyword = io->GetInputKeyword();
  if (is(keyword, L"_FRAMES"))
    return framesRoute(run);
  // Plain Enter arrives as an empty keyword and takes the default shown in the prompt, Polyline.
  if (keyword.isEmpty() || is(keyword, L"_POLYLINE"))
    return polylineRoute(run);
  return kVyKeyword;
}
