/*
 * Turns the user's selection into a list of polylines and meshes and starts the option loop on it.
 * Execute clears the state of the last run, opens the undo block and repeats SelectionPass until
 * one pass ends the command. A pass picks objects, filters the ids, asks through ShouldConvert
 * whether lines and arcs are to be converted, and gives what is left to DoPEdit. The static
 * filters change the id array in place and keep its order.
 */
#include "VyCommandPEdit.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbArc.h"
#include "OdDbLine.h"
#include "OdDbPolygonMesh.h"
#include "OdDbPolyline.h"
#include "VyCommandUtils.h"
#include "VyPEditSettings.h"

#include <QCoreApplication>

#include <memory>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandPEdit", text, comment));
}

// These texts are passed to Qt as part of the translation key, so editing one can lose its
// existing translations.
const char* kOptionComment = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";
const char* kYesNoComment = "[YESORNO] Command Option: Upper- and Lowercase letters are relevant.";

bool isPolylineOrMesh(const OdDbObject* object)
{
  return OdDbPolyline::cast(object) || OdDb2dPolyline::cast(object) || OdDb3dPolyline::cast(object) ||
         OdDbPolygonMesh::cast(object);
}

bool isLineOrArc(const OdDbObject* object)
{
  return OdDbLine::cast(object) || OdDbArc::cast(object);
}

// Keeps the ids whose objects pass, in their order; ids that do not open leave.
template <class Keep>
void keepIf(OdDbObjectIdArray& ids, Keep keep)
{
  OdDbObjectIdArray kept;
  for (OdDbObjectId id : ids)
  {
    OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject();
    if (object && keep(object.get()))
      kept.push_back(id);
  }
  ids.swap(kept);
}
} // namespace

CVyCommandPEdit::CVyCommandPEdit() : CVyPlineCommands(kBoundaryKeywords)
{
  AddFlags(2);
}

OdString CVyCommandPEdit::localName() const
{
  return tr("EDITPOLYLINE", "Command Name: Needs to be unique and all uppercase.");
}

OdDbDatabase* CVyCommandPEdit::Database() const
{
  // m_pContext is set by Execute; before the first run the result is null.
  CVyDocument* document = m_pContext ? m_pContext->getDocument() : nullptr;
  return document ? document->GetDatabase() : nullptr;
}

PEditSettings* CVyCommandPEdit::GetSettingsCache(CVyDatabase* database)
{
  CVyHistoryStack* record = database->GetCommandRecord(CVyPEditCommandHistory::kName);
  if (!record)
  {
    // The drawing takes ownership of the new record, so it is fetched again rather than kept. The
    // returned settings belong to that record, and callers must not delete them; database must not
    // be null.
    database->SetCommandRecord(CVyPEditCommandHistory::kName, std::make_unique<CVyPEditCommandHistory>());
    record = database->GetCommandRecord(CVyPEditCommandHistory::kName);
  }
  return static_cast<PEditSettings*>(record->Top());
}

int CVyCommandPEdit::Execute(CVyCommandContext* context)
{
  int result = kVyNormal;
  m_pContext = context;
  // These members outlive a run, so the undo count and the join lists of an earlier one are
  // dropped first.
  m_undoRecords = 0;
  m_joinedIdArrays.clear();

  CVyDocument* document = context ? context->getDocument() : nullptr;
  CVyDatabase* database = document ? document->GetDatabase() : nullptr;
  CVyUserIO* io = GetVyUserIO(context);
  if (!io || !database)
    return kVyError;
  OdGePoint3d origin;
  OdGeVector3d xAxis, yAxis;
  database->GetUcs(origin, xAxis, yAxis);
  // The Z axis of the UCS: axes (1, 0, 0) and (0, 1, 0) give (0, 0, 1).
  const OdGeVector3d normal = xAxis.crossProduct(yAxis);

  // The run's steps stay apart inside it, for the Undo option, and form one step outside.
  VyCommandUtils::UndoBlock block(database);
  OdDbObjectIdArray ids;
  ConvertedObjects converted;
  // The condition does all the work. A pass that returns false leaves result alone; converted
  // lives outside the loop and so keeps its records from pass to pass, while ids is filled anew.
  while (!SelectionPass(context, io, ids, converted, normal, result))
  {
  }
  return result;
}

bool CVyCommandPEdit::SelectionPass(CVyCommandContext* context, CVyUserIO* io, OdDbObjectIdArray& ids,
                                    ConvertedObjects& converted, const OdGeVector3d& normal, int& result)
{
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  // Reset in each pass, so that a Multiple given in a failed pass does not change the id limit and
  // the question of the next one.
  m_bMultiple = false;
  CVyKeywordArray keywords;
  keywords.push_back(L"_Multiple", tr("Multiple", kOptionComment));
  // These classes match what RemoveNonConvertable lets through; a new type has to be added in both
  // places.
  for (OdRxClass* cls : {OdDbLine::desc(), OdDbArc::desc(), OdDbPolyline::desc(), OdDb2dPolyline::desc(),
                         OdDb3dPolyline::desc(), OdDbPolygonMesh::desc()})
    set->AddClassFilter(cls);

  io->beginInputWithKeywords(0, keywords);
  OdGePoint3d pick;
  const int picked = io->GetEntity(io->FormatPrompt(tr("Specify polyline")), set.get(), pick, 2, 0x79);
  if (picked == kVyKeyword)
  {
    const CVyString keyword = io->GetInputKeyword();
    if (keyword.isEmpty())
      return false;
    if (keyword.equalNoCase(L"_MULTIPLE"))
    {
      m_bMultiple = true;
      io->beginInput(0);
      const int selected = io->GetSelection(CVyString(), set.get());
      // Error and cancel end the command. Other results go on with what the set holds, and an
      // empty set is reported further down.
      if (selected == kVyError || selected == kVyCancel)
      {
        result = selected;
        return true;
      }
    }
  }
  else if (picked == kVyCancel)
  {
    result = kVyCancel;
    return true;
  }
  else if (picked == kVyError && (io->LastInputWasPick() || !io->GetLastInputText().isEmpty()))
  {
    // Enter picks nothing, and goes on as an empty pick does; anything else is a failed pick.
    io->PrintMessage(tr("Invalid selection, please select a PolyLine entity."));
    return false;
  }

  ids.assign(set->Ids().begin(), set->Ids().end());
  // Without Multiple a single object is edited; two or more ids lead back to the prompt without a
  // message.
  if (ids.size() >= 2 && !m_bMultiple)
    return false;
  RemoveNonConvertable(ids);
  if (ids.empty())
  {
    io->PrintMessage(tr("No valid entities selected."));
    return false;
  }
  if (HasNotPolyline(ids))
  {
    int code = kVyNormal;
    const bool convert = ShouldConvert(context, code);
    // Cancel at the question returns to the selection, while an error ends the command. The
    // separate code keeps a cancel out of result.
    if (code == kVyCancel)
      return false;
    if (code != kVyNormal)
    {
      result = code;
      return true;
    }
    OdGeVector3d unused1, unused2;
    // On yes, the new polylines replace the lines and arcs in ids. On no, those are dropped: one
    // polyline and two lines leave the polyline, a lone line leaves nothing and the next pass
    // begins.
    if (convert)
      ConvertToPolylines(context, ids, unused1, unused2, converted, true);
    else
      RemoveNotPolylines(ids);
  }
  if (ids.empty())
    return false;
  // DoPEdit takes a reference it may change, so it gets a copy of the caller's normal.
  OdGeVector3d planeNormal = normal;
  result = DoPEdit(context, ids, planeNormal, converted);
  return true;
}

void CVyCommandPEdit::RemoveNonConvertable(OdDbObjectIdArray& ids)
{
  keepIf(ids, [](const OdDbObject* o) { return isPolylineOrMesh(o) || isLineOrArc(o); });
}

bool CVyCommandPEdit::HasNotPolyline(const OdDbObjectIdArray& ids)
{
  for (OdDbObjectId id : ids)
  {
    OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject();
    if (object && !isPolylineOrMesh(object.get()))
      return true;
  }
  return false;
}

void CVyCommandPEdit::RemoveNotPolylines(OdDbObjectIdArray& ids)
{
  keepIf(ids, isPolylineOrMesh);
}

// The return value is the answer and result the state of the input: false with kVyNormal means No,
// false with another code means that the question was not answered. A PEDITCONVERT other than 0
// means yes without asking.
bool CVyCommandPEdit::ShouldConvert(CVyCommandContext* context, int& result)
{
  result = kVyNormal;
  CVySystemServices* services = GetVySystemServices();
  CVyApplicationServices* application = services ? services->GetApplicationServices() : nullptr;
  if (application && application->GetInt(L"PEDITCONVERT") != 0)
    return true;
  CVyKeywordArray keywords;
  keywords.push_back(L"_Yes", tr("Yes", kYesNoComment));
  keywords.push_back(L"_No", tr("No", kYesNoComment));
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
  {
    result = kVyError;
    return false;
  }
  CVyString question;
  if (!m_bMultiple)
  {
    io->PrintMessage(tr("Entity selected is not a PolyLine."));
    question = tr("Do you want to turn it into one?");
  }
  else
    question = tr("Convert Lines and Arcs to polylines?");
  io->beginInputWithKeywords(0, keywords);
  CVyString answer;
  result = io->GetKeyword(io->FormatYesNoPrompt(question, keywords.At(0).local), L"_Yes", answer);
  // The global keyword is compared, not its translation, and case is ignored, so "_Yes" matches.
  return result == kVyNormal && io->GetInputKeyword().equalNoCase(L"_YES");
}
