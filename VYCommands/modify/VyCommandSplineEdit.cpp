/*
 * Edits one spline through a keyword loop. Execute repeats its prompt until one spline or 2D
 * polyline is picked, has a polyline converted, and DoSplineEdit then sends each keyword to its
 * handler until exit or cancel. The spline travels as an object id and is opened afresh by the
 * steps that need it, so no handler relies on a pointer from an earlier round. Close, Polyline and
 * Reverse open an undo record before their change, and m_undoCount counts such records so that
 * Undo stops at the start of the command.
 */
#include "VyCommandSplineEdit.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDbBlockTable.h"
#include "OdError.h"
#include "VyResultCodes.h"
#include "VySplineEditTrackers.h"

#include <QCoreApplication>

#include <memory>

// Shared by all instances, so it outlasts a single run. OnPolyline offers it as the default and
// replaces it only after an accepted answer.
int CVyCommandSplineEdit::s_CurPrecision = 10;

namespace
{
const char* const kOption = "Command Option: Upper- and Lowercase letters are relevant.";

CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandSplineEdit", text, comment));
}

// Gives null when the object is not a spline, so callers test the pointer before use.
OdDbSplinePtr openSpline(OdDbObjectId id, OdDb::OpenMode mode = OdDb::kForRead)
{
  return OdDbSpline::cast(id.openObject(mode));
}

// The undo block of a run ends however the run ends.
class UndoBlock
{
public:
  explicit UndoBlock(OdDbDatabase* database) : m_database(database)
  {
    if (m_database)
      m_database->blockUndoRecording(true);
  }
  ~UndoBlock()
  {
    if (!m_database)
      return;
    // The closing record is started while the block still holds; the block is lifted last.
    m_database->startUndoRecord();
    m_database->blockUndoRecording(false);
  }

private:
  // A counted pointer, so the database stays alive until the destructor has used it.
  OdDbDatabasePtr m_database;
};

CVyKeywordArray mainOptions(bool closed)
{
  CVyKeywordArray keywords;
  keywords.push_back(L"_Edit", tr("Edit vertex", kOption));
  keywords.push_back(L"_Fit", tr("Fit", kOption));
  keywords.push_back(L"_Join", tr("Join", kOption));
  keywords.push_back(L"_Polyline", tr("Polyline", kOption));
  keywords.push_back(L"_Reverse", tr("Reverse", kOption));
  keywords.push_back(L"_Undo", tr("Undo ", kOption));
  keywords.push_back(L"_eXit", tr("eXit ", kOption));
  // A closed spline gets no Close entry. The list therefore depends on the current state and is
  // built again in every round.
  if (!closed)
    keywords.push_back(L"_Close", tr("Close", "[GROUP DOPEDIT] Command Option: Upper- and Lowercase letters are relevant."));
  keywords.sortit(L"_eXit");
  return keywords;
}
} // namespace

CVyCommandSplineEdit::CVyCommandSplineEdit()
{
  AddFlags(2);
}

OdString CVyCommandSplineEdit::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandSplineEdit", "EDITSPLINE",
                                               "Command Name: Needs to be unique and all uppercase."));
}

// Null until Execute has stored a context, and null without a document; callers have to test it.
OdDbDatabase* CVyCommandSplineEdit::Database() const
{
  CVyDocument* document = m_context ? m_context->getDocument() : nullptr;
  return document ? document->GetDatabase() : nullptr;
}

int CVyCommandSplineEdit::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  // Stored before the UndoBlock is built, because Database() reads it. The count starts at zero so
  // that Undo cannot reach steps of an earlier run.
  m_context = context;
  m_undoCount = 0;
  UndoBlock block(Database());
  // An error, an empty answer, an unusable pick or several entities at once lead back to the
  // prompt. Among the answers only cancel ends the command here.
  for (;;)
  {
    std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
    set->AddClassFilter(OdDb2dPolyline::desc());
    set->AddClassFilter(OdDbSpline::desc());
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray());
    OdGePoint3d pick;
    const int result = io->GetEntity(io->FormatPrompt(tr("Specify spline")), set.get(), pick, 2, 0x79);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyError)
    {
      io->PrintMessage(tr("Invalid selection, please select a Spline."));
      continue;
    }
    if (result == kVyKeyword && io->GetInputKeyword().isEmpty())
      continue;
    OdDbObjectIdArray ids = set->Ids();
    if (ids.empty())
    {
      io->PrintMessage(tr("No valid entities selected."));
      continue;
    }
    if (ids.size() > 1)
      continue;
    int count = 0;
    // A false return alone is no refusal: the pick is turned down only if the count is zero as
    // well.
    if (!convertPolylineToSpline(GetActiveBlockTableRecord(context).get(), ids, count) && count == 0)
    {
      io->PrintMessage(tr("No valid entities selected."));
      continue;
    }
    if (!ids.empty())
      return DoSplineEdit(context, ids);
  }
}

int CVyCommandSplineEdit::DoSplineEdit(CVyCommandContext* context, OdDbObjectIdArray& ids)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io || ids.empty() || !openSpline(ids.front()))
    return kVyError;
  const OdDbObjectId spline = ids.front();
  for (;;)
  {
    // Opened again in each round because Close and Undo can change whether it is closed. If it can
    // no longer be opened as a spline, the command ends with an error.
    OdDbSplinePtr current = openSpline(spline);
    if (!current)
      return kVyError;
    const CVyKeywordArray keywords = mainOptions(current->isClosed());
    // No read access is held during the prompt or while a handler opens the spline for writing.
    current.release();
    io->SetInputFlagsAndKeywords(0, keywords);
    CVyString keyword;
    const CVyString prompt(io->FormatPrompt(CVyString()).toQString().trimmed() + ' ');
    const int result = io->GetKeyword(prompt, CVyString(), keyword);
    if (result == kVyCancel)
      return kVyCancel;
    if (result == kVyNone || keyword.isEmpty() || keyword.equalNoCase(L"_EXIT"))
      return kVyNormal;
    // Only a cancel from a handler ends the command; an error from one leads back to the prompt.
    // Polyline returns directly instead, since it may have erased the spline that the next round
    // would need.
    int handled = kVyNormal;
    if (keyword.equalNoCase(L"_CLOSE"))
      OnClose(spline);
    else if (keyword.equalNoCase(L"_OPEN"))
      OnOpen(spline);
    else if (keyword.equalNoCase(L"_EDIT"))
      handled = OnEdit(context, spline);
    else if (keyword.equalNoCase(L"_FIT"))
      handled = OnFit(context, spline);
    else if (keyword.equalNoCase(L"_JOIN"))
      handled = OnJoin(context, spline, ids);
    else if (keyword.equalNoCase(L"_POLYLINE"))
      return OnPolyline(context, spline);
    else if (keyword.equalNoCase(L"_REVERSE"))
      handled = OnReverse(spline);
    else if (keyword.equalNoCase(L"_UNDO"))
      OnUndo(context, spline);
    if (handled == kVyCancel)
      return kVyCancel;
  }
}

// To be called before the change it covers, so that the change falls into the new record. Each
// call adds one step that OnUndo may take back.
void CVyCommandSplineEdit::StartUndoRecord()
{
  if (OdDbDatabase* database = Database())
    database->startUndoRecord();
  ++m_undoCount;
}

// Takes back one step without testing the count, so the caller must know that there is one, as
// OnUndo does.
void CVyCommandSplineEdit::DoUndo(OdDbObjectId)
{
  OdDbDatabasePtr database(Database());
  if (database)
    database->undo();
  --m_undoCount;
}

int CVyCommandSplineEdit::OnUndo(CVyCommandContext* context, OdDbObjectId spline)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  // Read before DoUndo lowers the count. With 2 steps one is undone silently; with 1 it is undone
  // and the message follows; with 0 there is only the message.
  const int steps = m_undoCount;
  if (steps > 0)
    DoUndo(spline);
  if (steps < 2)
    io->PrintMessage(tr("Command has been completely undone."));
  return kVyNormal;
}

int CVyCommandSplineEdit::OnClose(OdDbObjectId id)
{
  StartUndoRecord();
  OdDbSplinePtr spline = openSpline(id, OdDb::kForWrite);
  if (!spline)
    return 1;
  // A spline defined by control points is closed by writing its own data back with the closed flag
  // set, leaving degree, points, knots and weights as read. One defined by fit points goes through
  // the helper instead.
  if (spline->type() == OdDbSpline::kControlPoints)
  {
    int degree;
    bool rational, closed, periodic;
    OdGePoint3dArray points;
    OdGeDoubleArray knots, weights;
    double pointTolerance, knotTolerance;
    spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTolerance, knotTolerance);
    spline->setNurbsData(degree, rational, true, periodic, points, knots, weights, pointTolerance, knotTolerance);
  }
  else
  {
    oddbSplineMakeClosed(spline.get());
  }
  return 1;
}

// Open changes nothing, so it takes no undo step: an empty step would make the next Undo
// seem to do nothing.
int CVyCommandSplineEdit::OnOpen(OdDbObjectId id)
{
  openSpline(id, OdDb::kForWrite);
  return kVyNormal;
}

int CVyCommandSplineEdit::OnPolyline(CVyCommandContext* context, OdDbObjectId id)
{
  CVyUserIO* io = GetVyUserIO(context);
  StartUndoRecord();
  io->SetInputFlags(0);
  const int previous = s_CurPrecision;
  int precision = previous;
  const int result =
    io->GetInteger(io->FormatIntegerPrompt(tr("Specify precision for spline"), &previous), &previous, precision, 0, 99);
  if (result != kVyNormal)
    return result;
  // Stored only after a normal answer, so a cancelled prompt keeps the old default.
  s_CurPrecision = precision;
  OdDbEntityPtr spline = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
  if (!spline)
    return kVyNormal;
  // DELOBJ 0 keeps the spline beside the new polyline; any other value has it erased.
  const bool erase = spline->database()->appServices()->getDELOBJ();
  OdRxObjectPtrArray made;
  // On failure the function leaves before anything is added or erased, so the drawing keeps its
  // spline.
  if (ExplodeSpline(spline.get(), made, true, s_CurPrecision) != 0)
    return kVyNormal;
  // The new entities go into the block that owns the spline, which need not be the active one.
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(spline->ownerId().openObject(OdDb::kForWrite));
  if (!owner)
    return kVyNormal;
  for (const OdRxObjectPtr& object : made)
    if (OdDbEntityPtr entity = OdDbEntity::cast(object))
      owner->appendOdDbEntity(entity.get());
  // Erased last, when the replacement is already in the block; each earlier exit leaves the spline
  // in place.
  if (erase)
    spline->erase(true);
  return kVyNormal;
}

int CVyCommandSplineEdit::OnReverse(OdDbObjectId id)
{
  StartUndoRecord();
  OdDbSplinePtr spline = openSpline(id, OdDb::kForWrite);
  return spline ? spline->reverseCurve() : eInvalidInput;
}

// Reads the spline only. For an id that is not a spline it returns false without calling the
// helper.
bool CVyCommandSplineEdit::convertSplineToPolyline(OdDbObjectId id, OdSmartPtr<OdDb3dPolyline>& polygon)
{
  OdDbSplinePtr spline = openSpline(id);
  CVySplineHelper helper;
  return spline && helper.convertSplineToPolyline(spline, polygon);
}
