/*
 * Carries out the options of the polyline edit command, from width and curve fitting to mesh
 * changes and undo. Each option that changes something starts an undo step, opens the objects in
 * turn by id and acts according to their class. The mesh options all pass through OnMesh. Where an
 * option changes the class of an object, the id goes on being used for the new form. OnUndo takes
 * back one step and can bring back the id list that belongs to it.
 */
#include "VyCommandPEdit.h"

#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbPolygonMesh.h"
#include "OdDbPolyline.h"
#include "VyPolylineType.h"

#include <QCoreApplication>

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandPEdit", text, comment));
}

// Part of the key by which Qt finds the translation, so it must stay as the translation files have
// it.
const char* kYesNoComment = "[YESORNO] Command Option: Upper- and Lowercase letters are relevant.";

OdDbObjectPtr openId(OdDbObjectId id, OdDb::OpenMode mode = OdDb::kForRead)
{
  return id.isNull() ? OdDbObjectPtr() : id.openObject(mode);
}

// The vertices of a 2D polyline, erased ones left out.
int vertexCount(const OdDb2dPolyline* polyline)
{
  int n = 0;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
    ++n;
  return n;
}

// Passed to OnMesh as a plain int. The switch there handles kNClose in its default branch, so a
// new value needs a case of its own.
enum MeshOption
{
  kSmooth,
  kDesmooth,
  kMOpen,
  kMClose,
  kNOpen,
  kNClose
};
} // namespace

int CVyCommandPEdit::OnWidth(CVyCommandContext* context, OdDbObjectIdArray& ids)
{
  StartUndoRecord();
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  io->beginInputWithKeywords(4, CVyKeywordArray());
  double width = 0.0;
  const int result = io->GetDistance(io->FormatPrompt(tr("Specify new width")), nullptr, nullptr, width);
  if (result == kVyError || result == kVyCancel)
    return result;
  // No keywords are offered at this prompt, so one with text in it is an error, and an empty one
  // means there is nothing to do.
  if (result == kVyKeyword)
    return io->GetInputKeyword().isEmpty() ? kVyNormal : kVyError;
  // Only a width given is applied: Enter leaves the widths as they are.
  if (result != kVyNormal)
    return result;
  for (OdDbObjectId id : ids)
  {
    SetWidth(id, width);
    if (!m_bMultiple)
      break;
  }
  return result;
}

// A fit needs at least 3 vertices. A polyline with 2, or one that cannot be converted, brings up
// the message and ends the loop: polylines fitted before it keep their curves and the remaining
// ones are not tried. Objects that are neither lightweight nor 2D are passed over.
int CVyCommandPEdit::OnFit(OdDbObjectIdArray& ids)
{
  StartUndoRecord();
  for (OdDbObjectId id : ids)
  {
    OdDbObjectPtr object = openId(id, OdDb::kForWrite);
    if (!object)
      continue;
    bool failed = false;
    OdSmartPtr<OdDb2dPolyline> old;
    if (OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object.get()))
    {
      // The count first: a polyline too short to fit stays as it is.
      failed = polyline->numVerts() < 3;
      // ConvertTo2D works by id, so both pointers to the lightweight polyline are released before
      // it.
      polyline.release();
      object.release();
      if (!failed)
      {
        old = ConvertTo2D(id);
        failed = !old;
      }
    }
    else if ((old = OdDb2dPolyline::cast(object.get())))
      failed = vertexCount(old.get()) < 3;
    else
      continue;
    if (failed)
    {
      if (CVyUserIO* io = GetVyUserIO(m_pContext))
        io->PrintMessage(tr("Unable to fit a curve to the selected polyline."));
      break;
    }
    old->curveFit();
    old->setPolyType(OdDb2dPolyline::k2dFitCurvePoly);
  }
  return kVyNormal;
}

int CVyCommandPEdit::OnSpline(OdDbObjectIdArray& ids)
{
  StartUndoRecord();
  for (OdDbObjectId id : ids)
  {
    OdDbObjectPtr object = openId(id, OdDb::kForWrite);
    if (!object)
      continue;
    const bool lightweight = OdDbPolyline::cast(object.get()) != nullptr;
    if (lightweight || OdDb2dPolyline::cast(object.get()))
    {
      object.release();
      // Read before the conversion and set again after the fit, so that the width outlasts both.
      // The two width helpers take the id, hence the release of object before this line and of old
      // before SetWidth.
      const double width = GetWidth(id);
      OdSmartPtr<OdDb2dPolyline> old = ConvertTo2D(id);
      if (old)
      {
        old->splineFit();
        old.release();
        // The type decides which keywords come up next, so it has to follow the change of class.
        if (lightweight)
          m_type = PolylineType::k2dPolyline;
        SetWidth(id, width);
      }
    }
    else if (OdSmartPtr<OdDb3dPolyline> poly3d = OdDb3dPolyline::cast(object.get()))
      poly3d->splineFit();
    if (!m_bMultiple)
      break;
    if (OdSmartPtr<OdDbEntity> entity = OdDbEntity::cast(openId(id, OdDb::kForWrite).get()))
      entity->moveGripPointsAt(OdIntArray{0}, OdGeVector3d());
  }
  return kVyNormal;
}

int CVyCommandPEdit::OnDecurve(OdDbObjectIdArray& ids)
{
  StartUndoRecord();
  for (OdDbObjectId id : ids)
  {
    OdDbObjectPtr object = openId(id, OdDb::kForWrite);
    if (!object)
      continue;
    if (OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object.get()))
    {
      // A lightweight polyline stores its arcs as bulges, so setting them to zero makes each
      // segment straight and leaves the vertices in place.
      if (polyline->hasBulges())
        for (unsigned i = 0; i < polyline->numVerts(); ++i)
          polyline->setBulgeAt(i, 0.0);
    }
    else if (OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get()))
    {
      // The curve is taken out before the conversion, because the lightweight form cannot keep a
      // fitted one.
      old->straighten();
      if (!VyPolylineType::MakesOldPolylines(old->database()))
      {
        OdSmartPtr<OdDbPolyline> lightweight = OdDbPolyline::createObject();
        // With true the new polyline takes over the id of the old one, so ids stays valid. If the
        // conversion fails, the straightened 2D polyline remains and m_type is not touched.
        if (lightweight->convertFrom(old.get(), true) == eOk)
          m_type = PolylineType::kPolyline;
      }
    }
    else if (OdSmartPtr<OdDb3dPolyline> poly3d = OdDb3dPolyline::cast(object.get()))
      poly3d->straighten();
    if (!m_bMultiple)
      break;
  }
  return kVyNormal;
}

int CVyCommandPEdit::OnReverse(CVyCommandContext* context, OdDbObjectIdArray& ids)
{
  StartUndoRecord();
  if (!GetVyUserIO(context))
    return kVyError;
  for (OdDbObjectId id : ids)
  {
    OdDbObjectPtr object = openId(id, OdDb::kForWrite);
    if (!object)
      continue;
    // The classes are tested before the cast, so that other curves, such as a plain line, are not
    // reversed. A mesh is passed over as well.
    if (OdDbPolyline::cast(object.get()) || OdDb2dPolyline::cast(object.get()) || OdDb3dPolyline::cast(object.get()))
      OdDbCurve::cast(object.get())->reverseCurve();
    if (!m_bMultiple)
      break;
  }
  return kVyNormal;
}

// The input is checked before the undo step begins, so a failure there does not raise the step
// count. 3D polylines have no width and are passed over.
int CVyCommandPEdit::OnTaper(CVyCommandContext* context, OdDbObjectIdArray& ids)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  StartUndoRecord();
  const size_t n = ids.size();
  for (size_t i = 0; i < n; ++i)
  {
    OdDbObjectPtr object = openId(ids[i], OdDb::kForWrite);
    if (!object || !(OdDbPolyline::cast(object.get()) || OdDb2dPolyline::cast(object.get())))
      continue;
    object.release();
    // The two flags tell whether this is the first id of the list and whether it is the only one.
    const int result = applyTaper(context, ids[i], io, i == 0, n == 1);
    // A keyword ends the option as a success. Any other result but kVyNormal goes back to the
    // caller at once; objects tapered before it stay tapered and the rest are not reached.
    if (result == kVyKeyword)
      return kVyNormal;
    if (result != kVyNormal)
      return result;
    if (!m_bMultiple)
      return kVyNormal;
  }
  return kVyNormal;
}

int CVyCommandPEdit::OnLtype(CVyCommandContext* context, OdDbObjectIdArray& ids)
{
  StartUndoRecord();
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  bool on = false;
  // A single object offers its present setting as the default. The objects of a set may differ, so
  // multiple mode has no default.
  if (!m_bMultiple && !ids.empty())
  {
    OdDbObjectPtr object = openId(ids.front());
    if (OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object.get()))
      on = polyline->hasPlinegen();
    else if (OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get()))
      on = old->isLinetypeGenerationOn();
  }
  CVyKeywordArray keywords;
  keywords.push_back(L"_Yes", tr("Yes", kYesNoComment));
  keywords.push_back(L"_No", tr("No", kYesNoComment));
  CVyString defaultLocal, defaultGlobal;
  if (!m_bMultiple)
  {
    // Index 0 is Yes and index 1 is No, in the order in which they were added above.
    defaultLocal = keywords.At(on ? 0 : 1).local;
    defaultGlobal = keywords.At(on ? 0 : 1).global;
  }
  // The prompt text is made while the input knows just Yes and No. Input then begins again with
  // the longer list, so that ON and OFF are understood as well.
  io->beginInputWithKeywords(0, keywords);
  const CVyString prompt = io->FormatYesNoPrompt(tr("Continue LineStyle patterns around vertices?"), defaultLocal);
  // Accepted, not shown.
  keywords.push_back(L"_ON", tr("ON", kYesNoComment));
  keywords.push_back(L"_OFf", tr("OFf", kYesNoComment));
  io->beginInputWithKeywords(0, keywords);
  CVyString answer;
  const int result = io->GetKeyword(prompt, defaultGlobal, answer);
  // The keyword is read only after a normal result. With any other it stays empty, and the method
  // returns before it touches an object.
  const CVyString keyword = result == kVyNormal ? io->GetInputKeyword() : CVyString();
  if (result == kVyCancel || keyword.isEmpty() || ids.empty())
    return result;
  // Should the keyword match neither answer, both flags are false and the setting stays as it is.
  const bool yes = keyword.equalNoCase(L"_YES") || keyword.equalNoCase(L"_ON");
  const bool no = keyword.equalNoCase(L"_NO") || keyword.equalNoCase(L"_OFF");
  for (OdDbObjectId id : ids)
  {
    OdDbObjectPtr object = openId(id, OdDb::kForWrite);
    if (!object)
    {
      if (!m_bMultiple)
        break;
      continue;
    }
    if (OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object.get()))
    {
      // When the answer is No, yes is false, so one call serves both answers.
      if (yes || no)
        polyline->setPlinegen(yes);
    }
    else if (OdSmartPtr<OdDb2dPolyline> old = OdDb2dPolyline::cast(object.get()))
    {
      if (yes)
        old->setLinetypeGenerationOn();
      else if (no)
        old->setLinetypeGenerationOff();
    }
    if (!m_bMultiple)
      break;
  }
  return result;
}

int CVyCommandPEdit::OnMesh(int option, CVyCommandContext* context, OdDbObjectIdArray& ids)
{
  // A step of its own, so that Undo takes back the mesh change and nothing before it.
  StartUndoRecord();
  for (OdDbObjectId id : ids)
  {
    OdSmartPtr<OdDbPolygonMesh> mesh = OdDbPolygonMesh::cast(openId(id, OdDb::kForWrite).get());
    if (!mesh)
    {
      if (!m_bMultiple)
        break;
      continue;
    }
    switch (option)
    {
    case kSmooth:
    {
      CVyDocument* document = context ? context->getDocument() : nullptr;
      // Without a document the setting comes from the database that holds the mesh.
      OdDbDatabase* database = document ? document->GetDatabase() : mesh->database();
      // The number in SURFTYPE is used directly as the mesh type, so the two must number the
      // surfaces alike.
      mesh->setPolyMeshType(OdDbPolygonMesh::PolyMeshType(database->getSysVarInt(L"SURFTYPE")));
      break;
    }
    case kDesmooth:
      mesh->straighten();
      break;
    case kMOpen:
      mesh->makeMOpen();
      break;
    case kMClose:
      mesh->makeMClosed();
      break;
    case kNOpen:
      mesh->makeNOpen();
      break;
    default:
      mesh->makeNClosed();
      break;
    }
    if (!m_bMultiple)
      break;
  }
  return kVyNormal;
}

int CVyCommandPEdit::OnSmooth(CVyCommandContext* context, OdDbObjectIdArray& ids)
{
  return OnMesh(kSmooth, context, ids);
}

// This method and the ones after it receive no context and pass on m_pContext. OnMesh reads the
// context only for kSmooth.
int CVyCommandPEdit::OnDesmooth(OdDbObjectIdArray& ids)
{
  return OnMesh(kDesmooth, m_pContext, ids);
}

int CVyCommandPEdit::OnMopen(OdDbObjectIdArray& ids)
{
  return OnMesh(kMOpen, m_pContext, ids);
}

int CVyCommandPEdit::OnMclose(OdDbObjectIdArray& ids)
{
  return OnMesh(kMClose, m_pContext, ids);
}

int CVyCommandPEdit::OnNopen(OdDbObjectIdArray& ids)
{
  return OnMesh(kNOpen, m_pContext, ids);
}

int CVyCommandPEdit::OnNclose(OdDbObjectIdArray& ids)
{
  return OnMesh(kNClose, m_pContext, ids);
}

// Takes back one step per call. With 2 steps recorded it undoes one silently, with 1 it undoes
// that and reports that nothing is left, and with 0 it only reports.
int CVyCommandPEdit::OnUndo(CVyCommandContext* context, OdDbObjectIdArray& ids)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  const int n = m_undoRecords;
  if (n > 0)
    DoUndo(ids);
  if (n <= 1)
    io->PrintMessage(tr("Command has been completely undone."));
  return kVyNormal;
}

// Needs a step count above zero, which OnUndo checks before the call.
void CVyCommandPEdit::DoUndo(OdDbObjectIdArray& ids)
{
  if (OdDbDatabase* database = Database())
    database->undo();
  // Looked up before the count goes down, since a list is stored under the number of the step
  // being undone: taking back step 3 looks for entry 3. The database restores the objects but not
  // this array, so the ids that go with them must be put back here. A step without an entry leaves
  // ids unchanged.
  const auto saved = m_joinedIdArrays.constFind(m_undoRecords);
  if (saved != m_joinedIdArrays.constEnd())
    ids = saved.value();
  --m_undoRecords;
}
