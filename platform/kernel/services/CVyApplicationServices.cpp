#include "CVyApplicationServices.h"
#include "CVyDatabase.h"
#include "CVyHatchPatternManager.h"
#include "OdDbPlotSettingsValidator.h"
#include "OdEdEditor.h"
#include "CVyProfileStore.h"

#include <cmath>
#include <limits>

namespace
{
struct Setting
{
  const wchar_t* name;
  CVyApplicationServices::SettingType type;
  double defaultValue;
  double minimum;
  double maximum;
  const wchar_t* defaultText;
};

constexpr double kIntMin = std::numeric_limits<int>::min();
constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kRealMax = std::numeric_limits<double>::max();

using S = CVyApplicationServices;
// The settings the application keeps outside the drawings. Flag words take all 32 bits.
const Setting kSettings[] = {
  {L"APPFLAGS1", S::kInt32, 0, kIntMin, kIntMax, nullptr},
  {L"APPFLAGS2", S::kInt32, 0, kIntMin, kIntMax, nullptr},
  {L"APPOPTIONS", S::kInt32, 0, kIntMin, kIntMax, nullptr},
  {L"APERTURE", S::kInt16, 10, 1, 50, nullptr},
  {L"ATTMODES", S::kInt16, 0, 0, 0x7fff, nullptr},
  {L"AUTOSNAP", S::kInt16, 63, 0, 0x7fff, nullptr},
  {L"CHAMMODE", S::kInt16, 0, 0, 1, nullptr},
  {L"CLOUDSHAPE", S::kInt16, 1, -32768, 32767, nullptr},
  {L"COPYMODE", S::kInt16, 0, 0, 1, nullptr},
  {L"CURSORSIZE", S::kInt16, 5, 1, 100, nullptr},
  {L"DIGITIZEMODE", S::kInt16, 0, 0, 1, nullptr},
  // Previews while a point is dragged: 0 none, 1 where the command asks for it, 2 always.
  {L"DRAGMODE", S::kInt16, 2, 0, 2, nullptr},
  {L"DYNMODE", S::kInt16, 3, -3, 3, nullptr},
  {L"DYNPICOORDS", S::kInt16, 0, 0, 1, nullptr},
  {L"DYNPIFORMAT", S::kInt16, 0, 0, 1, nullptr},
  {L"EDGEMODE", S::kInt16, 0, 0, 1, nullptr},
  {L"FILEDIA", S::kInt16, 1, 0, 1, nullptr},
  {L"GRIPCOLOR", S::kInt16, 150, 1, 255, nullptr},
  {L"GRIPHOT", S::kInt16, 12, 1, 255, nullptr},
  {L"GRIPS", S::kInt16, 1, 0, 0x7fff, nullptr},
  {L"GRIPSIZE", S::kInt16, 5, 1, 255, nullptr},
  // The lineweight of entities drawn with the default lineweight (hundredths of a millimetre),
  // the unit lineweights are shown in (0 inches, else millimetres) and the scale of the
  // lineweight samples of the dialogs.
  {L"LWDEFAULT", S::kInt16, 25, 0, 211, nullptr},
  {L"LWUNITS", S::kInt16, 1, -32768, 32767, nullptr},
  {L"LWDISPSCALE", S::kReal, 0.55, 0.01, 1, nullptr},
  {L"OFFSETGAPTYPE", S::kInt16, 0, 0, 2, nullptr},
  {L"OSMODE", S::kInt16, 4133, 0, 0x7fff, nullptr},
  {L"PEDITCONVERT", S::kInt16, 0, 0, 1, nullptr},
  {L"PICKADD", S::kInt16, 2, 0, 2, nullptr},
  {L"PICKAUTO", S::kInt16, 1, 0, 7, nullptr},
  {L"PICKBOX", S::kInt16, 3, 0, 50, nullptr},
  {L"PICKDRAG", S::kInt32, 0, 0, 2, nullptr},
  {L"PICKSTYLE", S::kInt16, 1, 0, 3, nullptr},
  // How far the drawing outside an in-place edit fades towards the background, in percent.
  {L"REFEDITFADE", S::kInt16, 50, 0, 90, nullptr},
  // The pattern dialog's last kind (0 rectangular, 1 path, 2 polar) and associativity.
  {L"PATTERNTYPE", S::kInt16, 0, 0, 2, nullptr},
  {L"PATTERNASSOC", S::kInt16, 1, 0, 1, nullptr},
  {L"PICKFIRST", S::kBool, 1, 0, 1, nullptr},
  {L"PLINETYPE", S::kInt16, 2, 0, 2, nullptr},
  {L"PSTYLEPOLICY", S::kInt16, 1, 0, 1, nullptr},
  // Which properties SELECTMATCHING compares besides the type (bits of the low byte).
  {L"SELECTMATCHINGMASK", S::kInt16, 130, 0, 0xff, nullptr},
  {L"POLARANG", S::kReal, 90, 0, 360, nullptr},
  {L"POLARDIST", S::kReal, 0, 0, kRealMax, nullptr},
  {L"POLYSIDES", S::kInt16, 4, 3, 1024, nullptr},
  {L"RIGHTCLICK", S::kInt16, 0, 0, 31, nullptr},
  {L"SAVETIME", S::kInt16, 10, 0, 600, nullptr},
  // The developer's flag word: bit 0x1000000 makes SAVETIME count seconds.
  {L"APPDEBUGFLAGS", S::kInt32, 0, kIntMin, kIntMax, nullptr},
  // The automatic-save copy written last.
  {L"AUTOSAVEFILE", S::kString, 0, 0, 0, L""},
  {L"SNAPTYPE", S::kInt16, 0, 0, 1, nullptr},
  {L"SPLINEKNOTS", S::kInt16, 0, 0, 0x7fff, nullptr},
  {L"SPLINEMETHOD", S::kInt16, 0, 0, 1, nullptr},
  {L"TOOLTIPS", S::kBool, 1, 0, 1, nullptr},
  {L"TRIMMODE", S::kInt16, 1, 0, 1, nullptr},
  // Whether WELD highlights its first selection (1) while it asks.
  {L"HIGHLIGHT", S::kInt16, 1, 0, 1, nullptr},
  // The interface mode: 0 fixed-style toolbars, 1 the Mac style toolbar mode.
  {L"UIMODE", S::kInt16, 0, 0, 1, nullptr},
  {L"FONTALT", S::kString, 0, 0, 0, L"simplex.shx"},
  {L"ISAVEBAK", S::kBool, 1, 0, 1, nullptr},
  {L"SAVEFILTERINDEX", S::kInt16, 0, 0, 0x7fff, nullptr},
  {L"PROMPTSUPPRESSION", S::kInt16, 0, 0, 4, nullptr},
  {L"SDI", S::kBool, 0, 0, 1, nullptr},
  // Whether opening a drawing with embedded objects of other programs warns about them.
  {L"OLEWARNING", S::kBool, 1, 0, 1, nullptr},
  // Questions that confirm a change the user asked for (turning off the active layer, ...):
  // 0 asks them, 1 goes ahead without asking.
  {L"SKIPCONFIRM", S::kInt16, 0, 0, 1, nullptr},
  {L"NEWTEMPLATE", S::kString, 0, 0, 0, L""},
  // What SETBYLAYER resets (0x1 colour, 0x2 linestyle, 0x4 lineweight, 0x10 print style, 0x80
  // transparency) and its questions' default answers (0x20 ByBlock too, 0x40 blocks too).
  {L"SetByLayerSettings", S::kInt32, 0xF7, 0, 0xFFFF, nullptr},
};

const Setting* find(const CVyString& name)
{
  for (const Setting& s : kSettings)
    if (name.EqualsNoCase(s.name))
      return &s;
  return nullptr;
}

QString key(const Setting& s)
{
  return QStringLiteral("AppSettings/") + QString::fromWCharArray(s.name);
}

QVariant defaultOf(const Setting& s)
{
  if (s.type == S::kString)
    return QString::fromWCharArray(s.defaultText);
  if (s.type == S::kReal)
    return s.defaultValue;
  return static_cast<int>(s.defaultValue);
}

bool inRange(const Setting& s, double value)
{
  return std::isfinite(value) && value >= s.minimum && value <= s.maximum;
}
} // namespace

CVyApplicationServices::CVyApplicationServices(CVyProfileStore* profile) : m_profile(profile) {}

bool CVyApplicationServices::HasSetting(const CVyString& name) const
{
  return find(name) != nullptr;
}

CVyApplicationServices::SettingType CVyApplicationServices::GetSettingType(const CVyString& name) const
{
  const Setting* s = find(name);
  return s ? s->type : kString;
}

std::vector<CVyString> CVyApplicationServices::SettingNames()
{
  std::vector<CVyString> names;
  for (const Setting& s : kSettings)
    names.emplace_back(s.name);
  return names;
}

QVariant CVyApplicationServices::Stored(const CVyString& name) const
{
  const Setting* s = find(name);
  if (!s)
    return QVariant();
  const QVariant value = m_profile->Value(key(*s));
  if (!value.isValid())
    return defaultOf(*s);
  // A profile edited by hand may hold anything; an unusable value reads as the default.
  bool ok = true;
  if (s->type == kString)
    return value.toString();
  const double number = value.toDouble(&ok);
  if (!ok || !inRange(*s, number))
    return defaultOf(*s);
  if (s->type == kReal)
    return number;
  return static_cast<int>(number);
}

bool CVyApplicationServices::Store(const CVyString& name, const QVariant& value)
{
  const Setting* s = find(name);
  if (!s)
    return false;
  m_profile->SetValue(key(*s), value);
  odedEditor()->fireSysVarChanged(s->name);
  return true;
}

int CVyApplicationServices::GetInt(const CVyString& name) const
{
  const Setting* s = find(name);
  if (!s || s->type == kString || s->type == kReal)
    return 0;
  return Stored(name).toInt();
}

bool CVyApplicationServices::SetInt(const CVyString& name, int value)
{
  const Setting* s = find(name);
  if (!s || s->type == kString || s->type == kReal || !inRange(*s, value))
    return false;
  return Store(name, value);
}

bool CVyApplicationServices::SetBool(const CVyString& name, bool value)
{
  const Setting* s = find(name);
  if (!s || s->type != kBool)
    return false;
  return Store(name, value ? 1 : 0);
}

double CVyApplicationServices::GetReal(const CVyString& name) const
{
  const Setting* s = find(name);
  if (!s || s->type == kString)
    return 0.0;
  return Stored(name).toDouble();
}

bool CVyApplicationServices::SetReal(const CVyString& name, double value)
{
  const Setting* s = find(name);
  if (!s || s->type != kReal || !inRange(*s, value))
    return false;
  return Store(name, value);
}

CVyString CVyApplicationServices::GetString(const CVyString& name) const
{
  const Setting* s = find(name);
  if (!s || s->type != kString)
    return CVyString();
  return CVyString(Stored(name).toString());
}

bool CVyApplicationServices::SetString(const CVyString& name, const CVyString& value)
{
  const Setting* s = find(name);
  if (!s || s->type != kString)
    return false;
  return Store(name, value.toQString());
}

bool CVyApplicationServices::ResetSetting(const CVyString& name)
{
  const Setting* s = find(name);
  if (!s)
    return false;
  m_profile->Remove(key(*s));
  return true;
}

QVariantMap CVyApplicationServices::SnapshotSettings() const
{
  QVariantMap snapshot;
  for (const Setting& s : kSettings)
    snapshot.insert(QString::fromWCharArray(s.name), Stored(s.name));
  return snapshot;
}

void CVyApplicationServices::RestoreSettings(const QVariantMap& snapshot)
{
  for (auto it = snapshot.begin(); it != snapshot.end(); ++it)
    if (const Setting* s = find(CVyString(it.key())))
      Store(s->name, it.value());
}

CVyHatchPatternManager* CVyApplicationServices::GetHatchPatternManager()
{
  if (!m_hatchPatterns)
    m_hatchPatterns = std::make_shared<CVyHatchPatternManager>();
  return m_hatchPatterns.get();
}

OdDbPlotSettingsValidator* CVyApplicationServices::GetPlotSettingsValidator() const
{
  static OdDbPlotSettingsValidator validator;
  return &validator;
}

OdSmartPtr<CVyDatabase> CVyApplicationServices::CreatePreviewDatabase()
{
  OdSmartPtr<CVyDatabase> database(new CVyDatabase(true));
  database->setMEASUREMENT(0);
  return database;
}

CVyDatabasePtr CVyApplicationServices::CreateDatabase(int buildDefault, int) const
{
  return CVyDatabasePtr(new CVyDatabase(buildDefault == 1));
}
