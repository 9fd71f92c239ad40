/*
 * Asks for the new value of one property at a time and turns typed names into object ids. An input
 * function normally stores the answer in run.current, raises the property's flag in run.changed
 * and returns kGoOn, after which the caller writes the entities. Print style is the exception: it
 * is written to the entities here and its result ends the property loop. The lookup functions at
 * the end work in both directions, giving the names offered as defaults and finding the ids for
 * replies.
 */
#include "VyCommandChange.h"
#include "VyPropertyLoop.h"

#include "CVyDatabase.h"
#include "CVyMainWindow.h"
#include "CVyPropertyInput.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbDictionary.h"
#include "OdDbEntity.h"
#include "OdDbLayerTable.h"
#include "OdDbLinetypeTable.h"
#include "OdDbMaterial.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

using namespace VyPropertyLoop;

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandChange", text);
}

// Starts the prompt: "varies" when the entities differ, else the offered text, which is
// then also the answer to Enter. Gives the prompt and, when offered, the default.
CVyString namePrompt(Run& run, Property property, const char* text, const CVyString& offered,
                     const CVyString*& defaultText)
{
  // defaultText is left pointing at the caller's own string, so offered has to outlive the input
  // call that receives the pointer. It is null when the entities differ, because no single value
  // could stand for Enter.
  const CVyString varies(tr("varies"));
  defaultText = run.varies[property] ? nullptr : &offered;
  return run.io->FormatStringPrompt(CVyString(tr(text)), run.varies[property] ? &varies : &offered);
}

// The result of a name input that ends the loop, or kGoOn to look the reply up.
int endsLoop(Run& run, int result)
{
  if (result == kVyCancel)
    return kVyCancel;
  // A keyword typed in place of a name is passed up and ends the loop. Callers test the returned
  // value as a condition, so kGoOn has to be zero for them to reach their lookup.
  if (result != kVyNormal && !run.io->GetInputKeyword().isEmpty())
    return result;
  return kGoOn;
}

void say(Run& run, const QString& message)
{
  run.io->PrintMessage(CVyString(message));
}

void listPlotStyles(Run& run)
{
  say(run, tr("PrintStyles:"));
  say(run, QStringLiteral("================="));
  say(run, QStringLiteral("ByBlock"));
  say(run, QStringLiteral("ByLayer"));
  // The names are collected before printing so that they can be sorted without regard to case.
  // ByBlock and ByLayer stay on top, outside the sort, and are the whole list when the dictionary
  // does not open.
  QStringList names;
  if (OdDbDictionaryPtr dictionary = OdDbObjectPtr(run.db->getPlotStyleNameDictionaryId().openObject()))
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
      names << it->name().toQString();
  names.sort(Qt::CaseInsensitive);
  for (const QString& name : names)
    say(run, QCoreApplication::translate("CVyCommandChange", name.toUtf8().constData()));
  if (CVyMainWindow* window = GetVySystemServices()->GetMainWindow(false))
    window->ShowCommandHistory(true);
}

// Every entity of the working list gets the print style.
void writePlotStyle(Run& run, OdDb::PlotStyleNameType type, OdDbObjectId id)
{
  // Ids that do not open for write as entities are passed over. The callers pass a null id for
  // ByLayer and ByBlock, where the type alone says what is meant.
  for (OdDbObjectId entityId : run.ids)
    if (OdDbEntityPtr entity = OdDbEntity::cast(entityId.openObject(OdDb::kForWrite).get()))
      entity->setPlotStyleName(type, id, true);
}

CVyString firstPlotStyleName(Run& run)
{
  // front() needs a non-empty list, which DoProperties ensures before it asks for a property.
  OdDbEntityPtr first = OdDbEntity::cast(run.ids.front().openObject().get());
  return first ? CVyString(tr(first->plotStyleName().toQString().toUtf8().constData())) : CVyString();
}

// Turns a percentage of clearness into the opposite scale of opacity, with the fraction cut off. 0
// gives x = 1.0 and 0x020000FF; 50 gives x = 0.5, 127.5 cut to 127, and so 0x0200007F. Values
// outside 0 to 100 are clamped to the two ends.
OdCmTransparency transparencyOfPercent(int percent)
{
  const double x = percent / -100.0 + 1.0;
  OdCmTransparency t;
  if (x < 0.0)
    t.serializeIn(0x02000000u);
  else if (x > 1.0)
    t.serializeIn(0x020000FFu);
  else
    t.serializeIn(0x02000000u + (OdUInt32(x * 255.0) & 0xFF));
  return t;
}
} // namespace

// Repeats the question until a reply names an existing layer or the input ends the loop. A layer
// that exists but is refused leads back to the property question instead of asking for another
// name.
int VyPropertyLoop::EditLayer(Run& run)
{
  for (;;)
  {
    // Clears restrictions that an earlier input may have set, such as the ban on zero and negative
    // numbers for the linetype scale.
    run.io->SetInputFlags(0);
    const CVyString offered = CVyCommandChange::getLayerName(run.db, run.current.layerId);
    const CVyString* defaultText = nullptr;
    const CVyString prompt = namePrompt(run, kLayer, "Specify layer", offered, defaultText);
    CVyString reply;
    const int result = run.io->GetString(1, prompt, defaultText, reply);
    if (const int end = endsLoop(run, result))
      return end;
    const OdDbObjectId id = OdDbSymbolTable::findRecord(run.db->getLayerTableId(), reply);
    if (id.isNull())
    {
      say(run, tr("Cannot find layer \"%1\".").arg(reply.toQString()));
      continue;
    }
    OdDbLayerTableRecordPtr layer = id.safeOpenObject();
    // Dependent layers belong to an external reference, so entities of this drawing are not put on
    // them. Nothing is flagged as changed, and the caller therefore writes nothing.
    if (layer->isDependent())
    {
      say(run, tr("Invalid layer name."));
      return kGoOn;
    }
    run.current.layerId = id;
    run.changed[kLayer] = true;
    return kGoOn;
  }
}

// Works like the layer question, with an unknown name asked for again, but accepts any linetype
// record that is found.
int VyPropertyLoop::EditLinetype(Run& run)
{
  for (;;)
  {
    run.io->SetInputFlags(0);
    const CVyString offered = CVyCommandChange::getLineTypeName(run.db, run.current.linetypeId);
    const CVyString* defaultText = nullptr;
    const CVyString prompt = namePrompt(run, kLinetype, "Specify style", offered, defaultText);
    CVyString reply;
    const int result = run.io->GetString(1, prompt, defaultText, reply);
    if (const int end = endsLoop(run, result))
      return end;
    const OdDbObjectId id = OdDbSymbolTable::findRecord(run.db->getLinetypeTableId(), reply);
    if (id.isNull())
    {
      say(run, tr("Cannot find LineStyle \"%1\".").arg(reply.toQString()));
      continue;
    }
    run.current.linetypeId = id;
    run.changed[kLinetype] = true;
    return kGoOn;
  }
}

int VyPropertyLoop::EditLinetypeScale(Run& run)
{
  // A linetype scale has to be greater than zero, so the input itself refuses other numbers.
  run.io->SetInputFlags(kVyInputNoZero | kVyInputNoNegative);
  // The default is a copy because GetReal writes its answer into run.current.linetypeScale, the
  // very field the default comes from.
  const double offered = run.current.linetypeScale;
  const CVyString text(tr("Specify scale factor"));
  const CVyString varies(tr("varies"));
  const bool vary = run.varies[kLinetypeScale];
  const CVyString prompt = vary ? run.io->FormatStringPrompt(text, &varies) : run.io->FormatDistancePrompt(text, &offered);
  const int result = run.io->GetReal(prompt, vary ? nullptr : &offered, run.current.linetypeScale);
  return AfterValueInput(run, kLinetypeScale, result);
}

int VyPropertyLoop::EditLineWeight(Run& run)
{
  for (;;)
  {
    run.io->SetInputFlags(0);
    const CVyString offered = ConvertLineweightToName(run.current.lineWeight);
    const CVyString* defaultText = nullptr;
    const CVyString prompt = namePrompt(run, kLineWeight, "Specify lineweight", offered, defaultText);
    CVyString reply;
    const int result = run.io->GetString(0, prompt, defaultText, reply);
    if (const int end = endsLoop(run, result))
      return end;
    // On failure run.current.lineWeight is untouched, so the next pass offers the same default
    // again. Passing run.io lets the conversion tell the user when it had to round.
    if (!CVyCommandChange::convertStringToLineweight(reply, run.current.lineWeight, run.io))
    {
      say(run, tr("A weight in LineWeight UnitSystem is required."));
      continue;
    }
    run.changed[kLineWeight] = true;
    return kGoOn;
  }
}

// Asks only once: an unknown name is reported and control returns to the property question with no
// change flagged.
int VyPropertyLoop::EditMaterial(Run& run)
{
  run.io->SetInputFlags(0);
  const CVyString offered = CVyCommandChange::getMaterialName(run.db, run.current.materialId);
  const CVyString* defaultText = nullptr;
  const CVyString prompt = namePrompt(run, kMaterial, "Specify material", offered, defaultText);
  CVyString reply;
  const int result = run.io->GetString(1, prompt, defaultText, reply);
  if (const int end = endsLoop(run, result))
    return end;
  const OdDbObjectId id = CVyCommandChange::getMaterialId(run.db, reply);
  if (id.isNull())
  {
    say(run, tr("Cannot find Material \"%1\".").arg(reply.toQString()));
    return kGoOn;
  }
  run.current.materialId = id;
  run.changed[kMaterial] = true;
  return kGoOn;
}

// Differs from the other inputs in how it ends. Success returns kVyNormal, which makes
// DoProperties leave its loop, while cancelling or giving an unknown name returns kGoOn and so
// leads back to the property question. The new style goes straight to the entities, and neither
// run.current nor run.changed is touched.
int VyPropertyLoop::EditPlotStyle(Run& run)
{
  for (;;)
  {
    run.keywords.Clear();
    run.keywords.Add(CVyString(L"_?"), CVyString(QCoreApplication::translate(
                                            "CVyCommandChange", "? to list,?",
                                            "[PROPERTIES] Command Option: Upper- and Lowercase letters are relevant.")));
    run.io->SetInputFlagsAndKeywords(0, run.keywords);
    // The default is read from the first entity on each pass, not from run.current, which holds
    // the style's id and not its name.
    const CVyString offered = firstPlotStyleName(run);
    const CVyString* defaultText = nullptr;
    const CVyString prompt = namePrompt(run, kPlotStyle, "Specify Print Style", offered, defaultText);
    CVyString reply;
    const int result = run.io->GetString(1, prompt, defaultText, reply);
    if (result == kVyCancel)
      return kGoOn;
    const QString name = reply.toQString().trimmed();
    // The question mark can arrive as a keyword or as plain text, with or without the underscore,
    // and both ways show the list and then ask again.
    const bool listing = result == kVyKeyword ? run.io->GetInputKeyword().equalNoCase(CVyString(L"_?"))
                                              : result == kVyNormal && (name == "?" || name == "_?");
    if (listing)
    {
      listPlotStyles(run);
      continue;
    }
    // What is left here is neither a name, a cancel nor a list request, for example Enter without
    // a default, so the question is repeated.
    if (result != kVyNormal)
      continue;
    if (name.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) == 0)
      writePlotStyle(run, OdDb::kPlotStyleNameByLayer, OdDbObjectId());
    else if (name.compare(QLatin1String("ByBlock"), Qt::CaseInsensitive) == 0)
      writePlotStyle(run, OdDb::kPlotStyleNameByBlock, OdDbObjectId());
    else
    {
      // ByLayer and ByBlock are compared before this lookup because they are plot style types and
      // need no id from the dictionary.
      const OdDbObjectId id = CVyCommandChange::getPlotStyleId(run.db, reply);
      if (id.isNull())
      {
        say(run, tr("Cannot find Print Style \"%1\".").arg(reply.toQString()));
        return kGoOn;
      }
      writePlotStyle(run, OdDb::kPlotStyleNameById, id);
    }
    return kVyNormal;
  }
}

// Accepts a whole percentage from 0 to 90 or one of two keywords. offeredText stays empty only
// when a number can be offered; otherwise the prompt shows the text and GetInteger gets no
// default.
int VyPropertyLoop::EditTransparency(Run& run)
{
  const char* comment = "[PROPERTIES-TRANSPARENCY] Command Option: Upper- and Lowercase letters are relevant.";
  run.keywords.Clear();
  run.keywords.Add(CVyString(L"_byLayer"), CVyString(QCoreApplication::translate("CVyCommandChange", "byLayer", comment)));
  run.keywords.Add(CVyString(L"_byBlock"), CVyString(QCoreApplication::translate("CVyCommandChange", "byBlock", comment)));
  // The keywords are read back by position below, so byLayer has to stay at index 0 and byBlock at
  // index 1.
  const OdCmTransparency current = run.current.transparency;
  CVyString offeredText;
  if (run.varies[kTransparency])
    offeredText = CVyString(tr("varies"));
  else if (current.isByBlock())
    offeredText = run.keywords.At(1).local;
  else if (current.isByLayer())
    offeredText = run.keywords.At(0).local;
  // Reverses transparencyOfPercent: alpha 127 gives 1 - 127/255 = 0.50196, which is cut to 50, and
  // alpha 0 gives 100. A value that is not set by alpha counts as 0.
  const int percent = current.isByAlpha() ? int((current.alpha() / -255.0 + 1.0) * 100.0) : 0;
  // Fully clear (100 %) lies outside what may be typed: shown, but Enter keeps it as it is.
  if (offeredText.isEmpty() && percent > 90)
    offeredText = CVyString(QString::number(percent));
  run.io->SetInputFlagsAndKeywords(0, run.keywords);
  const CVyString text(tr("Specify transparency"));
  const bool offerNumber = offeredText.isEmpty();
  const CVyString prompt =
    offerNumber ? run.io->FormatIntegerPrompt(text, &percent) : run.io->FormatStringPrompt(text, &offeredText);
  // The answer has its own variable because percent is handed over as the default in the same
  // call.
  int answer = percent;
  const int result = run.io->GetInteger(prompt, offerNumber ? &percent : nullptr, answer, 0, 90);
  OdCmTransparency chosen;
  if (result == kVyNormal)
    chosen = transparencyOfPercent(answer);
  else if (result != kVyCancel && run.io->GetInputKeyword().isEmpty())
    return kGoOn; // Enter keeps every entity's transparency
  else if (result == kVyKeyword && run.io->GetInputKeyword().equalNoCase(CVyString(L"_BYLAYER")))
    chosen.setMethod(OdCmTransparency::kByLayer);
  else if (result == kVyKeyword && run.io->GetInputKeyword().equalNoCase(CVyString(L"_BYBLOCK")))
    chosen.setMethod(OdCmTransparency::kByBlock);
  else
    return result;
  run.current.transparency = chosen;
  run.changed[kTransparency] = true;
  return kGoOn;
}

// Tries the three names first and a number second. weight is written only just before returning
// true, so callers can pass their current value and keep it on failure.
bool CVyCommandChange::convertStringToLineweight(CVyString& reply, OdDb::LineWeight& weight, CVyUserIO* io)
{
  const QString text = reply.toQString();
  const struct
  {
    const char* word;
    OdDb::LineWeight weight;
  } kNamed[] = {{"ByBlock", OdDb::kLnWtByBlock}, {"ByLayer", OdDb::kLnWtByLayer}, {"ByDefault", OdDb::kLnWtByLwDefault}};
  int found = 0;
  OdDb::LineWeight named = OdDb::kLnWtByLayer;
  // The test asks whether the word contains the reply, so any fragment will do: "lay" finds only
  // ByLayer, and "def" only ByDefault. Digits occur in none of the words, so numbers pass on to
  // the conversion below.
  for (const auto& n : kNamed)
    if (QString::fromLatin1(n.word).contains(text, Qt::CaseInsensitive))
    {
      ++found;
      named = n.weight;
    }
  // An ambiguous fragment is refused: "by" is in all three words and "e" in two. An empty reply is
  // contained in every word and is refused here too.
  if (found > 1)
    return false;
  if (found == 1)
  {
    weight = named;
    return true;
  }
  bool ok = false;
  const double mm = text.toDouble(&ok);
  if (!ok || !std::isfinite(mm))
    return false;
  // Hundredths of a millimetre, which are also the numeric values of OdDb::LineWeight, so the
  // winner can be cast directly.
  static const int kValid[] = {5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211, 0};
  int best = kValid[0];
  double nearest = std::abs(mm - best / 100.0);
  for (int hundredths : kValid)
  {
    const double difference = std::abs(mm - hundredths / 100.0);
    // 0.27 is 0.02 from 25 and 0.03 from 30, so 25 wins; 5 mm ends at the largest entry, 211. On
    // an exact tie the earlier entry stays.
    if (difference < nearest)
    {
      nearest = difference;
      best = hundredths;
    }
  }
  weight = OdDb::LineWeight(best);
  // The small tolerance keeps floating-point noise from being reported as rounding, so a typed
  // 0.25 is accepted silently.
  if (nearest > 1e-10 && io)
    io->PrintMessage(CVyString(tr("LineWeight rounded to nearest valid value of %1")
                                 .arg(ConvertLineweightToName(weight).toQString())));
  return true;
}

CVyString CVyCommandChange::getLayerName(CVyDatabase*, const OdDbObjectId& id)
{
  // An id that does not open as an object gives an empty name, and the prompt then offers an empty
  // text.
  OdDbLayerTableRecordPtr layer = OdDbObjectPtr(id.openObject());
  return layer ? CVyString(layer->getName()) : CVyString();
}

CVyString CVyCommandChange::getLineTypeName(CVyDatabase* db, const OdDbObjectId& id)
{
  // The built-in linetypes are recognised by id, without opening their records. Other names come
  // from the table record as stored, or are empty when it does not open.
  if (id == db->getLinetypeContinuousId())
    return CVyString(tr("Continuous"));
  if (id == db->getLinetypeByLayerId())
    return CVyString(L"ByLayer");
  if (id == db->getLinetypeByBlockId())
    return CVyString(L"ByBlock");
  OdDbLinetypeTableRecordPtr linetype = OdDbObjectPtr(id.openObject());
  return linetype ? CVyString(linetype->getName()) : CVyString();
}

CVyString CVyCommandChange::getMaterialName(CVyDatabase* db, const OdDbObjectId& id)
{
  // ByLayer and ByBlock are matched by id so that their names are the same fixed words whatever
  // their material objects are called.
  if (id == db->byLayerMaterial())
    return CVyString(L"ByLayer");
  if (id == db->byBlockMaterial())
    return CVyString(L"ByBlock");
  OdDbMaterialPtr material = OdDbObjectPtr(id.openObject());
  return material ? CVyString(material->name()) : CVyString();
}

OdDbObjectId CVyCommandChange::getMaterialId(CVyDatabase* db, const CVyString& name)
{
  // A missing dictionary and an unknown name both end in a null id, which is what EditMaterial
  // tests before it stores anything.
  OdDbDictionaryPtr materials = OdDbObjectPtr(db->getMaterialDictionaryId(true).openObject());
  return materials ? materials->getAt(name) : OdDbObjectId();
}

OdDbObjectId CVyCommandChange::getPlotStyleId(CVyDatabase* db, const CVyString& name)
{
  // Gives a null id under the same conditions as the material lookup. EditPlotStyle handles
  // ByLayer and ByBlock itself and does not come here for them.
  OdDbDictionaryPtr names = OdDbObjectPtr(db->getPlotStyleNameDictionaryId(true).openObject());
  return names ? names->getAt(name) : OdDbObjectId();
}
