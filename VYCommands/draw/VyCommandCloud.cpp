/*
 * Runs the command-line dialogue for a revision cloud, gathering its settings in one record that
 * the prompt steps change in place. Execute loads and repairs the stored record, then loops over
 * the main prompt; radius, style and settings answers lead back to it, while a shape or a picked
 * entity leads to drawing and ends the loop. The record must be handed to the base engine before
 * drawing, because drawCloud reads it back from there. A step's return code steers the flow:
 * kVyNormal continues the dialogue, and other codes mostly end the command.
 */
#include "VyCommandCloud.h"
#include "VyCommandUtils.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyPropertyInput.h"
#include "CVyApplicationServices.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "OdDb2dPolyline.h"
#include "OdDb3dPolyline.h"
#include "OdDbCircle.h"
#include "OdDbEllipse.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbPolyline.h"
#include "OdDbSpline.h"
#include "OdResBuf.h"

#include <QCoreApplication>

#include <memory>

namespace
{
// Qt uses this text as part of the key when it looks up a translation, so rewording it can detach
// the option names from their translations.
const char* const kOption = "Command Option: Upper- and Lowercase letters are relevant.";

CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandCloud", text, comment));
}
// Borrows the layer command's translation context, so the property prompts here share its wording
// instead of needing entries of their own.
CVyString trLayer(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandLayer", text, comment));
}
CVyString trChange(const char* text)
{
  return CVyString(QCoreApplication::translate("CVyCommandChange", text));
}

// Case is ignored because the keywords carry capitals in odd places: "_entitY" has to match
// "_ENTITY".
bool is(const CVyString& keyword, const wchar_t* upper)
{
  return keyword.equalNoCase(CVyString(upper));
}

CVyApplicationServices* appServices()
{
  CVySystemServices* services = GetVySystemServices();
  return services ? services->GetApplicationServices() : nullptr;
}

// Gives an empty string when the id opens nothing or opens something other than a symbol table
// record.
OdString recordName(OdDbObjectId id)
{
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject().get());
  return record ? record->getName() : OdString();
}

// An id kept in stored settings can point into another drawing or at an erased record; only one
// that passes this test may be used for the new cloud.
bool belongsTo(OdDbObjectId id, OdDbDatabase* database)
{
  return !id.isNull() && id.database() == database && !id.isErased();
}

// The state shared by the steps of one Execute call. The three pointers are borrowed, not owned.
struct Run
{
  CVyCommandContext* context;
  CVyUserIO* io;
  CVyDatabase* database;
  CLOUDLINE_COMMAND_DATA data;
  // Stays null unless the user picks an entity. It holds the picked curve open until Execute
  // returns.
  OdDbObjectPtr picked;
};

void printStatus(const Run& run)
{
  const CLOUDLINE_COMMAND_DATA& d = run.data;
  // Colour and linestyle names are looked up as translatable text too; Qt returns a name unchanged
  // when it has no translation, so custom names print as they are.
  const QString line = tr("Radius = %1").toQString().arg(run.io->GetUnitsFormatter().FormatDistance(d.radius).toQString()) +
                       ", " + trLayer("Layer").toQString() + " = " + d.layer.toQString() + ", " +
                       trLayer("LineColor").toQString() + " = " +
                       QCoreApplication::translate("CVyCommandCloud", CVyString(d.lineColor.colorNameForDisplay()).toQString().toUtf8().constData()) +
                       ", " + trLayer("LineStyle").toQString() + " = " +
                       QCoreApplication::translate("CVyCommandCloud", d.lineType.toQString().toUtf8().constData()) +
                       ", " + trLayer("LineWeight").toQString() + " = " +
                       CVyUtils::LineWeightToDisplayString(d.lineWeight).toQString();
  run.io->PrintMessage(CVyString(line));
}

// The stored settings, with a layer and linestyle that this drawing has.
void settleRecord(Run& run)
{
  // The layer name decides and the id follows. If the record says "Walls" and this drawing has
  // such a layer, a foreign or erased id is replaced by the one found under that name; a missing
  // or empty name falls back to the current layer.
  CLOUDLINE_COMMAND_DATA& d = run.data;
  OdDbLayerTablePtr layers = run.database->getLayerTableId().safeOpenObject();
  if (d.layer.isEmpty() || !layers->has(d.layer))
  {
    d.layerId = run.database->getCLAYER();
    d.layer = CVyString(recordName(d.layerId));
  }
  else if (!belongsTo(d.layerId, run.database))
    d.layerId = layers->getAt(d.layer);
  // Here the id decides: a valid one is kept without looking at the name. Otherwise the name is
  // looked up, and if that fails both fields change to ByLayer together so that they still agree.
  if (!belongsTo(d.lineTypeId, run.database))
  {
    OdDbLinetypeTablePtr linetypes = run.database->getLinetypeTableId().safeOpenObject();
    d.lineTypeId = linetypes->getAt(d.lineType);
    if (d.lineTypeId.isNull())
    {
      d.lineTypeId = run.database->getLinetypeByLayerId();
      d.lineType = CVyString(L"ByLayer");
    }
  }
}

int stylePrompt(CVyCloudBase& engine, Run& run)
{
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Normal"), tr("Normal", kOption));
  keywords.push_back(CVyString(L"_Calligraphy"), tr("Calligraphy", kOption));
  // A style other than 0 or 1 gives -1, and the prompt then offers no default.
  const int index = run.data.style == 0 ? 0 : run.data.style == 1 ? 1 : -1;
  run.io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt =
    run.io->FormatOptionPrompt(index >= 0 ? CVyString(keywords.At(index).local) : CVyString(), tr("Specify option"));
  CVyString answer;
  const int result = run.io->GetKeyword(prompt, index >= 0 ? CVyString(keywords.At(index).global) : CVyString(), answer);
  if (result == kVyCancel || result == kVyError)
    return result;
  // An answer matching neither keyword leaves the style as it was.
  if (is(answer, L"_NORMAL"))
    run.data.style = 0;
  else if (is(answer, L"_CALLIGRAPHY"))
    run.data.style = 1;
  CVyCloudBase::saveSettings(run.context, run.data);
  return kVyNormal;
}

// A name typed at a sub-prompt with the default; kVyNormal with the name.
int askName(Run& run, const CVyString& text, const CVyString& offered, int flag, CVyString& name)
{
  run.io->SetInputFlags(0);
  // Cancel is passed on, and so is a failed read that left an input keyword. Any other result that
  // is not kVyNormal, such as an empty reply, counts as accepting the offered value.
  const int result = run.io->GetString(flag, run.io->FormatTextPrompt(text, &offered), &offered, name);
  if (result == kVyCancel)
    return kVyCancel;
  if (result != kVyNormal && !run.io->GetInputKeyword().isEmpty())
    return result;
  if (result != kVyNormal)
    name = offered;
  return kVyNormal;
}

int layerStep(Run& run)
{
  // The default is the drawing's current layer, not the recorded one, so accepting it replaces a
  // different layer in the record.
  const CVyString current(recordName(run.database->getCLAYER()));
  for (;;)
  {
    CVyString name;
    const int result = askName(run, trLayer("Specify layer"), current, 1, name);
    if (result != kVyNormal)
      return result;
    OdDbLayerTablePtr layers = run.database->getLayerTableId().safeOpenObject();
    const OdDbObjectId id = layers->getAt(name);
    if (id.isNull())
    {
      run.io->PrintMessage(CVyString(trChange("Cannot find layer \"%1\".").toQString().arg(name.toQString())));
      continue;
    }
    OdDbSymbolTableRecordPtr layer = id.safeOpenObject();
    // A layer that depends on an external reference cannot be chosen. Unlike an unknown name, it
    // ends the step with the record unchanged instead of asking again.
    if (layer->isDependent())
    {
      run.io->PrintMessage(trChange("Invalid layer name."));
      return kVyNormal;
    }
    run.data.layerId = id;
    // Takes the name from the layer itself, so the record has the table's spelling whatever case
    // was typed.
    run.data.layer = CVyString(layer->getName());
    return kVyNormal;
  }
}

int colorStep(Run& run)
{
  // Works on a copy, so the record changes only when a colour was really chosen. Every outcome but
  // cancel returns to the settings prompt.
  OdCmColor color = run.data.lineColor;
  const int result = GetColor(run.io, color, true, true, trLayer("Specify linecolor"), true, false);
  if (result == kVyCancel)
    return kVyCancel;
  if (result == kVyNormal)
  {
    run.data.lineColor = color;
    CVyCloudBase::saveSettings(run.context, run.data);
  }
  return kVyNormal;
}

int linetypeStep(Run& run)
{
  // As with the layer, the default comes from the drawing's current linestyle and not from the
  // record.
  const CVyString active(recordName(run.database->getCELTYPE()));
  for (;;)
  {
    CVyString name;
    const int result = askName(run, trLayer("Specify linestyle"), active, 1, name);
    if (result != kVyNormal)
      return result;
    OdDbLinetypeTablePtr linetypes = run.database->getLinetypeTableId().safeOpenObject();
    const OdDbObjectId id = linetypes->getAt(name);
    if (id.isNull())
    {
      run.io->PrintMessage(CVyString(
        trLayer("LineStyle \"%1\" not found. Use LineStyle command to load it.").toQString().arg(name.toQString())));
      continue;
    }
    // The name is kept as typed; the cloud takes the record by its id.
    run.data.lineTypeId = id;
    run.data.lineType = name;
    CVyCloudBase::saveSettings(run.context, run.data);
    return kVyNormal;
  }
}

int lineweightStep(Run& run)
{
  // Unlike the layer and linestyle steps, this one offers the recorded value, so accepting the
  // default keeps the weight.
  const CVyString offered = CVyUtils::LineWeightToDisplayString(run.data.lineWeight);
  for (;;)
  {
    CVyString text;
    const int result = askName(run, trLayer("Specify lineweight"), offered, 0, text);
    if (result != kVyNormal)
      return result;
    OdDb::LineWeight weight = OdDb::kLnWtByLayer;
    if (!CVyUtils::GetLineWeightForString(text, weight, run.io))
    {
      run.io->PrintMessage(trChange("A weight in LineWeight UnitSystem is required."));
      continue;
    }
    run.data.lineWeight = weight;
    CVyCloudBase::saveSettings(run.context, run.data);
    return kVyNormal;
  }
}

// The settings prompt; kVyNormal leads back to the main prompt, anything else ends the command.
int settingsPrompt(CVyCloudBase& engine, Run& run)
{
  for (;;)
  {
    // Printed on each round, so the user sees the effect of the last change before choosing again.
    printStatus(run);
    CVyKeywordArray keywords;
    keywords.push_back(CVyString(L"_Layer"), trLayer("Layer", kOption));
    keywords.push_back(CVyString(L"_lineColor"), trLayer("lineColor", kOption));
    keywords.push_back(CVyString(L"_linesTyle"), trLayer("linesTyle", kOption));
    keywords.push_back(CVyString(L"_lineWeight"), trLayer("lineWeight", kOption));
    keywords.push_back(CVyString(L"_Style"), trLayer("Style", kOption));
    run.io->SetInputFlagsAndKeywords(0, keywords);
    CVyString answer;
    // Any result but kVyNormal, cancel included, leaves only this prompt and returns to the main
    // one.
    if (run.io->GetKeyword(run.io->FormatOptionPrompt(CVyString(), CVyString()), CVyString(), answer) != kVyNormal)
      return kVyNormal;
    int result = kVyNormal;
    if (is(answer, L"_LAYER"))
      result = layerStep(run);
    else if (is(answer, L"_LINECOLOR"))
      result = colorStep(run);
    else if (is(answer, L"_LINESTYLE"))
      result = linetypeStep(run);
    else if (is(answer, L"_LINEWEIGHT"))
      result = lineweightStep(run);
    else if (is(answer, L"_STYLE"))
      result = stylePrompt(engine, run);
    // A cancel inside one of the steps reaches Execute through this return and ends the whole
    // command.
    if (result != kVyNormal)
      return result;
  }
}

// What kind of curve the source is, for the cloud engine.
void recordSourceKind(const OdDbObject* picked, CLOUDLINE_COMMAND_DATA& record)
{
  // The type tests set entityType: ellipse 3, circle 1, spline 2 with fit data and 4 without,
  // polyline 4. A curve of another class keeps the value the caller set, which is why Execute
  // clears entityType and isCloudEntity beforehand.
  record.cloudType = 3;
  if (dynamic_cast<const OdDbEllipse*>(picked))
    record.entityType = 3;
  else if (dynamic_cast<const OdDbCircle*>(picked))
    record.entityType = 1;
  else if (const OdDbSpline* spline = dynamic_cast<const OdDbSpline*>(picked))
    record.entityType = spline->hasFitData() ? 2 : 4;
  else if (dynamic_cast<const OdDbPolyline*>(picked) || dynamic_cast<const OdDb2dPolyline*>(picked) ||
           dynamic_cast<const OdDb3dPolyline*>(picked))
  {
    record.entityType = 4;
    // Extended data under this application name marks a polyline that is already a cloud.
    record.isCloudEntity = !OdResBufPtr(picked->xData(L"PE_CLOUD")).isNull();
  }
}

int drawCloud(CVyCloudBase& engine, Run& run)
{
  try
  {
    OdSmartPtr<OdDbCurve> curve;
    // A copy of what Execute gave the engine through setCloudSetting; createCurve works on it, so
    // run.data is not touched by that call.
    CLOUDLINE_COMMAND_DATA settings = engine.getCloudSetting();
    if (!engine.createCurve(run.context, curve, settings, run.picked) || curve.isNull())
      return kVyCancel;
    // The base curve is set once and serves every attempt below; only the radius prompt and the
    // settings are repeated.
    engine.setBaseCurve(curve);
    int result = engine.cloudBaseMain(true);
    // kVyError from the engine is answered by asking for another radius and trying again, until
    // the cloud succeeds, the user cancels or another code comes back.
    while (result == kVyError)
    {
      if (engine.ObtainNewRadius(run.data) == kVyCancel)
        return kVyCancel;
      engine.setCloudSetting(run.data);
      result = engine.cloudBaseMain(true);
    }
    if (result != kVyNormal)
      return result;
    // Reached only after a successful cloud, so a cancelled attempt does not store its radius
    // here.
    CVyCloudBase::saveSettings(run.context, run.data);
    CLOUDLINE_COMMAND_DATA::WriteStoredRadius(run.database, run.data.radius);
    return kVyNormal;
  }
  catch (const OdError&)
  {
    // Database exceptions end here as a return code; the curves are released by the guard in
    // Execute.
    return kVyError;
  }
}
} // namespace

int CVyCommandCloud::ShapeSetting()
{
  CVyApplicationServices* app = appServices();
  // Falls back to 1 without application services. A stored 5 also gives 1, so the result can
  // always index the first three keywords.
  const int shape = app ? app->GetInt(L"CLOUDSHAPE") : 1;
  return shape >= 0 && shape <= 2 ? shape : 1;
}

void CVyCommandCloud::SetShapeSetting(int shape)
{
  CVyApplicationServices* app = appServices();
  if (app && app->GetInt(L"CLOUDSHAPE") != shape)
    app->SetInt(L"CLOUDSHAPE", shape);
}

OdString CVyCommandCloud::localName() const
{
  // The hyphen is added outside the translated text, so every language keeps it.
  return CVyString(QString("-") + QCoreApplication::translate("CVyCommandCloud", "CLOUD",
                                                              "Command Name: Needs to be unique and all uppercase."));
}

CVyString CVyCommandCloud::getLayerName(CVyDatabase* database, const OdDbObjectId& id)
{
  // The two special layers are recognised by id and answered with fixed names, without opening
  // their records. The database must not be null.
  if (id == database->getLayerZeroId())
    return CVyString(L"0");
  if (id == database->getLayerDefpointsId(false))
    return CVyString(L"Defpoints");
  OdSmartPtr<OdDbLayerTableRecord> layer = OdDbLayerTableRecord::cast(id.openObject().get());
  return layer ? CVyString(layer->getName()) : CVyString();
}

int CVyCommandCloud::selectEntity(CVyCommandContext* context, OdSmartPtr<OdDbObject>& source,
                                  CLOUDLINE_COMMAND_DATA& record)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  // Created once and cleared before each pick, so an earlier rejected entity cannot be taken for
  // the new one.
  std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
  {
    // The inner braces limit this guard to the picking loop; it is gone before the Reverse
    // question.
    VyCommandUtils::PickStyleOff pickStyle;
    for (;;)
    {
      set->Clear();
      OdGePoint3d pick;
      io->SetInputFlags(0);
      const int result = io->GetEntity(io->FormatPrompt(tr("Specify entity")), set.get(), pick, 0x40002, 0x79);
      if (result == kVyCancel)
        return kVyCancel;
      // A pick that hit nothing repeats the prompt; only cancel leaves the loop empty-handed.
      if (set->IsEmpty())
        continue;
      OdDbObjectPtr object = set->FirstId().openObject(OdDb::kForWrite);
      if (OdDbCurve::cast(object.get()).isNull())
      {
        io->PrintMessage(tr("Unable to convert selected entity to revision cloud. The entity must be circle, "
                            "ellipse, polyline or spline."));
        continue;
      }
      source = object;
      break;
    }
  }
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Yes"), tr("Yes", kOption));
  keywords.push_back(CVyString(L"_No"), tr("No", kOption));
  io->SetInputFlagsAndKeywords(0, keywords);
  CVyString answer;
  // No is the default. On cancel or error the record is untouched, although source already holds
  // the curve.
  const int result = io->GetKeyword(io->FormatOptionPrompt(tr("No", kOption), tr("Reverse")), L"_No", answer);
  if (result == kVyCancel || result == kVyError)
    return result;
  record.reverse = is(answer, L"_YES");
  recordSourceKind(source.get(), record);
  return result;
}

int CVyCommandCloud::Execute(CVyCommandContext* context)
{
  CVyDocument* document = context ? context->getDocument() : nullptr;
  if (!document)
    return kVyError;
  SetContext(context);
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  // Releases the engine's curves on every return below, including cancels and failed drawing, so
  // no exit path needs its own cleanup.
  struct Release
  {
    CVyCloudBase& engine;
    ~Release() { engine.ReleaseCurves(); }
  } release{*this};
  Run run{context, io, document->GetDatabase(), CLOUDLINE_COMMAND_DATA(), OdDbObjectPtr()};
  CVyCloudBase::FindSettings(document, run.data);
  settleRecord(run);

  // The order must match the CLOUDSHAPE values 0 to 2 and the first three keywords of the main
  // prompt, since one index serves all three.
  static const wchar_t* const kShapes[] = {L"_Elliptical", L"_Freehand", L"_Rectangular"};
  for (;;)
  {
    printStatus(run);
    CVyKeywordArray keywords;
    keywords.push_back(CVyString(L"_Elliptical"), tr("Elliptical", kOption));
    keywords.push_back(CVyString(L"_Freehand"), tr("Freehand", kOption));
    keywords.push_back(CVyString(L"_Rectangular"), tr("Rectangular", kOption));
    keywords.push_back(CVyString(L"_RAdius"), tr("RAdius", kOption));
    keywords.push_back(CVyString(L"_entitY"), tr("entitY", kOption));
    keywords.push_back(CVyString(L"_seTtings"), tr("seTtings", kOption));
    // Position 4 is entitY, offered when the record's last cloud came from a picked entity;
    // otherwise the last shape is the default.
    const int index = run.data.cloudType == 3 ? 4 : CVyCommandCloud::ShapeSetting();
    io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString prompt = io->FormatOptionPrompt(CVyString(keywords.At(index).local), CVyString());
    // These two are added after the prompt text is built and then registered again, so they are
    // accepted as answers without being shown. Appending them keeps the earlier positions, and
    // with them the default index, valid.
    keywords.push_back(CVyString(L"_Style"), tr("Style", kOption));
    keywords.push_back(CVyString(L"_Object"), tr("Object", kOption));
    io->SetInputFlagsAndKeywords(0, keywords);
    CVyString answer;
    const int result = io->GetKeyword(prompt, CVyString(keywords.At(index).global), answer);
    if (result == kVyCancel || result == kVyError)
      return result;
    // Cleared each round so that values loaded with the stored settings do not affect a cloud that
    // has no picked source.
    run.data.reverse = false;
    run.data.isCloudEntity = false;
    run.data.entityType = 0;
    bool draw = false;
    for (int shape = 0; shape < 3; ++shape)
      if (answer.equalNoCase(CVyString(kShapes[shape])))
      {
        // The engine numbers shapes differently from the setting. Rectangular, for example, is
        // position 2 and is stored as 2, but becomes cloudType 0; elliptical goes from 0 to 1 and
        // freehand from 1 to 2.
        run.data.cloudType = shape == 0 ? 1 : shape == 1 ? 2 : 0;
        CVyCommandCloud::SetShapeSetting(shape);
        draw = true;
      }
    if (is(answer, L"_ENTITY") || is(answer, L"_OBJECT"))
    {
      const int picked = selectEntity(context, run.picked, run.data);
      if (picked == kVyCancel || picked == kVyError)
        return picked;
      draw = true;
    }
    // Must come before drawCloud, which reads the settings back from the engine. Changes made by
    // the prompts below reach the engine here on the next round.
    setCloudSetting(run.data);
    if (draw)
      return drawCloud(*this, run);
    int next = kVyNormal;
    if (is(answer, L"_SETTINGS"))
      next = result == kVyNormal ? settingsPrompt(*this, run) : kVyNormal;
    else if (is(answer, L"_STYLE"))
      next = stylePrompt(*this, run);
    else
    {
      // Takes RAdius and any answer not handled above. Cancelling the radius ends the command with
      // kVyNormal, whereas a cancel from the style or settings steps is returned as it is.
      next = ObtainNewRadius(run.data);
      if (next == kVyCancel)
        return kVyNormal;
      if (next == kVyNormal)
        CVyCloudBase::saveSettings(context, run.data);
    }
    if (next != kVyNormal)
      return next;
  }
}
