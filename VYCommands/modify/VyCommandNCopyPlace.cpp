// COPYNESTED's second phase: the copies moved by a base point and second point or a
// displacement, or placed again and again (Multiple, Pattern, Fit, Undo).
#include "VyCommandNCopy.h"

#include "CVyCommandContext.h"
#include "CVyCustomActionData.h"
#include "CVyDocument.h"
#include "CVySelectionSetTranslateTracker.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "VyCommandUtils.h"
#include "VyConstraintsHelper.h"

namespace
{
CVyString tr(const char* text, const char* comment = nullptr)
{
  return CVyString(QCoreApplication::translate("CVyCommandNCopy", text, comment));
}

CVyString option(const char* text)
{
  return tr(text, "Command Option: Upper- and Lowercase letters are relevant.");
}

constexpr int kDefaultCount = 5;

} // namespace

struct CVyCommandNCopy::Place
{
  CVyCommandContext* context;
  CVyUserIO* io;
  CVyDocument* document;
  CVyDatabase* database;
  std::vector<OdDbObjectId>& sources;
  VyConstraints::Helper& constraints;
  OdGePoint3d basePoint;
  OdGePoint3d ucsOrigin;
  OdGeVector3d displacement;
  bool displacementMode = false;
  bool multiple = false;
  bool patternChosen = false;
  bool fit = false;
  int count = 1;
  int placed = 0;
};

int CVyCommandNCopy::basePoint(Place& run)
{
  for (;;)
  {
    CVyKeywordArray keywords;
    keywords.push_back(CVyString(L"_Displacement"), option("Displacement"));
    if (!run.multiple)
      keywords.push_back(CVyString(L"_Multiple"), option("Multiple"));
    run.io->SetInputFlagsAndKeywords(0, keywords);
    const CVyString prompt = run.io->FormatOptionsPrompt(option("Displacement"), tr("Specify from point"));
    keywords.push_back(CVyString(L"_Relative point"), tr("Relative point"));
    run.io->SetInputFlagsAndKeywords(8, keywords);
    const int result = run.io->GetPoint(prompt, nullptr, nullptr, run.basePoint);
    if (result == kVyNormal)
      return kVyNormal;
    if (result != kVyKeyword)
      return result;
    CVyString keyword = run.io->GetInputKeyword();
    if (keyword.isEmpty() || keyword.equalNoCase(CVyString(L"_DISPLACEMENT")) ||
        keyword.equalNoCase(CVyString(L"_RELATIVE")))
      return displacement(run);
    if (keyword.equalNoCase(CVyString(L"_MULTIPLE")))
      run.multiple = true;
  }
}

int CVyCommandNCopy::displacement(Place& run)
{
  // The displacement is typed in the user coordinate system: its offset from that system's
  // origin, where the preview starts too.
  const auto known = m_lastDisplacement.find(run.document->GetSerial());
  const OdGePoint3d defaultPoint =
    run.ucsOrigin + (known == m_lastDisplacement.end() ? OdGeVector3d() : known->second.asVector());
  run.io->SetInputFlagsAndKeywords(8, CVyKeywordArray());
  const CVyString prompt = run.io->FormatPointPrompt(tr("Specify displacement"), &defaultPoint);
  OdGePoint3d entered = defaultPoint;
  int result;
  {
    CVySelectionSetTranslateTracker tracker(run.document, run.sources, run.ucsOrigin, 1, true);
    result = run.io->GetPoint(prompt, &defaultPoint, &run.ucsOrigin, entered, &tracker);
  }
  if (result != kVyNormal)
    return result;
  run.displacement = entered - run.ucsOrigin;
  m_lastDisplacement[run.document->GetSerial()] = OdGePoint3d::kOrigin + run.displacement;
  run.displacementMode = true;
  run.multiple = false;
  return kVyNormal;
}

int CVyCommandNCopy::askCount(Place& run)
{
  const auto known = m_lastPatternCount.find(run.document->GetSerial());
  const int defaultCount = known == m_lastPatternCount.end() ? kDefaultCount : known->second;
  run.io->SetEnterHint(CVyString());
  run.io->SetInputFlagsAndKeywords(6, CVyKeywordArray());
  int value = defaultCount;
  const int result = run.io->GetInteger(
    run.io->FormatIntegerPrompt(tr("Specify number of elements to pattern"), &defaultCount), &defaultCount, value, 2,
    32767);
  // An answer that is neither a number nor a cancel keeps single copies.
  if (result == kVyNormal)
  {
    m_lastPatternCount[run.document->GetSerial()] = value;
    run.count = value - 1;
  }
  run.fit = false;
  return result;
}

std::map<OdDbObjectId, OdDbObjectId> CVyCommandNCopy::layerMap(CVyDatabase* database)
{
  std::map<OdDbObjectId, OdDbObjectId> layers;
  OdDbLayerTablePtr table = database->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  for (const auto& entry : m_copyRecords)
  {
    const CVyObjectLayerProperty& record = *entry.second;
    const CVyString name = record.fromReference ? CopyLayerName(record.layerName, m_copyOption) : record.layerName;
    OdDbObjectId layer = table->getAt(name);
    if (layer.isNull() && record.fromReference && record.layer)
    {
      OdSmartPtr<OdDbLayerTableRecord> made = OdDbLayerTableRecord::createObject();
      made->setName(name);
      // In the drawing first: its freeze in the viewports and its viewport overrides need
      // its id.
      layer = table->add(made);
      CopyLayerProperties(OdSmartPtr<CVyDatabase>(database), made, record.layer, false);
    }
    // A layer found nowhere leaves the entity on its own layer.
    if (!layer.isNull())
      layers[entry.first] = layer;
  }
  return layers;
}

void CVyCommandNCopy::placeOnce(Place& run, const OdGeVector3d& offset)
{
  CVyRecordSwitchOff switchOff(run.document->GetActionRecorder());
  run.database->startUndoRecord();
  VyCommandUtils::TransactionScope transaction(run.database);
  const std::map<OdDbObjectId, OdDbObjectId> layers = layerMap(run.database);
  const bool newCopies = run.multiple || run.patternChosen;
  const OdDbObjectId owner =
    CVyUtils::IsModelModeActive(run.database) ? run.database->getModelSpaceId() : run.database->GetActivePaperSpaceBlockId();
  for (int i = 1; i <= run.count; ++i)
  {
    const double t = run.fit ? double(i) / run.count : double(i);
    const OdGeMatrix3d move = OdGeMatrix3d::translation(offset * t);
    for (OdDbObjectId source : run.sources)
    {
      OdDbObjectId target = newCopies ? getClonedIdOf(source, owner) : source;
      if (target.isNull())
        target = source;
      OdDbEntityPtr entity = OdDbEntity::cast(target.openObject(OdDb::kForWrite).get());
      if (!entity)
        continue;
      entity->transformBy(move);
      const auto layer = layers.find(source);
      if (layer != layers.end())
        entity->setLayer(layer->second, true);
    }
  }
  transaction.End();
  run.count = 1;
  run.constraints.Calculate();
  ++run.placed;
}

int CVyCommandNCopy::placements(Place& run)
{
  for (;;)
  {
    VyCommandUtils::SetLastPointUnrecorded(run.database, run.basePoint);
    if (run.displacementMode)
    {
      placeOnce(run, run.displacement);
      return kVyNormal;
    }
    CVyKeywordArray keywords;
    if (run.fit || run.count == 1)
      keywords.push_back(CVyString(L"_Pattern"), option("Pattern"));
    if (!run.fit && run.count > 1)
      keywords.push_back(CVyString(L"_Fit"), option("Fit"));
    if (run.placed > 0)
    {
      keywords.push_back(CVyString(L"_Exit"), option("Exit"));
      keywords.push_back(CVyString(L"_Undo"), option("Undo"));
    }
    run.io->SetInputFlagsAndKeywords(0, keywords);
    CVyString prompt;
    if (run.placed == 0)
    {
      if (run.count == 1)
        run.io->SetEnterHint(tr("Enter to use first point as displacement"));
      prompt = run.io->FormatPrompt(tr("Specify second point"));
    }
    else
      prompt = run.io->FormatOptionsPrompt(CVyKeywordArray::DisplayWord(keywords.At(0)), tr("Specify second point"));
    if (run.count == 1)
    {
      keywords.push_back(CVyString(L"_Array"), option("Array"));
      run.io->SetInputFlagsAndKeywords(0, keywords);
    }
    OdGePoint3d second;
    int result;
    {
      CVySelectionSetTranslateTracker tracker(run.document, run.sources, run.basePoint, run.count, !run.fit);
      result = run.io->GetPoint(prompt, nullptr, &run.basePoint, second, &tracker);
    }
    run.io->SetEnterHint(CVyString());
    const bool goOn = run.multiple || run.patternChosen;
    if (result == kVyNormal)
    {
      placeOnce(run, second - run.basePoint);
      if (!goOn)
        return kVyNormal;
      continue;
    }
    if (result != kVyKeyword)
    {
      clear(run.sources);
      return kVyNormal;
    }
    const CVyString keyword = run.io->GetInputKeyword();
    if (keyword.isEmpty())
    {
      if (run.count > 1)
        continue;
      if (run.placed > 0 || run.count == 0)
        return kVyNormal;
      // The base point, as typed in the user system, is the displacement.
      run.multiple = false;
      placeOnce(run, run.basePoint - run.ucsOrigin);
      if (!run.patternChosen)
        return kVyNormal;
      continue;
    }
    if (keyword.equalNoCase(CVyString(L"_EXIT")))
      return kVyNormal;
    if (keyword.equalNoCase(CVyString(L"_UNDO")))
      VyCommandUtils::UndoCountedStep(run.database, run.placed, run.io, tr("Command has been completely undone."));
    else if (keyword.equalNoCase(CVyString(L"_FIT")))
      run.fit = true;
    else if ((keyword.equalNoCase(CVyString(L"_PATTERN")) || keyword.equalNoCase(CVyString(L"_ARRAY"))) &&
             run.count == 1)
    {
      run.patternChosen = true;
      if (askCount(run) == kVyCancel)
        return kVyNormal;
    }
    else if (keyword.equalNoCase(CVyString(L"_PATTERN")) || keyword.equalNoCase(CVyString(L"_ARRAY")))
    {
      run.patternChosen = true;
      run.fit = false;
    }
    if (!(run.multiple || run.patternChosen))
      return kVyNormal;
  }
}

int CVyCommandNCopy::placement(CVyCommandContext* context, CVyUserIO* io, std::vector<OdDbObjectId>& sources)
{
  CVyDocument* document = context->getDocument();
  CVyDatabase* database = document->GetDatabase();
  VyConstraints::Helper constraints(document, 5);
  Place run{context, io, document, database, sources, constraints};
  OdGeVector3d xAxis, yAxis;
  database->GetUcs(run.ucsOrigin, xAxis, yAxis);
  const int result = basePoint(run);
  if (result != kVyNormal)
  {
    clear(sources);
    return result;
  }
  // One block for the placements, closed on every way out; each placement is one record
  // inside it, so that Undo takes back one placement. The block starts on a record of its
  // own, after the copies of the picks.
  database->startUndoRecord();
  VyCommandUtils::UndoBlock block(database);
  return placements(run);
}
