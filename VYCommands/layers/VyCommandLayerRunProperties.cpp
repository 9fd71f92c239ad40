// The options of -LAYER that set one property of named layers.
#include "VyCommandLayerRun.h"

#include "CVyDatabase.h"
#include "CVyPrintStyleInput.h"
#include "CVyUserIO.h"
#include "OdDbDictionary.h"

namespace
{
const char* const kPrintableGroup = "[GROUP PRINTABLE] Command Option: Upper- and Lowercase letters are relevant.";
} // namespace

CVyCommandLayerRun::Outcome CVyCommandLayerRun::LayerStep(const CVyString& promptText, bool withDefault,
                                                          CVyCommandLayer::eOp operation, const QVariant& value,
                                                          bool endOnCode)
{
  const CVyString active = withDefault ? ActiveLayerName() : CVyString();
  m_io->SetInputFlags(0);
  const CVyString prompt = m_io->FormatStringPrompt(promptText, withDefault ? &active : nullptr);
  const int code = CVyCommandLayer::GetLayerName(m_context, prompt, active, &m_reply);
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

CVyCommandLayerRun::Outcome CVyCommandLayerRun::Color() { return Back(kVyNormal); }
CVyCommandLayerRun::Outcome CVyCommandLayerRun::Linetype() { return Back(kVyNormal); }
CVyCommandLayerRun::Outcome CVyCommandLayerRun::Lineweight() { return Back(kVyNormal); }
CVyCommandLayerRun::Outcome CVyCommandLayerRun::Material() { return Back(kVyNormal); }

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
  keywords.Add(CVyString(L"_Plot"), CVyString(VyLayerTr("Plot", kPrintableGroup)));
  keywords.Add(CVyString(L"_No plot"), CVyString(VyLayerTr("No plot", kPrintableGroup)));
  m_io->SetInputFlagsAndKeywords(0, keywords);
  CVyString answer;
  const int code = m_io->GetKeyword(CVyString(prompt.toQString().trimmed() + ' '), kept.global, answer);
  if (code == kVyCancel)
    return End(kVyCancel);
  bool choice = m_printable;
  if (code == kVyNormal && (answer.EqualsNoCase(L"_PRINTABLE") || answer.EqualsNoCase(L"_PLOT")))
    choice = true;
  else if (code == kVyNormal && (answer.EqualsNoCase(L"_NOT") || answer.EqualsNoCase(L"_NO")))
    choice = false;
  const Outcome outcome =
    LayerStep(CVyString(VyLayerTr("Specify layer(s)")), false, CVyCommandLayer::eOpPlot, choice, false);
  m_printable = choice;
  return outcome;
}

CVyCommandLayerRun::Outcome CVyCommandLayerRun::PrintStyle()
{
  OdDbDictionaryPtr styles = OdDbDictionaryPtr(m_db->getPlotStyleNameDictionaryId(true).openObject());
  if (!styles)
    return End(kVyNormal);
  OdDbLayerTableRecordPtr active = OdDbLayerTableRecordPtr(m_db->getCLAYER().openObject());
  const CVyString defaultName(active ? active->plotStyleName() : OdString());
  active = nullptr;
  CVyString name;
  for (;;)
  {
    name = CVyString();
    const int code = GetPrintStyle(m_context, false, CVyString(VyLayerTr("Specify printstyle")), defaultName, name, true);
    if (code == kVyCancel)
      return End(kVyCancel);
    if (name.isEmpty())
      return Back(code);
    if (code == kVyNormal && styles->has(name))
      break;
  }
  return LayerStep(CVyString(VyLayerTr("Specify layer(s)")), true, CVyCommandLayer::eOpPlotStyle,
                   QVariant::fromValue(name), false);
}
