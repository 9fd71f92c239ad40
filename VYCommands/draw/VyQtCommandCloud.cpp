/*
 * Runs the cloud command as a question loop over one settings record. Execute loads the remembered
 * settings, updates those that follow the active values and enters run, which changes the record
 * until a shape, a picked entity or the accepted dialog leads to draw. draw makes the base curve,
 * hands it to the CVyCloudBase part of the object and repeats the cloud step with a new radius
 * while that step reports an error. The settings go in through setCloudSetting before
 * cloudBaseMain runs.
 */
#include "VyQtCommandCloud.h"

#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVyUserIO.h"
#include "OdDbLayerTable.h"
#include "VyCommandCloud.h"
#include "VyDlgCloudSettings.h"

namespace
{
// Qt uses this text as part of the lookup key, so changing it would lose the translations stored
// under it.
const char* const kOption = "Command Option: Upper- and Lowercase letters are relevant.";

CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandCloud", text, comment));
}

// Case is ignored, so the mixed-case keyword _entitY matches _ENTITY.
bool is(const CVyString& keyword, const wchar_t* upper)
{
  return keyword.equalNoCase(CVyString(upper));
}

CVyString recordName(const OdDbObjectId& id)
{
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(id.openObject().get());
  return record ? CVyString(record->getName()) : CVyString();
}

// The remembered settings with what is active now where they follow it.
void settle(CLOUDLINE_COMMAND_DATA& record, CVyDatabase* database)
{
  // A remembered layer name that this drawing's layer table does not have falls back to the
  // current layer, as an empty name does.
  if (record.activeLayer || record.layer.isEmpty() ||
      OdDbSymbolTable::findRecord(database->getLayerTableId(), record.layer).isNull())
  {
    record.layerId = database->getCLAYER();
    record.layer = recordName(record.layerId);
  }
  if (record.activeLineColor)
    record.lineColor = database->getCECOLOR();
  if (record.activeLineType)
  {
    record.lineTypeId = database->getCELTYPE();
    record.lineType = recordName(record.lineTypeId);
  }
  if (record.activeLineWeight)
    record.lineWeight = database->getCELWEIGHT();
}

int styleQuestion(CVyUserIO* io, CLOUDLINE_COMMAND_DATA& record)
{
  CVyKeywordArray keywords;
  keywords.push_back(CVyString(L"_Normal"), tr("Normal", kOption));
  keywords.push_back(CVyString(L"_Calligraphy"), tr("Calligraphy", kOption));
  // A style other than 0 or 1 gives -1, and the question is then asked without a default.
  const int index = record.style == 0 ? 0 : record.style == 1 ? 1 : -1;
  io->SetInputFlagsAndKeywords(0, keywords);
  const CVyString prompt =
    io->FormatOptionPrompt(index >= 0 ? CVyString(keywords.At(index).local) : CVyString(), tr("Specify option"));
  CVyString answer;
  const int result = io->GetKeyword(prompt, index >= 0 ? CVyString(keywords.At(index).global) : CVyString(), answer);
  if (result == kVyCancel || result == kVyError)
    return result;
  if (is(answer, L"_NORMAL"))
    record.style = 0;
  else if (is(answer, L"_CALLIGRAPHY"))
    record.style = 1;
  // An answer that matches neither keyword also ends here, with the style unchanged.
  return kVyNormal;
}

// The shape setting of the cloud types 0 to 2: their positions among the options.
int settingOfShape(int shape)
{
  return shape == 0 ? 2 : shape == 1 ? 0 : 1;
}
} // namespace

OdString CVyQtCommandCloud::localName() const
{
  return CVyString(
    QCoreApplication::translate("CVyCommandCloud", "CLOUD", "Command Name: Needs to be unique and all uppercase."));
}

int CVyQtCommandCloud::selectEntity(CVyCommandContext* context, OdSmartPtr<OdDbObject>& source,
                                    CLOUDLINE_COMMAND_DATA& record)
{
  return CVyCommandCloud::selectEntity(context, source, record);
}

int CVyQtCommandCloud::createDialog(CVyCommandContext* context, CLOUDLINE_COMMAND_DATA& record)
{
  CVyDlgCloudSettings dialog(OdSmartPtr<CVyDatabase>(context->getDocument()->GetDatabase()), record, nullptr);
  return dialog.exec() == QDialog::Accepted ? kVyNormal : kVyCancel;
}

int CVyQtCommandCloud::Execute(CVyCommandContext* context)
{
  CVyDocument* document = context ? context->getDocument() : nullptr;
  if (!document)
    return kVyError;
  CVyDatabase* database = document->GetDatabase();
  const int state = database->getCMDACTIVE();
  // Either bit 0x04 alone, or bit 0x20 when the context wants no dialogs, passes the whole command
  // to CVyCommandCloud. This comes before SetContext, so nothing has been set on this object by
  // then.
  if ((state & 0x04) || ((state & 0x20) && context->DialogsWanted() == 0))
  {
    CVyCommandCloud twin;
    return twin.Execute(context);
  }
  SetContext(context);
  if (!GetVyUserIO(context))
    return kVyError;
  CLOUDLINE_COMMAND_DATA record;
  // When no settings are found the record keeps its constructed values and is not settled.
  if (CVyCloudBase::FindSettings(document, record))
    settle(record, database);
  OdSmartPtr<OdDbObject> source;
  int result = kVyError;
  // An OdError becomes a kVyError result here so that the source and the curves are still released
  // below.
  try
  {
    result = run(context, record, source);
  }
  catch (const OdError&)
  {
    result = kVyError;
  }
  // The picked source is let go however the run ended.
  source = OdSmartPtr<OdDbObject>();
  ReleaseCurves();
  return result;
}

// Asks for an option until something is drawn, cancelled or fails. A style or radius answer and a
// dialog left without OK lead back to the question, with the same record carried along.
int CVyQtCommandCloud::run(CVyCommandContext* context, CLOUDLINE_COMMAND_DATA& record, OdSmartPtr<OdDbObject>& source)
{
  CVyUserIO* io = GetVyUserIO(context);
  for (;;)
  {
    CVyString radius;
    io->GetUnitsFormatter().FormatDistance(radius, record.radius, -1, -1, -1);
    io->PrintMessage(CVyString(tr("Radius = %1").toQString().arg(radius.toQString())));
    CVyKeywordArray keywords;
    keywords.push_back(CVyString(L"_Elliptical"), tr("Elliptical", kOption));
    keywords.push_back(CVyString(L"_Freehand"), tr("Freehand", kOption));
    keywords.push_back(CVyString(L"_Rectangular"), tr("Rectangular", kOption));
    keywords.push_back(CVyString(L"_RAdius"), tr("RAdius", kOption));
    keywords.push_back(CVyString(L"_entitY"), tr("entitY", kOption));
    keywords.push_back(CVyString(L"_seTtings"), tr("seTtings", kOption));
    const int setting = CVyCommandCloud::ShapeSetting();
    // Position of the default keyword: 4 is entitY, for a record that last used a picked entity;
    // otherwise the shared shape setting is already such a position.
    const int index = record.cloudType == 3 ? 4 : setting;
    io->SetInputFlagsAndKeywords(0, keywords);
    // The prompt is formed before Style and Object join the list; the second
    // SetInputFlagsAndKeywords call makes them valid answers as well.
    const CVyString prompt = io->FormatOptionPrompt(CVyString(keywords.At(index).local), tr("Specify option"));
    keywords.push_back(CVyString(L"_Style"), tr("Style", kOption));
    keywords.push_back(CVyString(L"_Object"), tr("Object", kOption));
    io->SetInputFlagsAndKeywords(0, keywords);
    CVyString answer;
    int result = io->GetKeyword(prompt, CVyString(keywords.At(index).global), answer);
    if (result == kVyCancel || result == kVyError)
      return result;
    // Cleared on every pass, so values left by an earlier entity pick do not reach a plain shape.
    record.reverse = false;
    record.isCloudEntity = false;
    record.entityType = 0;
    // The order matters, because the index of the matching name becomes the cloud type.
    static const wchar_t* const kShapes[] = {L"_RECTANGULAR", L"_ELLIPTICAL", L"_FREEHAND"};
    bool draw = false;
    for (int shape = 0; shape < 3; ++shape)
      if (is(answer, kShapes[shape]))
      {
        record.cloudType = shape;
        CVyCommandCloud::SetShapeSetting(settingOfShape(shape));
        draw = true;
      }
    if (is(answer, L"_ENTITY") || is(answer, L"_OBJECT"))
    {
      record.cloudType = 3;
      result = selectEntity(context, source, record);
      if (result == kVyCancel || result == kVyError)
        return result;
      draw = true;
    }
    setCloudSetting(record);
    // The settings were handed over just above, so draw is told not to do it again.
    if (draw)
      return this->draw(context, getCloudSetting(), record, source, false);
    if (is(answer, L"_SETTINGS"))
    {
      if (createDialog(context, record) != kVyNormal)
        continue;
      // A picked entity, type 3, has no shape position to remember.
      if (record.cloudType >= 0 && record.cloudType <= 2)
        CVyCommandCloud::SetShapeSetting(settingOfShape(record.cloudType));
      if (record.cloudType == 3)
      {
        result = selectEntity(context, source, record);
        if (result == kVyCancel || result == kVyError)
          return result;
      }
      // The dialog changed the record after setCloudSetting was called, so draw has to hand it
      // over anew.
      return this->draw(context, record, record, source, true);
    }
    if (is(answer, L"_STYLE"))
    {
      result = styleQuestion(io, record);
      if (result == kVyCancel || result == kVyError)
        return result;
      // The new style reaches the cloud settings on the next pass through setCloudSetting.
      continue;
    }
    // Answers that none of the tests above took arrive here, the radius option among them.
    result = ObtainNewRadius(record);
    if (result == kVyCancel)
      return kVyNormal;
    if (result == kVyError)
      return kVyError;
    // Saved at once, so a new radius is kept even if the command is cancelled at the next
    // question.
    CVyCloudBase::saveSettings(context, record);
  }
}

// Takes input by value, so the curve is made from a copy that later radius changes to the record
// do not touch.
int CVyQtCommandCloud::draw(CVyCommandContext* context, CLOUDLINE_COMMAND_DATA input, CLOUDLINE_COMMAND_DATA& record,
                            OdSmartPtr<OdDbObject> source, bool handRecord)
{
  OdSmartPtr<OdDbCurve> curve;
  if (!createCurve(context, curve, input, source) || curve.isNull())
    return kVyCancel;
  setBaseCurve(curve);
  if (handRecord)
    setCloudSetting(record);
  int result = cloudBaseMain(true);
  // An error from the cloud step is answered by asking for another radius and trying again on the
  // same base curve; cancelling that question ends the command.
  while (result == kVyError)
  {
    const int asked = ObtainNewRadius(record);
    if (asked == kVyCancel || asked == kVyError)
      return asked;
    setCloudSetting(record);
    result = cloudBaseMain(true);
  }
  if (result != kVyNormal)
    return result;
  // Reached only after a cloud was made, so a cancelled run stores nothing here.
  CVyCloudBase::saveSettings(context, record);
  CLOUDLINE_COMMAND_DATA::WriteStoredRadius(context->getDocument()->GetDatabase(), record.radius);
  return kVyNormal;
}
