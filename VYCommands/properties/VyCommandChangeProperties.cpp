/*
 * Runs the property editing loop on a selection. The ids are filtered and read once into records;
 * each cycle then compares the records, asks for a property, lets one input function fill
 * run.current and writes the flagged field to the entities. The records are updated together with
 * the entities, so the next cycle offers the new values without opening the entities again.
 * run.ids and run.records are parallel by index, which gather sets up and apply relies on.
 */
#include "VyCommandChange.h"
#include "VyEntityThickness.h"
#include "VyPropertyLoop.h"

#include "CVyCommandContext.h"
#include "CVyConstraintUtils.h"
#include "CVyDocument.h"
#include "CVyPropertyInput.h"
#include "CVySelectionSetImpl.h"
#include "CVyUserIO.h"
#include "OdDb2dPolyline.h"
#include "OdDbArc.h"
#include "OdDbEllipse.h"
#include "OdDbLine.h"
#include "OdDbPoint.h"
#include "OdDbPolyline.h"
#include "OdDbShape.h"
#include "OdDbText.h"
#include "OdDbTrace.h"
#include "OdGeTol.h"

#include <QCoreApplication>

using namespace VyPropertyLoop;

namespace
{
CVyString tr(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandChange", text));
}

CVyString keyword(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandChange", text,
                                               "[PROPERTIES] Command Option: Upper- and Lowercase letters are relevant."));
}

// A line reports the height of its start point, the point that writeElevation moves in every case.
// Types without a branch count as 0, so a text selected together with a circle at height 5 makes
// the elevation vary.
double elevationOf(const OdDbEntity* entity)
{
  if (const OdDbPolyline* p = OdDbPolyline::cast(entity))
    return p->elevation();
  if (const OdDb2dPolyline* p = OdDb2dPolyline::cast(entity))
    return p->elevation();
  if (const OdDbLine* line = OdDbLine::cast(entity))
    return line->startPoint().z;
  if (const OdDbCircle* circle = OdDbCircle::cast(entity))
    return circle->center().z;
  if (const OdDbEllipse* ellipse = OdDbEllipse::cast(entity))
    return ellipse->center().z;
  return 0.0;
}

// Takes the snapshot that later comparisons and defaults are based on. A property added to Values
// has to be read here, compared in startCycle, and handled in both write and copyChanged.
Values read(OdDbEntity* entity)
{
  Values v;
  v.color = entity->color();
  v.layerId = entity->layerId();
  v.linetypeId = entity->linetypeId();
  v.linetypeScale = entity->linetypeScale();
  v.lineWeight = entity->lineWeight();
  v.materialId = entity->materialId();
  entity->getPlotStyleNameId(v.plotStyleNameId);
  v.transparency = entity->transparency();
  v.elevation = elevationOf(entity);
  VyEntityThickness::Get(entity, v.thickness);
  return v;
}

// Reads every entity once; ids that no longer open as entities are dropped, so that the
// records stay aligned with the ids.
void gather(Run& run)
{
  std::vector<OdDbObjectId> kept;
  for (OdDbObjectId id : run.ids)
  {
    // The object is open for reading only within this pass of the loop; the smart pointer releases
    // it, so that apply can open it for write later.
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (!entity)
      continue;
    kept.push_back(id);
    run.records.push_back(read(entity.get()));
  }
  run.ids.swap(kept);
}

// Compares exactly, without a tolerance: 1.0 and 1.0000001 count as different values, and NaN
// differs even from itself.
bool differs(double a, double b)
{
  return !(a == b);
}

void startCycle(Run& run)
{
  // Starts again from the first record because an input function may have written into run.current
  // without its value being accepted. front() needs at least one record.
  run.current = run.records.front();
  std::fill(std::begin(run.varies), std::end(run.varies), false);
  const Values& first = run.records.front();
  for (const Values& v : run.records)
  {
    // The flags only accumulate, so one differing record is enough to show "varies" and to
    // withhold the default.
    run.varies[kElevation] |= differs(v.elevation, first.elevation);
    run.varies[kLayer] |= v.layerId != first.layerId;
    run.varies[kLinetype] |= v.linetypeId != first.linetypeId;
    run.varies[kLinetypeScale] |= differs(v.linetypeScale, first.linetypeScale);
    run.varies[kLineWeight] |= v.lineWeight != first.lineWeight;
    run.varies[kThickness] |= differs(v.thickness, first.thickness);
    run.varies[kMaterial] |= v.materialId != first.materialId;
    run.varies[kPlotStyle] |= v.plotStyleNameId != first.plotStyleNameId;
    run.varies[kTransparency] |= v.transparency != first.transparency;
  }
}

// PSTYLEMODE is off in drawings with named plot styles. In colour-dependent drawings the print
// style keyword is neither offered nor carried out.
bool namedPrintStyles(const Run& run)
{
  return !run.db->getPSTYLEMODE();
}

// Gives the keyword's global name, which does not depend on the user's language, so dispatch can
// compare it with fixed words.
int askKeyword(Run& run, CVyString& global)
{
  run.keywords.Clear();
  run.keywords.Add(CVyString(L"_Elevation"), keyword("Elevation"));
  run.keywords.Add(CVyString(L"_Layer"), keyword("Layer"));
  run.keywords.Add(CVyString(L"_lineColor"), keyword("lineColor"));
  run.keywords.Add(CVyString(L"_lineSCale"), keyword("lineSCale"));
  run.keywords.Add(CVyString(L"_lineSTyle"), keyword("lineSTyle"));
  run.keywords.Add(CVyString(L"_lineWeight"), keyword("lineWeight"));
  run.keywords.Add(CVyString(L"_Material"), keyword("Material"));
  run.keywords.Add(CVyString(L"_Thickness"), keyword("Thickness"));
  run.keywords.Add(CVyString(L"_TRansparency"), keyword("TRansparency"));
  if (namedPrintStyles(run))
    run.keywords.Add(CVyString(L"_Printstyle"), keyword("Printstyle"));
  // The keywords are registered twice on purpose. The prompt is built from this first set, and the
  // second registration replaces it with the longer one for the input itself; building the prompt
  // later would show the short forms as well.
  run.io->SetInputFlagsAndKeywords(0, run.keywords);
  const CVyString prompt = run.io->FormatOptionsPrompt(CVyString(), CVyString());
  // Short forms that scripts use: accepted, not shown.
  run.keywords.Add(CVyString(L"_LAyer"), keyword("LAyer"));
  run.keywords.Add(CVyString(L"_LType"), keyword("LType"));
  run.keywords.Add(CVyString(L"_ltScale"), keyword("ltScale"));
  run.keywords.Add(CVyString(L"_LWeight"), keyword("LWeight"));
  if (namedPrintStyles(run))
    run.keywords.Add(CVyString(L"_PLotstyle"), keyword("PLotstyle"));
  run.io->SetInputFlagsAndKeywords(0, run.keywords);
  CVyString reply;
  const int result = run.io->GetKeyword(prompt, CVyString(), reply);
  global = run.io->GetInputKeyword();
  return result;
}

int editColor(Run& run)
{
  // Works on a copy, so that run.current keeps the old colour unless GetColor ends normally.
  OdCmColor color = run.current.color;
  const int result = GetColor(run.io, color, true, true, tr("Specify color"), true, false);
  if (result == kVyNormal)
    run.current.color = color;
  return AfterValueInput(run, kColor, result);
}

// value refers to a field of run.current, which GetDistance fills directly. The old number is
// copied to offered first, so that the default does not share storage with the answer. With flags
// 0, zero and negative distances are allowed.
int editDistance(Run& run, Property property, double& value, const char* prompt)
{
  run.io->SetInputFlags(0);
  CVyString shown;
  const double offered = value;
  if (run.varies[property])
  {
    const CVyString varies = tr("varies");
    shown = run.io->FormatStringPrompt(tr(prompt), &varies);
  }
  else
    shown = run.io->FormatDistancePrompt(tr(prompt), &offered);
  const int result = run.io->GetDistance(shown, run.varies[property] ? nullptr : &offered, nullptr, value);
  return AfterValueInput(run, property, result);
}

// Ignores case, so that "_lineSCale" matches "_LINESCALE" and the short form "_LAyer" takes the
// same branch as "_Layer".
bool is(const CVyString& global, const wchar_t* name)
{
  return global.equalNoCase(CVyString(name));
}

int dispatch(Run& run, const CVyString& global)
{
  if (is(global, L"_COLOR") || is(global, L"_lineColor"))
    return editColor(run);
  if (is(global, L"_ELEVATION"))
    return editDistance(run, kElevation, run.current.elevation, "Specify elevation");
  if (is(global, L"_LAYER"))
    return EditLayer(run);
  if (is(global, L"_LINESTYLE") || is(global, L"_LTYPE"))
    return EditLinetype(run);
  if (is(global, L"_LINESCALE") || is(global, L"_LTSCALE"))
    return EditLinetypeScale(run);
  if (is(global, L"_LWEIGHT") || is(global, L"_LINEWEIGHT"))
    return EditLineWeight(run);
  if (is(global, L"_THICKNESS"))
    return editDistance(run, kThickness, run.current.thickness, "Specify thickness");
  if (is(global, L"_MATERIAL"))
    return EditMaterial(run);
  if ((is(global, L"_PRINTSTYLE") || is(global, L"_PLOTSTYLE")) && namedPrintStyles(run))
    return EditPlotStyle(run);
  if (is(global, L"_TRANSPARENCY"))
    return EditTransparency(run);
  // An unknown keyword changes nothing, and the property question simply comes again.
  return kGoOn;
}

// Types that elevationOf does not read are left alone here too, so the two functions need the same
// list of types.
void writeElevation(OdDbEntity* entity, double z)
{
  if (OdDbPolyline* p = OdDbPolyline::cast(entity))
    p->setElevation(z);
  else if (OdDb2dPolyline* p = OdDb2dPolyline::cast(entity))
    p->setElevation(z);
  else if (OdDbCircle* circle = OdDbCircle::cast(entity))
  {
    OdGePoint3d c = circle->center();
    circle->setCenter(OdGePoint3d(c.x, c.y, z));
  }
  else if (OdDbEllipse* ellipse = OdDbEllipse::cast(entity))
  {
    OdGePoint3d c = ellipse->center();
    ellipse->setCenter(OdGePoint3d(c.x, c.y, z));
  }
  else if (OdDbLine* line = OdDbLine::cast(entity))
  {
    // Both points are copied before either is changed. With a new height of 5, a line from z 2 to
    // z 2 moves as a whole to 5, while one from z 2 to z 4 runs from 5 to 4.
    const OdGePoint3d s = line->startPoint(), e = line->endPoint();
    // A flat line stays flat; a sloped one keeps the height of its end point.
    const bool flat = std::abs(s.z - e.z) < OdGeContext::gTol.equalPoint();
    line->setStartPoint(OdGePoint3d(s.x, s.y, z));
    if (flat)
      line->setEndPoint(OdGePoint3d(e.x, e.y, z));
  }
}

void write(const Run& run, OdDbEntity* entity)
{
  const Values& v = run.current;
  // The flag tells setColor and setLayer whether to pass the change on to subentities, and is set
  // for curves only.
  const bool curve = entity->isKindOf(OdDbCurve::desc());
  if (run.changed[kColor])
    entity->setColor(v.color, curve);
  if (run.changed[kElevation])
    writeElevation(entity, v.elevation);
  if (run.changed[kLayer])
    entity->setLayer(v.layerId, curve, false);
  if (run.changed[kLinetype])
    entity->setLinetype(v.linetypeId, true);
  if (run.changed[kLinetypeScale])
    entity->setLinetypeScale(v.linetypeScale, true);
  if (run.changed[kLineWeight])
    entity->setLineWeight(v.lineWeight, true);
  // A null id means that no material is known, so the entity keeps the one it has.
  if (run.changed[kMaterial] && !v.materialId.isNull())
    entity->setMaterial(v.materialId, true);
  if (run.changed[kTransparency])
    entity->setTransparency(v.transparency, true);
  if (run.changed[kThickness])
    VyEntityThickness::Set(entity, v.thickness);
}

// Mirrors write field by field. A field missing here would make the next cycle offer the old value
// although the entities already have the new one.
void copyChanged(const Run& run, Values& record)
{
  const Values& v = run.current;
  if (run.changed[kColor])
    record.color = v.color;
  if (run.changed[kElevation])
    record.elevation = v.elevation;
  if (run.changed[kLayer])
    record.layerId = v.layerId;
  if (run.changed[kLinetype])
    record.linetypeId = v.linetypeId;
  if (run.changed[kLinetypeScale])
    record.linetypeScale = v.linetypeScale;
  if (run.changed[kLineWeight])
    record.lineWeight = v.lineWeight;
  if (run.changed[kThickness])
    record.thickness = v.thickness;
  if (run.changed[kMaterial])
    record.materialId = v.materialId;
  if (run.changed[kTransparency])
    record.transparency = v.transparency;
}

void apply(Run& run)
{
  // Leaves before any entity is opened for write when the user only pressed Enter or gave a name
  // that was not found.
  if (std::none_of(std::begin(run.changed), std::end(run.changed), [](bool c) { return c; }))
    return;
  for (size_t i = 0; i < run.ids.size(); ++i)
  {
    copyChanged(run, run.records[i]);
    OdDbEntityPtr entity = OdDbEntity::cast(run.ids[i].openObject(OdDb::kForWrite).get());
    if (entity)
      write(run, entity.get());
  }
}
} // namespace

// Common ending of the number and colour inputs. A normal result flags the property for writing,
// while cancel and keywords are returned and end the loop in DoProperties.
int VyPropertyLoop::AfterValueInput(Run& run, Property property, int result)
{
  if (result == kVyNormal)
  {
    run.changed[property] = true;
    return kGoOn;
  }
  if (result == kVyCancel)
    return kVyCancel;
  if (!run.io->GetInputKeyword().isEmpty())
    return result;
  // Enter keeps what every entity has.
  return kGoOn;
}

int CVyCommandChange::DoProperties(CVyCommandContext* context, CVyUserIO* userIO, CVySelectionSetImpl* selection)
{
  CVyDocument* document = context ? context->getDocument() : nullptr;
  if (!document || !userIO || !selection)
    return kVyError;
  Run run;
  run.context = context;
  run.io = userIO;
  run.db = document->GetDatabase();
  run.selection = selection;
  run.ids = selection->Ids();
  // Filtering has to come before gather, because removing ids afterwards would shift them against
  // their records.
  if (CVyConstraintUtils* constraints = GetConstraintUtils())
    run.ids = constraints->FilterIds(run.ids, userIO, true);
  gather(run);
  // Nothing editable is not an error. The check also protects the calls to front() in startCycle
  // and EditPlotStyle.
  if (run.ids.empty())
    return kVyNormal;
  for (;;)
  {
    startCycle(run);
    CVyString global;
    const int result = askKeyword(run, global);
    if (result == kVyCancel)
      return kVyCancel;
    // Enter at the property question ends the command normally; only a real keyword result is
    // handed to the caller.
    if (result != kVyNormal)
      return result == kVyKeyword && !global.isEmpty() ? result : kVyNormal;
    if (global.isEmpty())
      return kVyNormal;
    // Cleared just before the input, so apply sees at most the one property asked for in this
    // cycle.
    std::fill(std::begin(run.changed), std::end(run.changed), false);
    const int outcome = dispatch(run, global);
    // Leaving here skips apply, so a half-entered value in run.current never reaches the entities.
    // Properties written in earlier cycles stay.
    if (outcome != kGoOn)
      return outcome;
    apply(run);
  }
}
