/*
 * Runs the option loop of the polyline edit command: it offers the keywords that fit the object,
 * asks for one, carries it out and asks again until exit, Enter, cancel or a failed Join. DoPEdit
 * drives this through BuildOptions, Join and RunOption. In single mode m_type is read from the
 * object again on each round, because options can turn a lightweight polyline into a 2D one.
 * StartUndoRecord counts the steps that the Undo option can take back.
 */
#include "VyCommandPEdit.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbPolygonMesh.h"
#include "OdDbPolyline.h"
#include "OdGeMatrix3d.h"
#include "VyCommandUtils.h"

#include <QCoreApplication>

#include <cmath>
#include <memory>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandPEdit", text, comment));
}

// Qt looks a translation up by context, text and this comment together, so these strings must
// match the translation files to the letter. A changed one leaves its keywords untranslated.
const char* kGroup = "[GROUP DOPEDIT] Command Option: Upper- and Lowercase letters are relevant.";
const char* kMesh = "[GROUP DOPEDIT][MESH] Command Option: Upper- and Lowercase letters are relevant.";
const char* kNotMesh = "[GROUP DOPEDIT][NOTMESH] Command Option: Upper- and Lowercase letters are relevant.";
const char* kSpline = "[GROUP DOPEDIT][NOTMESH][SPLINE] Command Option: Upper- and Lowercase letters are relevant.";
const char* kSplineCurve =
    "[GROUP DOPEDIT][NOTMESH][SPLINECURVE] Command Option: Upper- and Lowercase letters are relevant.";

typedef CVyCommandPEdit::PolylineType PT;

// Any other class gives kNone, on which BuildOptions keeps the type it had before.
PT::Type typeOf(const OdDbObject* object)
{
  if (OdDbPolyline::cast(object))
    return PT::kPolyline;
  if (OdDb2dPolyline::cast(object))
    return PT::k2dPolyline;
  if (OdDb3dPolyline::cast(object))
    return PT::k3dPolyline;
  if (OdDbPolygonMesh::cast(object))
    return PT::kPolygonMesh;
  return PT::kNone;
}

// A null id gives a null pointer, so callers need to test only the result.
OdDbObjectPtr openId(OdDbObjectId id, OdDb::OpenMode mode = OdDb::kForRead)
{
  return id.isNull() ? OdDbObjectPtr() : id.openObject(mode);
}

// A missing context, document or recorder counts as not recording.
bool recording(CVyCommandContext* context)
{
  CVyDocument* document = context ? context->getDocument() : nullptr;
  CVyActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
  return recorder && recorder->IsRecording();
}

// Whether the set holds 3D polylines beside lightweight or 2D ones, which cannot be joined.
bool mixesSpatialAndFlat(const OdDbObjectIdArray& ids)
{
  // Meshes and other classes set neither flag, so they do not make a set mixed.
  bool spatial = false, flat = false;
  for (OdDbObjectId id : ids)
  {
    const PT::Type type = typeOf(openId(id).get());
    spatial = spatial || type == PT::k3dPolyline;
    flat = flat || type == PT::kPolyline || type == PT::k2dPolyline;
    if (spatial && flat)
      return true;
  }
  return false;
}

// The bulge of the closing segment that leaves the last vertex along the end tangent. Where
// the first vertex lies on the last one or straight behind the tangent no arc does: straight.
double closingBulge(OdDbObjectId id, int n)
{
  const OdGeVector3d normal = CVyPlineCommands::GetNormal(id);
  OdGeVector3d tangent = CVyPlineCommands::GetDirectionVector(id);
  // The tangent is brought from plane to world coordinates, so that it can be measured against the
  // chord.
  tangent.transformBy(OdGeMatrix3d::planeToWorld(normal));
  const OdGeVector3d chord = CVyPlineCommands::getPointAt(id, 0) - CVyPlineCommands::getPointAt(id, unsigned(n - 1));
  if (chord.isZeroLength() || tangent.isZeroLength())
    return 0.0;
  const double a = tangent.angleTo(chord, normal);
  if (std::fabs(a - M_PI) <= 1e-10)
    return 0.0;
  // A bulge is the tangent of a quarter of the arc's angle, and an arc turns through twice the
  // angle between its start tangent and its chord, hence half of a. At 90 degrees this gives tan
  // 45 = 1, a half circle; at 270 degrees it gives -1, a half circle to the other side. Near 180
  // degrees it would grow without limit, which the test above prevents.
  return std::tan(a / 2.0);
}
} // namespace

// The count is also the number of the current step: OnUndo reads it to see whether anything is
// left, and DoUndo looks up saved id lists by it. A record started elsewhere would put the count
// out of step with the database.
void CVyCommandPEdit::StartUndoRecord()
{
  if (OdDbDatabase* database = Database())
    database->startUndoRecord();
  ++m_undoRecords;
}

// Called before each prompt, since the last option may have opened, closed or converted the
// object. In multiple mode no object is read for its type, and m_type is whatever DoPEdit and the
// options left in it.
void CVyCommandPEdit::BuildOptions(CVyKeywordArray& keywords, const OdDbObjectIdArray& ids, OdDbObjectId first,
                                   PolylineType::Type& firstType)
{
  keywords.Clear();
  bool meshMClosed = false, meshNClosed = false;
  if (!m_bMultiple)
  {
    OdDbObjectPtr object = openId(first);
    const PT::Type detected = typeOf(object.get());
    if (detected != PT::kNone)
      m_type = detected;
    // Set on the first round and then kept. When Fit makes a lightweight polyline 2D, m_type
    // follows, but firstType still says kPolyline, which DoPEdit needs at the end.
    if (firstType == PT::kNone)
      firstType = m_type;
    // Offers only the one of the two that would change something. A polygon mesh is not a curve
    // and gets its M and N pairs further down.
    if (OdSmartPtr<OdDbCurve> curve = OdDbCurve::cast(object.get()))
    {
      if (curve->isClosed())
        keywords.push_back(L"_Open", tr("Open", kGroup));
      else
        keywords.push_back(L"_Close", tr("Close", kGroup));
    }
    if (OdSmartPtr<OdDbPolygonMesh> mesh = OdDbPolygonMesh::cast(object.get()))
    {
      meshMClosed = mesh->isMClosed();
      meshNClosed = mesh->isNClosed();
    }
  }
  else
  {
    // A set can hold open and closed objects together, so both are offered.
    keywords.push_back(L"_Open", tr("Open", kGroup));
    keywords.push_back(L"_Close", tr("Close", kGroup));
  }
  const PT::Type t = m_type;
  keywords.push_back(L"_Decurve", tr("Decurve", kGroup));
  if (t != PT::k3dPolyline)
  {
    keywords.push_back(L"_Fit", tr("Fit", kGroup));
    keywords.push_back(L"_Width", tr("Width", kGroup));
  }
  if (!m_bMultiple || !mixesSpatialAndFlat(ids))
    keywords.push_back(L"_Join", tr("Join", kGroup));
  if (!m_bMultiple)
    keywords.push_back(L"_Edit vertex", tr("Edit vertex", kGroup));
  if (t == PT::kPolygonMesh && !m_bMultiple)
  {
    keywords.push_back(L"_Smooth surface", tr("Smooth surface", kMesh));
    keywords.push_back(L"_DEsmooth", tr("DEsmooth", kMesh));
    if (meshMClosed)
      keywords.push_back(L"_MOpen", tr("MOpen", kMesh));
    else
      keywords.push_back(L"_MClose", tr("MClose", kMesh));
    if (meshNClosed)
      keywords.push_back(L"_NOpen", tr("NOpen", kMesh));
    else
      keywords.push_back(L"_NClose", tr("NClose", kMesh));
  }
  // The type kNone passes this test too, so multiple mode offers the option before any type is
  // known.
  if (t != PT::kPolygonMesh)
    keywords.push_back(L"_Reverse", tr("Reverse", kNotMesh));
  if (t == PT::k3dPolyline)
    keywords.push_back(L"_Spline curve", tr("Spline curve", kSplineCurve));
  if (t != PT::kPolygonMesh && t != PT::k3dPolyline)
  {
    keywords.push_back(L"_Spline", tr("Spline", kSpline));
    keywords.push_back(L"_Taper", tr("Taper", kNotMesh));
  }
  if (t == PT::kPolyline || t == PT::k2dPolyline)
    keywords.push_back(L"_Linegen", tr("Linegen", kNotMesh));
  keywords.push_back(L"_Undo", tr("Undo", kGroup));
  keywords.push_back(L"_eXit", tr("eXit", kGroup));
  keywords.sortit(L"_eXit");
}

// Join and Undo may change ids, while first stays the object the command began with. If that one
// cannot be opened the command fails at once. Cancel and exit leave the loop by break, not by
// return, so that the conversion after it still runs.
int CVyCommandPEdit::DoPEdit(CVyCommandContext* context, OdDbObjectIdArray& ids, OdGeVector3d& normal,
                             ConvertedObjects& converted)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  m_actionData.clear();
  const bool record = recording(context);
  m_type = PT::kNone;
  const OdDbObjectId first = ids.empty() ? OdDbObjectId() : ids.front();
  if (!openId(first))
    return kVyError;
  PT::Type firstType = PT::kNone;
  bool curveFitted = false;

  int result = kVyNormal;
  CVyKeywordArray keywords;
  for (;;)
  {
    BuildOptions(keywords, ids, first, firstType);
    io->beginInputWithKeywords(0, keywords);
    CVyString answer;
    const int input = io->GetKeyword(io->FormatOptionsPrompt(CVyString(), CVyString()), CVyString(), answer);
    if (input == kVyCancel)
    {
      result = kVyCancel;
      break;
    }
    const CVyString keyword = io->GetInputKeyword();
    // Enter ends the command with the result still at kVyNormal.
    if (input == kVyNone || keyword.isEmpty())
      break;
    if (keyword.equalNoCase(L"_EXIT"))
    {
      result = input;
      break;
    }
    if (keyword.equalNoCase(L"_JOIN"))
    {
      // On false, Join has put its error into result. On true the options come up again, without a
      // call to RecordStep.
      if (!Join(context, ids, normal, converted, result))
        break;
      continue;
    }
    // An unknown keyword is asked for again. What the option method returned is not passed on, so
    // cancelling the width prompt leads back to the options and does not end the command.
    if (!RunOption(keyword, context, ids))
      continue;
    const bool fit = keyword.equalNoCase(L"_FIT"), spline = keyword.equalNoCase(L"_SPLINE");
    if (fit || spline)
      curveFitted = true;
    if (fit || spline || keyword.equalNoCase(L"_DECURVE"))
      RecordStep(keyword, ids, record);
  }
  // A lightweight polyline that an option edited through its 2D form is lightweight again,
  // unless it was given a fitted curve, which only the 2D form keeps; also when a Join that
  // could not be made ended the command.
  if (!m_bMultiple && !curveFitted && firstType == PT::kPolyline)
    ConvertToNew(first, nullptr);
  return result;
}

bool CVyCommandPEdit::Join(CVyCommandContext* context, OdDbObjectIdArray& ids, OdGeVector3d& normal,
                           ConvertedObjects& converted, int& result)
{
  OdSmartPtr<OdDbCurve> curve = OdDbCurve::cast(ids.empty() ? nullptr : openId(ids.front()).get());
  if (!curve)
  {
    result = kVyError;
    return false;
  }
  // A closed polyline has no free end. A selection is still asked for, but it is dropped with the
  // set and the options return. No undo step is begun, as nothing changes.
  if (!m_bMultiple && curve->isClosed())
  {
    curve.release();
    CVyUserIO* io = GetVyUserIO(context);
    io->PrintMessage(tr("Can't join to a closed PolyLine"));
    std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
    io->beginInput(0);
    io->GetSelection(CVyString(), set.get());
    return true;
  }
  // OnJoin works by id, so the curve must no longer be held open.
  curve.release();
  StartUndoRecord();
  OdGeVector3d unused;
  OnJoin(context, ids, unused, normal, m_bMultiple, m_type, converted);
  return true;
}

bool CVyCommandPEdit::RunOption(const CVyString& keyword, CVyCommandContext* context, OdDbObjectIdArray& ids)
{
  // Compares without regard to case, and a two-word option is tested by its first word:
  // BuildOptions offers _Edit vertex, and _EDIT is what is looked for here.
  const auto is = [&](const wchar_t* name) { return keyword.equalNoCase(name); };
  if (is(L"_OPEN"))
    OnOpen(ids);
  else if (is(L"_CLOSE"))
    OnClose(ids);
  else if (is(L"_WIDTH"))
    OnWidth(context, ids);
  else if (is(L"_EDIT"))
    OnEdit(context, ids.empty() ? OdDbObjectId() : ids.front());
  else if (is(L"_FIT"))
    OnFit(ids);
  else if (is(L"_SPLINE"))
    OnSpline(ids);
  else if (is(L"_REVERSE"))
    OnReverse(context, ids);
  else if (is(L"_TAPER"))
    OnTaper(context, ids);
  else if (is(L"_DECURVE"))
    OnDecurve(ids);
  else if (is(L"_LTYPE") || is(L"_LINEGEN"))
    OnLtype(context, ids);
  else if (is(L"_SMOOTH"))
    OnSmooth(context, ids);
  else if (is(L"_DESMOOTH"))
    OnDesmooth(ids);
  else if (is(L"_MOPEN"))
    OnMopen(ids);
  else if (is(L"_MCLOSE"))
    OnMclose(ids);
  else if (is(L"_NOPEN"))
    OnNopen(ids);
  else if (is(L"_NCLOSE"))
    OnNclose(ids);
  else if (is(L"_UNDO"))
    OnUndo(context, ids);
  else
    return false;
  return true;
}

void CVyCommandPEdit::RecordStep(const CVyString& keyword, const OdDbObjectIdArray& ids, bool record)
{
  if (!record || ids.empty())
    return;
  // Cleared so that the action holds this step alone: the keyword in capitals first, then the
  // entries for the ids.
  m_actionData.clear();
  m_actionData.emplace_back(CVyString(keyword.toQString().toUpper()));
  VyCommandUtils::AppendHandlesAndClasses(ids, m_actionData);
  CVyDocument* document = m_pContext ? m_pContext->getDocument() : nullptr;
  if (CVyActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr)
    recorder->addAction(kActionKind, m_actionData);
}

int CVyCommandPEdit::OnOpen(OdDbObjectIdArray& ids)
{
  StartUndoRecord();
  for (OdDbObjectId id : ids)
  {
    OdDbObjectPtr object = openId(id, OdDb::kForWrite);
    if (!object)
      continue;
    // Each class has its own call for this. A polygon mesh matches none of them and is opened
    // through MOpen and NOpen.
    if (OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object.get()))
      polyline->setClosed(false);
    else if (OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get()))
      old->makeOpen();
    else if (OdSmartPtr<OdDb3dPolyline> poly3d = OdDb3dPolyline::cast(object.get()))
      poly3d->makeOpen();
    if (OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(object.get()))
      entity->moveGripPointsAt(OdIntArray{0}, OdGeVector3d());
    if (!m_bMultiple)
      break;
  }
  return kVyNormal;
}

// An object that is already closed is left alone, its last bulge included.
int CVyCommandPEdit::OnClose(OdDbObjectIdArray& ids)
{
  StartUndoRecord();
  for (OdDbObjectId id : ids)
  {
    OdDbObjectPtr object = openId(id, OdDb::kForWrite);
    OdSmartPtr<OdDbCurve> curve = OdDbCurve::cast(object.get());
    if (!curve)
      continue;
    if (!curve->isClosed())
    {
      const bool twoD = OdDbPolyline::cast(object.get()) || OdDb2dPolyline::cast(object.get());
      if (OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object.get()))
        polyline->setClosed(true);
      else if (OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get()))
        old->makeClosed();
      else if (OdSmartPtr<OdDb3dPolyline> poly3d = OdDb3dPolyline::cast(object.get()))
        poly3d->makeClosed();
      // The helpers below take the id, so both pointers to the open object are let go first.
      curve.release();
      object.release();
      const int n = twoD ? numVerts(id) : 0;
      // A bulge belongs to the vertex where its segment starts. With 4 vertices the last drawn
      // segment starts at vertex 2 and the closing one at vertex 3. A 3D polyline has no bulges,
      // and its count of 0 skips both steps.
      const double lastBulge = n >= 2 ? getBulgeAt(id, unsigned(n - 2)) : 0.0;
      // A closing segment after an arc goes on tangent to it.
      if (n >= 2 && !(lastBulge == 0.0))
        setBulgeAt(id, unsigned(n - 1), closingBulge(id, n));
    }
    if (!m_bMultiple)
      break;
  }
  return kVyNormal;
}
