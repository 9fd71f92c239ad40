/*
 * Reads one option at a time at the -LAYER main prompt, hands it to the method that carries it out
 * and asks again until the reply is empty or an outcome ends the run. An option typically reads
 * its layer list into m_reply, cuts it into m_names and walks the layer table with those patterns.
 * Both members and the selection set m_set belong to the whole run, so a step that fills them
 * replaces what an earlier one left. The helpers at the end serve the other options as well:
 * reading a list, picking entities and opening the table.
 */
#include "VyCommandLayerRun.h"
#include "VyCommandLayerStates.h"

#include "CVyColorNames.h"
#include "CVyCommandContext.h"
#include "CVyDatabase.h"
#include "CVyDocument.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbEntity.h"
#include "OdWildcard.h"
#include "CVyPropertyInput.h"

namespace
{
// The two strings differ only in the blank after the bracket. They go to VyLayerTr as the comment
// beside a text, which in Qt translation is part of the lookup key, so even that blank has to
// stay.
const char* const kMainFirst = "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant.";
const char* const kMain = "[GROUP MAIN]Command Option: Upper- and Lowercase letters are relevant.";

// The global name, with its underscore, is what Dispatch compares; the local one is the text that
// gets translated.
struct MainKeyword
{
  const wchar_t* global;
  const char* local;
};

// The options shown, in prompt order; the print style only for named print styles.
const MainKeyword kShown[] = {
  {L"_?,?", "? to list,?"}, {L"_Freeze", "Freeze"},   {L"_LColor", "LColor"},
  {L"_LOck", "LOck"},       {L"_LStyle", "LStyle"},   {L"_LWeight", "LWeight"},
  {L"_TRansparency", "TRansparency"}, {L"_Make", "Make"}, {L"_MATerial", "MATerial"},
  {L"_New", "New"},         {L"_ON", "ON"},           {L"_OFF", "OFF"},
  {L"_Printable", "Printable"}, {L"_PStyle", "PStyle"}, {L"_Thaw", "Thaw"},
  {L"_stAte", "stAte"},     {L"_Unlock", "Unlock"}};
// Older names, accepted but not shown.
const MainKeyword kHidden[] = {{L"_Set", "Set"}, {L"_Color", "Color"}, {L"_Ltype", "Ltype"}, {L"_PLot", "PLot"}};

// The array is empty only while the first entry is added, so "? to list" alone takes kMainFirst
// and the later entries take kMain.
CVyKeywordArray shownKeywords(bool namedPrintStyles)
{
  CVyKeywordArray keywords;
  for (const MainKeyword& k : kShown)
  {
    if (!namedPrintStyles && QString::fromWCharArray(k.global) == QLatin1String("_PStyle"))
      continue;
    keywords.Add(CVyString(k.global), CVyString(VyLayerTr(k.local, keywords.IsEmpty() ? kMainFirst : kMain)));
  }
  return keywords;
}

CVyKeywordArray hiddenKeywords()
{
  CVyKeywordArray keywords;
  for (const MainKeyword& k : kHidden)
    keywords.Add(CVyString(k.global), CVyString(VyLayerTr(k.local, kMain)));
  return keywords;
}

// Case is ignored, so the "_LOck" of the keyword table meets the L"_LOCK" that Dispatch asks for.
bool is(const CVyString& keyword, const wchar_t* global)
{
  return keyword.EqualsNoCase(global);
}

// The state column of the listing: on, off or frozen, then locked and printable.
QString stateText(const OdDbLayerTableRecord* layer)
{
  // Frozen is tested first: a layer that is both frozen and off is listed as frozen.
  const QString visible = layer->isFrozen() ? VyLayerTr("FROZEN") : layer->isOff() ? VyLayerTr("HIDE") : VyLayerTr("SHOW");
  QString flags;
  if (layer->isLocked() && layer->isPlottable())
    flags = VyLayerTr("-L-P");
  else if (layer->isPlottable())
    flags = VyLayerTr("-P");
  else if (layer->isLocked())
    flags = VyLayerTr("-L");
  // The width 11 is 6 for the visibility, one blank and 4 for the longest flags, "-L-P". With
  // untranslated texts a locked, unprintable layer that is off gives "HIDE", two blanks of
  // padding, the separating blank and "-L", 9 characters, then two more blanks. Longer
  // translations are not cut.
  return (visible.leftJustified(6) + ' ' + flags).leftJustified(11);
}

QString linestyleName(const OdDbLayerTableRecord* layer)
{
  // An id that yields no name is listed as Continuous, so the column is not left blank.
  const QString name = OdDbSymbolTableRecord::nameOf(layer->linetypeObjectId()).toQString();
  return name.isEmpty() ? QStringLiteral("Continuous") : name;
}

QString listingRow(const OdDbLayerTableRecord* layer)
{
  // The five values are filled in by a single arg call. With chained calls, a layer name
  // containing "%2" would be taken for a place marker.
  return QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>")
    .arg('"' + layer->getName().toQString() + '"', stateText(layer),
         ConvertColorToName(layer->color()).toQString(), '"' + linestyleName(layer) + '"',
         ConvertLineweightToName(layer->lineWeight()).toQString());
}
} // namespace

// Without a document m_db stays null; MainLoop then returns before any option can use it.
CVyCommandLayerRun::CVyCommandLayerRun(CVyCommandContext* context, CVyUserIO* io)
  : m_context(context), m_io(io), m_set(CreateVySelectionSet(context)),
    m_db(context->getDocument() ? context->getDocument()->GetDatabase() : nullptr)
{
  // The picks only read the layer of an entity, so entities on locked layers are taken too.
  m_set->SetLockedLayersAllowed(true);
}

// Defined here because the header only declares CVySelectionSet, and unique_ptr needs the complete
// type to delete it.
CVyCommandLayerRun::~CVyCommandLayerRun() = default;

int CVyCommandLayerRun::MainLoop()
{
  if (!m_db)
    return kVyError;
  for (;;)
  {
    // Built anew each round. PSTYLEMODE is true for colour-dependent print styles, hence the
    // negation.
    CVyKeywordArray keywords = shownKeywords(!m_db->getPSTYLEMODE());
    // The keywords are set twice on purpose: the prompt is formatted while only the shown ones are
    // in place, then the older names are appended for the read. Appending them earlier would put
    // them into the prompt.
    m_io->SetInputFlagsAndKeywords(0, keywords);
    QString prompt = m_io->FormatPrompt(CVyString()).toQString();
    if (prompt.startsWith(' '))
      prompt.remove(0, 1);
    keywords.Append(hiddenKeywords());
    m_io->SetInputFlagsAndKeywords(0, keywords);
    // Cleared before each read, so that Enter after an option is not taken for that option.
    m_reply = CVyString();
    const int code = m_io->GetKeyword(CVyString(prompt), CVyString(), m_reply);
    // The empty reply is tested before the code, so a read that leaves no text ends the run with
    // kVyNormal whatever it returned. Only a reply with text and a failing code gives kVyCancel.
    if (m_reply.isEmpty())
      return kVyNormal;
    if (code != kVyNormal)
      return kVyCancel;
    const Outcome outcome = Dispatch(m_reply);
    // A cancel ends the run even when the option answered with Back. Other codes passed to Back
    // are dropped here: Back(kVyError) just shows the main prompt again.
    if (outcome.code == kVyCancel || outcome.endsRun)
      return outcome.code;
  }
}

CVyCommandLayerRun::Outcome CVyCommandLayerRun::Dispatch(const CVyString& keyword)
{
  if (is(keyword, L"_?"))
    return List();
  if (is(keyword, L"_MAKE"))
    return Make();
  if (is(keyword, L"_SET"))
    return Set();
  if (is(keyword, L"_NEW"))
    return New();
  if (is(keyword, L"_ON"))
    return On();
  if (is(keyword, L"_OFF"))
    return Off();
  if (is(keyword, L"_COLOR") || is(keyword, L"_LColor"))
    return Color();
  if (is(keyword, L"_LTYPE") || is(keyword, L"_LStyle"))
    return Linetype();
  if (is(keyword, L"_LWEIGHT"))
    return Lineweight();
  if (is(keyword, L"_TRansparency"))
    return Transparency();
  if (is(keyword, L"_MATERIAL"))
    return Material();
  if (is(keyword, L"_PLOT") || is(keyword, L"_PRINTABLE"))
    return Printable();
  if (is(keyword, L"_PSTYLE"))
    return PrintStyle();
  if (is(keyword, L"_FREEZE"))
    return FreezeThawLock(CVyCommandLayer::eOpFreeze);
  if (is(keyword, L"_THAW"))
    return FreezeThawLock(CVyCommandLayer::eOpThaw);
  if (is(keyword, L"_LOCK"))
    return FreezeThawLock(CVyCommandLayer::eOpLock);
  if (is(keyword, L"_UNLOCK"))
    return FreezeThawLock(CVyCommandLayer::eOpUnlock);
  if (is(keyword, L"_STATE"))
  {
    const int code = CVyCommandLayerStates(m_context, m_io, m_db).Run();
    return code == kVyNormal ? Back(kVyNormal) : End(code);
  }
  // A keyword that matches no branch does nothing and returns to the main prompt.
  return Back(kVyNormal);
}

CVyCommandLayerRun::Outcome CVyCommandLayerRun::List()
{
  const CVyString all(L"*");
  m_io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"*"),
                                                    CVyString(VyLayerTr("* to list all,*",
                                                                        "[GROUP SPECIFY] Command Option: Upper- and Lowercase letters are relevant."))});
  const CVyString prompt = m_io->FormatStringPrompt(CVyString(VyLayerTr("Specify layer(s)")), &all);
  m_io->SetInputFlags(0);
  // The star is also the default, so Enter lists every layer that is not hidden.
  const int code = CVyCommandLayer::GetLayerName(m_context, prompt, all, &m_reply);
  if (code != kVyNormal)
    return End(code);
  m_names.clear();
  CreateStringList(m_reply, m_names);
  OdDbLayerTablePtr table = OpenLayers(OdDb::kForRead);
  if (!table)
    return End(kVyNormal);
  QString text = QStringLiteral("<table border=\"1\"><tr><th>%1</th><th>%2</th><th>%3</th><th>%4</th><th>%5</th></tr>")
                   .arg(VyLayerTr("Layer"), VyLayerTr("State"), VyLayerTr("LineColor"), VyLayerTr("LineStyle"),
                        VyLayerTr("LineWeight"));
  if (!GetVySystemServices()->IsCommandHistoryShown())
    GetVySystemServices()->ShowCommandHistory();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecordPtr(it->getRecord());
    if (!layer || layer->isHidden())
      continue;
    // There is no break after a match: with the list "A*,*1" the layer A1 gets two rows. Rows
    // follow the order of the table, not that of the patterns.
    for (const CVyString& pattern : m_names)
      if (odutWcMatchNoCase(layer->getName(), pattern))
        text += listingRow(layer.get());
  }
  text += QLatin1String("</table>");
  Print(text);
  Print(VyLayerTr("\nActive Layer: \"%1\"").arg(ActiveLayerName().toQString()));
  return Back(kVyNormal);
}

// The hint decides how Enter comes back. Without one it is an empty list with kVyNormal; callers
// that give one look for kVyKeyword with an empty input keyword and then let the user pick an
// entity.
int CVyCommandLayerRun::ReadLayerList(const CVyString& promptText, const CVyString& enterHint)
{
  m_io->SetInputFlags(0);
  if (!enterHint.isEmpty())
    m_io->SetEnterHint(enterHint);
  const CVyString prompt = m_io->FormatPrompt(promptText);
  return CVyCommandLayer::GetLayerName(m_context, prompt, CVyString(), &m_reply);
}

// Names are appended, not replaced, so the caller passes an empty vector. On a failing code it
// stays as it was. With everyEntity, two entities on one layer add its name twice.
int CVyCommandLayerRun::PickLayers(int filter, bool everyEntity, std::vector<CVyString>& names)
{
  m_io->SetInputFlags(0);
  OdGePoint3d at;
  const int code = m_io->GetEntity(CVyString(VyLayerTr("Specify entity")), m_set.get(), at, 2, filter);
  if (code != kVyNormal)
    return code;
  for (OdDbObjectId id : m_set->Ids())
  {
    OdDbEntityPtr entity = OdDbEntityPtr(id.openObject());
    if (entity)
      names.emplace_back(entity->layer());
    // Only the first id is tried. If that entity does not open, the result is kVyNormal with no
    // name added, so callers check for an empty vector.
    if (!everyEntity)
      break;
  }
  return code;
}

CVyString CVyCommandLayerRun::ActiveLayerName() const
{
  return CVyString(OdDbSymbolTableRecord::nameOf(m_db->getCLAYER()));
}

// The pointer is null when the table cannot be opened; callers test it before use. Adding a layer
// needs kForWrite, while changing existing ones starts from kForRead and upgrades the record.
OdDbLayerTablePtr CVyCommandLayerRun::OpenLayers(OdDb::OpenMode mode) const
{
  return OdDbLayerTablePtr(m_db->getLayerTableId().openObject(mode));
}

void CVyCommandLayerRun::NoMatch() const
{
  Print(VyLayerTr("No matching Layer name(s) found."));
}

void CVyCommandLayerRun::Print(const QString& message) const
{
  m_io->PrintMessage(CVyString(message));
}
