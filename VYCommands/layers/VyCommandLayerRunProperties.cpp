// The options of -LAYER that set one property of named layers.
#include "VyCommandLayerRun.h"

#include "CVyDatabase.h"
#include "CVyPrintStyleInput.h"
#include "CVyPropertyInput.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbDictionary.h"
#include "OdDbLinetypeTable.h"
#include "OdDbMaterial.h"
#include "OdWildcard.h"

namespace
{
const char* const kMaterialGroup = "[GROUP MATERIAL] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kSpecifyGroup = "[GROUP SPECIFY] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kPrintableGroup = "[GROUP PRINTABLE] Command Option: Upper- and Lowercase letters are relevant.";
} // namespace

// Property options with their value ready end here. The value must have the type listed beside the
// operation in eOp, since QVariant does not check it at compile time.
CVyCommandLayerRun::Outcome CVyCommandLayerRun::LayerStep(const CVyString& promptText, bool withDefault,
                                                          CVyCommandLayer::eOp operation, const QVariant& value,
                                                          bool endOnCode)
{
  // Without a default the empty string stands for "none" in GetLayerName, and the prompt gets a
  // null pointer so that no default is shown.
  const CVyString active = withDefault ? ActiveLayerName() : CVyString();
  m_io->SetInputFlags(0);
  const CVyString prompt = m_io->FormatStringPrompt(promptText, withDefault ? &active : nullptr);
  const int code = CVyCommandLayer::GetLayerName(m_context, prompt, active, &m_reply);
  // A cancel would end the run through Back too, as MainLoop checks for it. What endOnCode decides
  // is the rest: with true a kVyError ends the run, with false it leads back to the main prompt.
  if (code != kVyNormal)
    return endOnCode || code == kVyCancel ? End(code) : Back(code);
  OdDbLayerTablePtr table = OpenLayers(OdDb::kForRead);
  if (!table)
    return End(kVyNormal);
  m_names.clear();
  CreateStringList(m_reply, m_names);
  if (!CVyCommandLayer::opOnLayer(table, m_names, operation, value, m_io, m_db))
    NoMatch();
  return Back(kVyNormal);
}

CVyCommandLayerRun::Outcome CVyCommandLayerRun::Color()
{
  // A layer's own colour: white until the answer says otherwise.
  OdCmColor color;
  color.setColorIndex(7);
  const int code = GetColor(m_io, color, false, false, CVyString(VyLayerTr("Specify linecolor")), false, false);
  if (code == kVyCancel)
    return End(kVyCancel);
  if (code != kVyNormal)
    return Back(code);
  // The colour travels as an OdCmColor inside the variant. The active layer is offered as default,
  // so Enter colours that one.
  return LayerStep(CVyString(VyLayerTr("Specify layer(s)")), true, CVyCommandLayer::eOpColor,
                   QVariant::fromValue(color), true);
}

CVyCommandLayerRun::Outcome CVyCommandLayerRun::Linetype()
{
  OdDbLinetypeTablePtr linetypes = OdDbLinetypeTablePtr(m_db->getLinetypeTableId().openObject());
  if (!linetypes)
    return End(kVyNormal);
  OdDbLayerTableRecordPtr active = OdDbLayerTableRecordPtr(m_db->getCLAYER().openObject());
  OdDbObjectId offered = active ? active->linetypeObjectId() : OdDbObjectId();
  // Released before the prompts and the change, since the active layer can be among the layers
  // changed later.
  active = nullptr;
  // Continuous is offered when the active layer could not be opened or refers to no linestyle.
  if (offered.isNull())
    offered = m_db->getLinetypeContinuousId();
  OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecordPtr(offered.openObject());
  // The record works both ways: it goes in as the offered linestyle and is read afterwards as the
  // chosen one. A null record means there is nothing to set.
  const int code = GetLinetype(m_context, record, false, CVyString(VyLayerTr("Specify linestyle")),
                               CVyString(VyLayerTr("Specify linestyle(s)")),
                               VyLayerTr("LineStyle \"%1\" not found. Use LineStyle command to load it."), QString(),
                               true);
  if (code != kVyNormal)
    return Back(code);
  if (!record)
    return Back(kVyNormal);
  // The id is looked up by name in this drawing's own table, which is where the layers' linestyle
  // ids must point.
  const OdDbObjectId chosen = linetypes->getAt(record->getName());
  return LayerStep(CVyString(VyLayerTr("Specify layer(s)")), true, CVyCommandLayer::eOpLinetype,
                   QVariant::fromValue(chosen), true);
}

CVyCommandLayerRun::Outcome CVyCommandLayerRun::Lineweight()
{
  OdDb::LineWeight weight = OdDb::kLnWtByLwDefault;
  bool valid = false;
  int code = kVyNormal;
  // Enter is no lineweight: the question stands until one is given or it is cancelled.
  while (code == kVyNormal && !valid)
    code = GetLineweight(m_io, false, CVyString(VyLayerTr("Specify lineweight")), weight, valid);
  if (code != kVyNormal)
    return Back(code);
  // Passed as a plain int, the form eOpLineweight is declared to carry.
  return LayerStep(CVyString(VyLayerTr("Specify layers(s)")), true, CVyCommandLayer::eOpLineweight, int(weight),
                   true);
}

// Asks for a material until one of the dictionary is named, then goes on to the layers. A listing
// in between returns to the same question, with the default worked out again.
CVyCommandLayerRun::Outcome CVyCommandLayerRun::Material()
{
  OdDbDictionaryPtr materials = OdDbDictionaryPtr(m_db->getMaterialDictionaryId(true).openObject());
  if (!materials)
    return End(kVyNormal);
  for (;;)
  {
    // The current material's name; where it opens not, the answer before stays the default.
    const OdString current = materials->nameAt(m_db->getCMATERIAL());
    // The current material replaces the remembered default each round. If it is "Global" and the
    // unknown name "Brick" is typed, the next round offers "Global" again; "Brick" would be
    // offered only where the current material gives no name.
    if (!current.isEmpty())
      m_materialDefault = CVyString(current);
    m_io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"_?,?"),
                                                      CVyString(VyLayerTr("? to list,?", kMaterialGroup))});
    const CVyString prompt = m_io->FormatStringPrompt(CVyString(VyLayerTr("Specify material")), &m_materialDefault);
    CVyString answer;
    int code = m_io->GetString(1, prompt, m_materialDefault.isEmpty() ? nullptr : &m_materialDefault, answer);
    // Enter comes back as kVyNone and is turned into the default answer. Without a default it
    // falls through to the keyword test and the question is asked again.
    if (code == kVyNone && !m_materialDefault.isEmpty())
    {
      answer = m_materialDefault;
      code = kVyNormal;
    }
    if (code == kVyCancel)
      return End(kVyCancel);
    if (code == kVyNormal)
    {
      m_materialDefault = answer;
      if (materials->has(answer))
        return MaterialLayers(materials->getAt(answer));
      Print(VyLayerTr("Cannot find Material \"%1\".").arg(answer.toQString()));
      continue;
    }
    if (m_io->GetInputKeyword().EqualsNoCase(L"_?"))
    {
      const Outcome listed = ListMaterials(materials);
      // A listing that was cancelled or failed leaves the option with its code; after a complete
      // one the material is asked for again.
      if (listed.code != kVyNormal)
        return listed;
    }
  }
}

// Unlike LayerStep, this checks the list and asks again when a piece is no valid name.
// CheckStringList cuts at stars, so "WALL*" is checked as WALL and still works as a pattern
// afterwards.
CVyCommandLayerRun::Outcome CVyCommandLayerRun::MaterialLayers(OdDbObjectId material)
{
  const CVyString active = ActiveLayerName();
  for (;;)
  {
    m_io->SetInputFlags(0);
    const CVyString prompt = m_io->FormatStringPrompt(CVyString(VyLayerTr("Specify layer(s)")), &active);
    const int code = CVyCommandLayer::GetLayerName(m_context, prompt, active, &m_reply);
    // Back is enough for a cancel as well, because MainLoop ends the run on that code.
    if (code != kVyNormal)
      return Back(code);
    if (!CheckStringList(m_reply))
    {
      Print(VyLayerTr("Invalid Layer name(s)."));
      continue;
    }
    OdDbLayerTablePtr table = OpenLayers(OdDb::kForRead);
    if (!table)
      return Back(kVyNormal);
    m_names.clear();
    CreateStringList(m_reply, m_names);
    if (!CVyCommandLayer::opOnLayer(table, m_names, CVyCommandLayer::eOpMaterial, QVariant::fromValue(material), m_io,
                                    m_db))
      Print(VyLayerTr("No matching layer name(s) found."));
    return Back(kVyNormal);
  }
}

CVyCommandLayerRun::Outcome CVyCommandLayerRun::ListMaterials(const OdDbDictionary* materials)
{
  const CVyString all(L"*");
  m_io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"*"), CVyString(VyLayerTr("* to list all,*", kSpecifyGroup))});
  const CVyString prompt = m_io->FormatStringPrompt(CVyString(VyLayerTr("Specify material(s)")), &all);
  m_io->SetInputFlags(0);
  CVyString answer;
  int code = m_io->GetString(1, prompt, &all, answer);
  // Enter comes back as kVyNone and stands for the star, which lists every material but the two
  // standard entries.
  if (code == kVyNone)
  {
    answer = all;
    code = kVyNormal;
  }
  if (code != kVyNormal)
    return Back(code);
  m_names.clear();
  CreateStringList(answer, m_names);
  Print(VyLayerTr(" Name            Description"));
  Print(QStringLiteral("---------------- ------------------"));
  if (!GetVySystemServices()->IsCommandHistoryShown())
    GetVySystemServices()->ShowCommandHistory();
  bool any = false;
  for (OdDbDictionaryIteratorPtr it = materials->newIterator(OdRx::kDictSorted); !it->done(); it->next())
  {
    // The standard entries stand for the layer's and the block's material, not for one.
    const OdString name = it->name();
    if (name.iCompare(L"ByBlock") == 0 || name.iCompare(L"ByLayer") == 0)
      continue;
    OdDbObjectPtr object = it->getObject();
    // The cast gives null for an entry that is no material; it is still listed, with an empty
    // description.
    OdDbMaterialPtr material = OdDbMaterial::cast(object.get());
    const QString description = material ? material->description().toQString() : QString();
    for (const CVyString& pattern : m_names)
      if (odutWcMatchNoCase(name, pattern))
      {
        // Negative widths align to the left: 16 and 18 characters, the lengths of the dashes in
        // the heading. "Oak" takes 5 with its quotes and gets 11 blanks; longer names are not cut.
        // A material matching two patterns is printed twice.
        Print(QStringLiteral("%1 %2").arg(QString('"' + name.toQString() + '"'), -16).arg(description, -18));
        any = true;
      }
  }
  if (!any)
    NoMatch();
  return Back(kVyNormal);
}

CVyCommandLayerRun::Outcome CVyCommandLayerRun::Transparency()
{
  m_io->SetInputFlags(0);
  m_io->SetEnterHint(CVyString(VyLayerTr("0-90")));
  const int start = 0;
  const CVyString prompt = m_io->FormatIntegerPrompt(CVyString(VyLayerTr("Specify transparency value")), &start);
  int percent = 0;
  const int code = m_io->GetInteger(prompt, &start, percent, 0, 90);
  if (code != kVyNormal)
    return Back(code);
  // Turns the percentage into the opacity the operation carries: 0 gives 1.0, 30 gives 0.7 and the
  // upper limit 90 gives 0.1. The limits passed to GetInteger thus keep a layer from becoming
  // fully invisible.
  const double opacity = (100.0 - percent) / 100.0;
  return LayerStep(CVyString(VyLayerTr("Specify layers(s)")), true, CVyCommandLayer::eOpTransparency, opacity, true);
}

CVyCommandLayerRun::Outcome CVyCommandLayerRun::Printable()
{
  const CVyKeywordArray::Keyword printable{CVyString(L"_PRintable"), CVyString(VyLayerTr("PRintable", kPrintableGroup))};
  const CVyKeywordArray::Keyword notPrintable{CVyString(L"_NOt printable"),
                                              CVyString(VyLayerTr("NOt printable", kPrintableGroup))};
  CVyKeywordArray keywords;
  keywords.Add(printable.global, printable.local);
  keywords.Add(notPrintable.global, notPrintable.local);
  m_io->SetInputFlagsAndKeywords(0, keywords);
  // The default shown is the choice Enter keeps: the one made last in this run.
  const CVyKeywordArray::Keyword& kept = m_printable ? printable : notPrintable;
  const CVyString prompt = m_io->FormatOptionsPrompt(kept.local, CVyString());
  // Added after the prompt is formatted, so "Plot" and "No plot" are accepted without being shown.
  keywords.Add(CVyString(L"_Plot"), CVyString(VyLayerTr("Plot", kPrintableGroup)));
  keywords.Add(CVyString(L"_No plot"), CVyString(VyLayerTr("No plot", kPrintableGroup)));
  m_io->SetInputFlagsAndKeywords(0, keywords);
  CVyString answer;
  const int code = m_io->GetKeyword(CVyString(prompt.toQString().trimmed() + ' '), kept.global, answer);
  if (code == kVyCancel)
    return End(kVyCancel);
  // Starting from the kept choice means that an answer matching neither pair, or a code other than
  // kVyNormal and cancel, leaves it unchanged.
  bool choice = m_printable;
  if (code == kVyNormal && (answer.EqualsNoCase(L"_PRINTABLE") || answer.EqualsNoCase(L"_PLOT")))
    choice = true;
  else if (code == kVyNormal && (answer.EqualsNoCase(L"_NOT") || answer.EqualsNoCase(L"_NO")))
    choice = false;
  const Outcome outcome =
    LayerStep(CVyString(VyLayerTr("Specify layer(s)")), false, CVyCommandLayer::eOpPlot, choice, false);
  // Remembered whatever the layer step returned, so the choice is the next default even if no
  // layer matched.
  m_printable = choice;
  return outcome;
}

CVyCommandLayerRun::Outcome CVyCommandLayerRun::PrintStyle()
{
  OdDbDictionaryPtr styles = OdDbDictionaryPtr(m_db->getPlotStyleNameDictionaryId(true).openObject());
  if (!styles)
    return End(kVyNormal);
  OdDbLayerTableRecordPtr active = OdDbLayerTableRecordPtr(m_db->getCLAYER().openObject());
  // Empty when the active layer cannot be opened; the prompt then has no style name to offer.
  const CVyString defaultName(active ? active->plotStyleName() : OdString());
  active = nullptr;
  CVyString name;
  for (;;)
  {
    // Cleared each round, so that a name refused before is not taken for a new answer when nothing
    // is entered.
    name = CVyString();
    const int code = GetPrintStyle(m_context, false, CVyString(VyLayerTr("Specify printstyle")), defaultName, name, true);
    if (code == kVyCancel)
      return End(kVyCancel);
    if (name.isEmpty())
      return Back(code);
    // A name missing from the dictionary, or one that came with another code, repeats the
    // question. The loop is left this way only with a style the drawing has.
    if (code == kVyNormal && styles->has(name))
      break;
  }
  return LayerStep(CVyString(VyLayerTr("Specify layer(s)")), true, CVyCommandLayer::eOpPlotStyle,
                   QVariant::fromValue(name), false);
}
