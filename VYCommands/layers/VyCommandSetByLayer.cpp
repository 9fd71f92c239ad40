/*
 * Sets chosen properties of selected entities back to ByLayer. Execute() loads the stored settings
 * into m_flags, one flag per bit, and repeats the selection prompt until entities are picked or
 * the user cancels; the Settings keyword opens a dialog that changes the flags and stores them.
 * The picked set goes to setEntitiesToByLayer(), which asks two questions and has resetEntity()
 * handle the entities one at a time. resetEntity() looks only at m_flags, so these must be loaded
 * first, while the defaults of the two questions come straight from the stored value.
 */
#include "VyCommandSetByLayer.h"
#include "VyDlgSetByLayer.h"

#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVySelectionSet.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "OdDbBlockReference.h"
#include "OdDbEntity.h"

#include "ui_CVyDlgSetByLayer.h"

#include <QCoreApplication>

namespace
{
// Settings() reads the value under this name and showSettingsDialog() writes it; the two must stay
// the same.
const wchar_t* const kSetting = L"SetByLayerSettings";
const char* const kEditGroup = "[GROUP EDIT] Command Option: Upper- and Lowercase letters are relevant.";

QString tr(const char* text)
{
  return QCoreApplication::translate("CVyCommandSetByLayer", text);
}

// Qt replaces %n with the count and can pick a plural form to match it.
QString trCount(const char* text, int n)
{
  return QCoreApplication::translate("CVyCommandSetByLayer", text, "", n);
}

// The properties the setting enables, in the order the settings line names them.
QString activeSettings(int settings)
{
  struct Label
  {
    int bit;
    const char* text;
  };
  static const Label kLabels[] = {{CVyCommandSetByLayer::kColor, "LineColor"},
                                  {CVyCommandSetByLayer::kLinetype, "LineStyle"},
                                  {CVyCommandSetByLayer::kPrintStyle, "PrintStyle"},
                                  {CVyCommandSetByLayer::kLineweight, "LineWeight"},
                                  {CVyCommandSetByLayer::kTransparency, "Transparency"}};
  QStringList names;
  for (const Label& l : kLabels)
    if (settings & l.bit)
      names << tr(l.text);
  return names.isEmpty() ? tr("None") : names.join(QStringLiteral(", "));
}

// One of the two questions; `yes` tells the answer, the code is the keyword input's.
int ask(CVyUserIO* io, const char* question, bool defaultYes, bool& yes)
{
  const CVyKeywordArray keywords{CVyString(L"_Yes"), CVyString(QCoreApplication::translate("CVyCommandSetByLayer", "Yes", kEditGroup)),
                                 CVyString(L"_No"), CVyString(QCoreApplication::translate("CVyCommandSetByLayer", "No", kEditGroup))};
  io->SetInputFlagsAndKeywords(0, keywords);
  // Relies on the order above: entry 0 is Yes, entry 1 is No. The prompt shows the translated
  // form, while the input call gets the global one as its default.
  const CVyKeywordArray::Keyword& offered = keywords.At(defaultYes ? 0 : 1);
  const CVyString prompt = io->FormatOptionsPrompt(offered.local, CVyString(tr(question)));
  CVyString answer;
  const int code = io->GetKeyword(prompt, offered.global, answer);
  // Only a normal _YES counts. Any other outcome leaves `yes` false, so callers that go on after
  // an odd code take the cautious branch.
  yes = code == kVyNormal && answer.EqualsNoCase(L"_YES");
  return code;
}

bool isNamed(const OdString& name, const wchar_t* what)
{
  // Files spell the standard names in any case.
  return name.iCompare(what) == 0;
}
} // namespace

CVyCommandSetByLayer::CVyCommandSetByLayer()
{
  readSettings();
}

OdString CVyCommandSetByLayer::localName() const
{
  return QCoreApplication::translate("CVyCommandSetByLayer", "SETBYLAYER",
                                     "Command Name: Needs to be unique and all uppercase.");
}

// Gives 0, meaning every bit off, when the system services aren't available.
int CVyCommandSetByLayer::Settings()
{
  CVySystemServices* services = GetVySystemServices();
  return services ? services->GetApplicationServices()->GetInt(kSetting) : 0;
}

void CVyCommandSetByLayer::readSettings()
{
  const int settings = Settings();
  // Bit i of the value becomes flag i: 135, which is 128 + 4 + 2 + 1, sets flags 0, 1, 2 and 7.
  for (int bit = 0; bit < 8; ++bit)
    m_flags[bit] = settings & (1 << bit);
}

int CVyCommandSetByLayer::Execute(CVyCommandContext* context)
{
  CVyUserIO* io = GetVyUserIO(context);
  if (!io)
    return kVyError;
  // Loaded again on each run, since the stored value may have changed after the constructor read
  // it.
  readSettings();
  for (;;)
  {
    io->SetInputFlags(0);
    // Packs the flags back into bits on each pass, so the line printed reflects what the dialog
    // has just changed.
    int settings = 0;
    for (int bit = 0; bit < 8; ++bit)
      settings |= m_flags[bit] ? 1 << bit : 0;
    io->PrintMessage(CVyString(tr("\nActive settings: ") + activeSettings(settings) + '\n'));
    io->SetInputFlagsAndKeywords(0, CVyKeywordArray{CVyString(L"_Settings"),
                                                    CVyString(QCoreApplication::translate("CVyCommandSetByLayer", "Settings", kEditGroup))});
    // A fresh set for each prompt; the one finally used is moved away and the function returns
    // right after.
    std::unique_ptr<CVySelectionSet> set(CreateVySelectionSet(context));
    set->AddClassFilter(OdDbEntity::desc());
    const int code = io->GetSelection(1, set.get(), 0x7f1ff, CVyString(), CVyString(), 0, 0, 0, 0x79, 0);
    if (code == kVyCancel)
      return kVyCancel;
    if (code == kVyNormal)
    {
      setEntitiesToByLayer(context, std::move(set), io);
      // Returned whatever the call gave, so cancelling one of the two questions still ends the
      // command normally.
      return kVyNormal;
    }
    if (io->GetInputKeyword().EqualsNoCase(L"_SETTINGS"))
      showSettingsDialog();
  }
}

// Takes over the selection set, which is freed on return. Both questions come before the first
// change, so cancelling either leaves the drawing untouched.
int CVyCommandSetByLayer::setEntitiesToByLayer(CVyCommandContext*, std::unique_ptr<CVySelectionSet> set,
                                               CVyUserIO* io)
{
  io->SetInputFlags(0);
  bool byBlockToo = false;
  // The stored bit only picks the default; the answer isn't written back to the settings.
  int code = ask(io, "Change ByBlock to ByLayer?", Settings() & kByBlockYes, byBlockToo);
  if (code == kVyCancel)
    return kVyCancel;
  io->SetInputFlags(0);
  bool blocksToo = false;
  code = ask(io, "Include blocks?", Settings() & kBlocksYes, blocksToo);
  if (code == kVyCancel)
    return kVyCancel;
  const std::vector<OdDbObjectId> ids = set->Ids();
  // Counts the whole selection, including block references passed over because the user left
  // blocks out. The report therefore numbers them among the unchanged.
  const int n = int(ids.size());
  int modified = 0;
  for (OdDbObjectId id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    // Only the references' own properties: block contents are never visited.
    if (!entity || (!blocksToo && entity->isKindOf(OdDbBlockReference::desc())))
      continue;
    if (resetEntity(entity.get(), byBlockToo))
      ++modified;
  }
  QString report;
  if (modified == 0)
    report = tr("All entity properties already set to ByLayer; no entities modified.");
  else if (modified < n)
    report = trCount("%n entities modified, ", modified) + trCount("%n entities did not need to be changed.", n - modified);
  else
    report = trCount("%n entities modified.", modified);
  io->PrintMessage(CVyString(report));
  return code;
}

// Each property follows one pattern: its flag must be on, its value must not be ByLayer yet, and a
// ByBlock value is touched only if `byBlockToo` is set. Returns whether anything was changed,
// which feeds the caller's count.
bool CVyCommandSetByLayer::resetEntity(OdDbEntity* entity, bool byBlockToo) const
{
  // Opened for write only when a property must change, so that unchanged entities stay out
  // of the undo record.
  bool changed = false;
  auto write = [&]() {
    // Several properties may need changing, but the entity is upgraded only for the first;
    // `changed` serves as both the guard and the result.
    if (!changed)
      entity->upgradeOpen();
    changed = true;
  };
  // In colour indexes 256 stands for ByLayer and 0 for ByBlock. Index 1 becomes 256 whatever
  // `byBlockToo` says, while 0 does so only when it is true.
  if (m_flags[0] && entity->colorIndex() != 256 && (byBlockToo || entity->colorIndex() != 0))
  {
    write();
    entity->setColorIndex(256, true);
  }
  const OdString linetype = entity->linetype();
  if (m_flags[1] && !isNamed(linetype, L"ByLayer") && (byBlockToo || !isNamed(linetype, L"ByBlock")))
  {
    write();
    entity->setLinetype(OdString(L"ByLayer"), true);
  }
  const OdDb::LineWeight weight = entity->lineWeight();
  if (m_flags[2] && weight != OdDb::kLnWtByLayer && (byBlockToo || weight != OdDb::kLnWtByBlock))
  {
    write();
    entity->setLineWeight(OdDb::kLnWtByLayer, true);
  }
  OdDbObjectId styleId;
  const OdDb::PlotStyleNameType style = entity->getPlotStyleNameId(styleId);
  if (m_flags[4] && style != OdDb::kPlotStyleNameByLayer && (byBlockToo || style != OdDb::kPlotStyleNameByBlock))
  {
    write();
    entity->setPlotStyleName(OdDb::kPlotStyleNameByLayer, OdDbObjectId(), true);
  }
  const OdCmTransparency transparency = entity->transparency();
  if (m_flags[7] && !transparency.isByLayer() && (byBlockToo || !transparency.isByBlock()))
  {
    write();
    // A default-constructed transparency is ByLayer.
    entity->setTransparency(OdCmTransparency(), true);
  }
  return changed;
}

int CVyCommandSetByLayer::showSettingsDialog()
{
  CVyDlgSetByLayer dialog(this, GetVySystemServices()->GetMainWidget());
  // Closing the dialog any other way leaves both the flags and the stored value alone.
  if (dialog.exec() != QDialog::Accepted)
    return kVyNormal;
  const Ui_CVyDlgSetByLayer* form = dialog.form();
  m_flags[0] = form->lineColorBox->isChecked();
  m_flags[1] = form->lineStyleBox->isChecked();
  m_flags[2] = form->lineWeightBox->isChecked();
  m_flags[4] = form->plotStyleBox->isChecked();
  m_flags[7] = form->transparencyBox->isChecked();
  // Clears just the dialog's bits and keeps the rest of the stored value. The loop then puts back
  // the bits whose boxes are ticked, so its list must match the flags set above.
  int settings = Settings() & ~kDialogBits;
  for (int bit : {0, 1, 2, 4, 7})
    settings |= m_flags[bit] ? 1 << bit : 0;
  GetVySystemServices()->GetApplicationServices()->SetInt(kSetting, settings);
  return kVyNormal;
}
