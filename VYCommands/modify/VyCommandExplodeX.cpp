/*
 * Turns selected ellipses and splines into polylines that go into the block owning the original,
 * which is then erased. Execute first looks at a selection made beforehand, whose kinds can settle
 * the run without a question; otherwise it selects, and asks which kind to take when both are
 * present. The flags splines and ellipses carry that decision into the loop over the ids, where
 * the result code of an entity feeds the closing messages.
 */
#include "VyCommandExplodeX.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVyUserIO.h"
#include "OdDbBlockTable.h"
#include "OdDbEllipse.h"
#include "OdDbSpline.h"
#include "OdError.h"
#include "OdGePlane.h"

#include <QCoreApplication>

#include <memory>

int CVyCommandExplodeX::m_CurPrecision = 10;

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandExplodeX", text);
}

QString option(const char* text)
{
  return QCoreApplication::translate("CVyCommandExplodeX", text,
                                     "Command Option: Upper- and Lowercase letters are relevant.");
}

int selectInto(CVyUserIO* io, int mode, CVySelectionSet* set)
{
  return io->GetSelection(mode, set, 0x7f1ff, CVyString(), CVyString(), 0, 0, 0, 0x79, 0);
}

void filterKinds(CVySelectionSet* set)
{
  set->AddClassFilter(OdDbEllipse::desc());
  set->AddClassFilter(OdDbSpline::desc());
}

// Whether the pending current selection holds an ellipse or a spline (then its kinds decide
// the run without a question); when it holds neither it is dropped, so that the user is asked.
bool probePreselection(CVyCommandContext* context, CVyUserIO* io, bool& splines, bool& ellipses,
                       void (*check)(const std::vector<OdDbObjectId>&, bool&, bool&))
{
  // No class filter is set here: a selection of two lines, say, must come back non-empty, so that
  // it can be told apart from no selection and be dropped below.
  std::unique_ptr<CVySelectionSet> probe(CreateVySelectionSet(context));
  selectInto(io, 2, probe.get());
  if (probe->IsEmpty())
    return false;
  check(probe->Ids(), splines, ellipses);
  if (splines || ellipses)
    return true;
  std::unique_ptr<CVySelectionSet> drop(CreateVySelectionSet(context));
  filterKinds(drop.get());
  selectInto(io, 1, drop.get());
  return false;
}

// "Specify option": false with the code when the user did not choose.
int askKinds(CVyUserIO* io, bool& splines, bool& ellipses, bool& onlySplines)
{
  const CVyKeywordArray keywords{L"_Ellipse", CVyString(option("Ellipse")), L"_Spline", CVyString(option("Spline")),
                                 L"_Both", CVyString(option("Both"))};
  io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt = io->FormatOptionsPrompt(keywords.At(2).local, CVyString(tr("Specify option")));
  io->SetInputFlagsAndKeywords(0, keywords);
  CVyString chosen;
  const int result = io->GetKeyword(prompt, L"_Both", chosen);
  if (result != kVyNormal && result != kVyKeyword)
    return result;
  // The two answers travel differently: Ellipse clears splines here, while Spline sets onlySplines
  // and leaves it to the caller to filter the ids and clear ellipses. Both changes nothing, since
  // the caller comes here with the two flags set.
  if (chosen.EqualsNoCase(L"_ELLIPSE"))
    splines = false;
  else if (chosen.EqualsNoCase(L"_SPLINE"))
    onlySplines = true;
  return kVyNormal;
}

// Gives the new ids in the order of the parts. A part that is no entity is skipped, so the result
// may be shorter than parts. The owner must be open for writing.
std::vector<OdDbObjectId> appendToBlock(OdDbBlockTableRecord* owner, const OdRxObjectPtrArray& parts)
{
  std::vector<OdDbObjectId> made;
  for (const OdRxObjectPtr& part : parts)
    if (OdDbEntityPtr entity = OdDbEntity::cast(part.get()))
      made.push_back(owner->appendOdDbEntity(entity));
  return made;
}
} // namespace

OdString CVyCommandExplodeX::localName() const
{
  return CVyString(QCoreApplication::translate("CVyCommandExplodeX", "EXPLODEX",
                                               "Command Name: Needs to be unique and all uppercase."));
}

// Resets both flags first, so an empty list leaves them false. Ids that do not open as entities
// count for neither kind, and the walk stops once both are found.
void CVyCommandExplodeX::CheckEntities(const std::vector<OdDbObjectId>& ids, bool& splines, bool& ellipses)
{
  splines = ellipses = false;
  for (OdDbObjectId id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity)
      continue;
    splines = splines || entity->isKindOf(OdDbSpline::desc());
    ellipses = ellipses || entity->isKindOf(OdDbEllipse::desc());
    if (splines && ellipses)
      return;
  }
}

// Removes the entities of cls and keeps the others. Going from the back, an erase shifts only ids
// already looked at: ellipse, spline, ellipse with the ellipse class loses index 2, keeps 1 and
// loses 0.
void CVyCommandExplodeX::FilterEntities(std::vector<OdDbObjectId>& ids, OdRxClass* cls)
{
  for (size_t i = ids.size(); i-- > 0;)
  {
    // An id erased meanwhile is no entity of the class either.
    OdDbObjectPtr object = ids[i].openObject();
    if (!object || object->isKindOf(cls))
      ids.erase(ids.begin() + long(i));
  }
}

// Has PolylineThrough join the fit points of the spline that the ellipse yields. The source entity
// is left alone; without a polyline the code is eNotApplicable, which Execute counts as refused.
int CVyCommandExplodeX::ExplodeEllipse(const OdDbEntity* entity, OdRxObjectPtrArray& parts, bool lightweight)
{
  const OdDbEllipse* ellipse = OdDbEllipse::cast(entity);
  OdDbSplinePtr spline;
  if (!ellipse || ellipse->getSpline(spline) != eOk || !spline)
    return eNotApplicable;
  OdGePoint3dArray points;
  for (int i = 0; i < spline->numFitPoints(); ++i)
  {
    OdGePoint3d p;
    if (spline->getFitPointAt(i, p) == eOk)
      points.push_back(p);
  }
  // A full ellipse stays closed; the elevation is the plane's.
  OdDbEntityPtr polyline = PolylineThrough(points, ellipse->normal(), ellipse->isFullEllipse(), lightweight, ellipse);
  if (!polyline)
    return eNotApplicable;
  parts.push_back(polyline);
  return eOk;
}

int CVyCommandExplodeX::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  OdDbDatabase* db = context->getDocument()->GetDatabase();
  const bool lightweight = !db->appServices() || db->appServices()->getPLINETYPE() != 0;
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  filterKinds(set.get());
  bool splines = false, ellipses = false;
  // Must run before the selection below, since it looks at the pending selection and may drop it.
  // True also means that the flags are set, so a preselection with both kinds is converted without
  // asking.
  const bool preselected = probePreselection(context, io, splines, ellipses, &CheckEntities);

  int result = selectInto(io, 1, set.get());
  if (result == kVyNone || (result == kVyNormal && set->IsEmpty()))
    return kVyNormal;
  if (result != kVyNormal)
    return result;
  std::vector<OdDbObjectId> ids = set->Ids();
  if (!preselected)
  {
    CheckEntities(ids, splines, ellipses);
    if (splines && ellipses)
    {
      bool onlySplines = false;
      result = askKinds(io, splines, ellipses, onlySplines);
      if (result != kVyNormal)
        return result;
      if (onlySplines)
      {
        FilterEntities(ids, OdDbEllipse::desc());
        set->SetIdList(ids, false, true);
        ellipses = false;
      }
    }
  }
  if (splines)
  {
    io->SetInputFlags(0);
    // A separate variable receives the answer, so a cancelled prompt leaves the kept precision as
    // it was.
    int precision = m_CurPrecision;
    result = io->GetInteger(io->FormatIntegerPrompt(CVyString(tr("Specify precision for spline")), &m_CurPrecision),
                            &m_CurPrecision, precision, 0, 99);
    if (result != kVyNormal)
      return result;
    m_CurPrecision = precision;
  }

  set->Clear();
  std::vector<OdDbObjectId> results;
  int refused = 0, failed = 0;
  for (OdDbObjectId id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
    if (!entity)
      continue;
    OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::cast(entity->ownerId().openObject(OdDb::kForWrite).get());
    if (!owner)
      continue;
    // Stays so for an entity whose kind this run does not take, which then counts as refused.
    int code = eNotApplicable;
    OdRxObjectPtrArray parts;
    try
    {
      if (splines && entity->isKindOf(OdDbSpline::desc()))
        code = ExplodeSpline(entity, parts, lightweight, m_CurPrecision);
      else if (ellipses && entity->isKindOf(OdDbEllipse::desc()))
        code = ExplodeEllipse(entity, parts, lightweight);
    }
    catch (const OdError& error)
    {
      // A thrown eOk must not pass for success, or the original would be erased without its parts.
      code = error.code() == eOk ? eNotImplemented : error.code();
    }
    if (code == eNotApplicable)
      ++refused;
    else if (code != eOk)
      ++failed;
    else
    {
      const std::vector<OdDbObjectId> made = appendToBlock(owner, parts);
      entity->erase(true);
      results.insert(results.end(), made.begin(), made.end());
    }
  }
  io->SetResultList(results);
  if (refused > 0)
    io->PrintMessage(CVyString(refused == 1 ? tr("Cannot explode 1 entity.") : tr("Cannot explode %1 entities.").arg(refused)));
  // One failing id out of one gives the nothing-to-explode line; two failing out of five give the
  // counted line with 2.
  if (failed > 0)
    io->PrintMessage(CVyString(ids.size() < 2 ? tr("There is nothing to explode.")
                                              : (failed == 1 ? tr("1 was not able to be exploded.")
                                                             : tr("%1 were not able to be exploded.").arg(failed))));
  return kVyNormal;
}
