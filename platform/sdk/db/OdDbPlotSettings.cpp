/*
 * Keeps plot settings as one ordered list of tags, m_plot, instead of a member for each setting.
 * Getters look up a tag by group code and convert its value, falling back to a default when the
 * tag is absent or of another kind. Setters change the tag where it stands or insert a new one at
 * the place kOrder gives it. Reading and writing DXF move the whole list at once, which keeps the
 * order of the items. Getters need the object open for read, setters for write.
 */
#include "OdDbPlotSettings.h"
#include "OdDbFiler.h"
#include "OdDbTagCopy.h"

#include <algorithm>
#include <iterator>

// Page setups of files stay as they are read; only layouts carry plot settings here.
VYRX_DEFINE_MEMBERS(OdDbPlotSettings, OdDbObject);

namespace
{
// The order in which the items of plot settings stand in a file.
const int kOrder[] = {1,  2,   4,   6,   40,  41,  42, 43, 44, 45, 46, 47, 48, 49, 140, 141,
                      142, 143, 70, 72, 73, 74, 7,  75, 76, 77, 78, 147, 148, 149, 333};

// The place of a code in kOrder, so 1 gives 0 and 70 gives 18. A code not listed gives 31, the
// size of the list, and so ranks after all the listed ones.
int rankOf(int code)
{
  const int* at = std::find(std::begin(kOrder), std::end(kOrder), code);
  return at == std::end(kOrder) ? int(std::size(kOrder)) : int(at - std::begin(kOrder));
}

// Text is held either in the buffer's string pool or as a literal in the tag itself; a tag of
// another kind gives an empty string. The tag must belong to the buffer passed, since its index
// means nothing in another pool.
OdString textOf(const OdDbTagBuffer& buffer, const OdDbTagBuffer::Tag& t)
{
  if (t.kind == OdDbTagBuffer::kString)
    return buffer.strings[t.stringIndex];
  return t.kind == OdDbTagBuffer::kLiteral ? OdString(t.literal) : OdString();
}

// Masks within the flags of code 70, not bit positions.
const int kPlotCentered = 4;
const int kUseStandardScale = 16;
} // namespace

OdDbPlotSettings::OdDbPlotSettings()
{
  // The items are written in the order of kOrder, which findOrInsert() relies on to place later
  // ones. Keep a new default in step with that list.
  OdDbMemoryFiler p(m_plot, nullptr);
  p.wrString(1, L"");
  p.wrString(2, L"none_device");
  p.wrString(4, L"ISO_A4_(210.00_x_297.00_MM)");
  p.wrString(6, L"");
  for (int c : {40, 41, 42, 43})
    p.wrDouble(c, 7.5);
  p.wrDouble(44, 297.0);
  p.wrDouble(45, 210.0);
  for (int c : {46, 47, 48, 49, 140, 141})
    p.wrDouble(c, 0.0);
  p.wrDouble(142, 1.0);
  p.wrDouble(143, 1.0);
  // 688 is 512 + 128 + 32 + 16, so new settings have kUseStandardScale on and kPlotCentered off.
  p.wrInt(70, 688);
  p.wrInt(72, 1);
  p.wrInt(73, 0);
  p.wrInt(74, 5);
  p.wrString(7, L"");
  p.wrInt(75, 16);
  p.wrInt(76, 0);
  p.wrInt(77, 2);
  p.wrInt(78, 300);
  p.wrDouble(147, 1.0);
  p.wrDouble(148, 0.0);
  p.wrDouble(149, 0.0);
}

// Gives the first tag with the code, or null; a later duplicate is never seen. Do not keep the
// pointer across findOrInsert(), which may insert into the same list.
const OdDbTagBuffer::Tag* OdDbPlotSettings::find(int code) const
{
  for (const OdDbTagBuffer::Tag& t : m_plot.tags)
    if (t.code == code)
      return &t;
  return nullptr;
}

// Sets only the code and kind; the caller must store the matching value straight away, because a
// tag that changed kind does not yet hold a valid one.
OdDbTagBuffer::Tag& OdDbPlotSettings::findOrInsert(int code, OdDbTagBuffer::Kind kind)
{
  for (OdDbTagBuffer::Tag& t : m_plot.tags)
    if (t.code == code)
    {
      t.kind = kind;
      return t;
    }
  const int rank = rankOf(code);
  // A new tag goes before the first one of higher rank, or at the end. With 70, 72 and 74 present,
  // 73 (rank 20) lands before 74 (rank 21). Tags already there are not reordered.
  auto at = std::find_if(m_plot.tags.begin(), m_plot.tags.end(),
                         [&](const OdDbTagBuffer::Tag& t) { return rankOf(t.code) > rank; });
  return *m_plot.tags.insert(at, OdDbTagBuffer::makeTag(code, kind));
}

OdString OdDbPlotSettings::stringOf(int code) const
{
  assertReadEnabled();
  const OdDbTagBuffer::Tag* t = find(code);
  return t ? textOf(m_plot, *t) : OdString();
}

OdInt64 OdDbPlotSettings::intOf(int code, OdInt64 otherwise) const
{
  assertReadEnabled();
  const OdDbTagBuffer::Tag* t = find(code);
  if (!t)
    return otherwise;
  // A double is cut toward zero, so 2.9 reads as 2; text and ids give the fallback.
  return t->kind == OdDbTagBuffer::kInt ? t->i : t->kind == OdDbTagBuffer::kDouble ? OdInt64(t->d) : otherwise;
}

double OdDbPlotSettings::doubleOf(int code, double otherwise) const
{
  assertReadEnabled();
  const OdDbTagBuffer::Tag* t = find(code);
  if (!t)
    return otherwise;
  return t->kind == OdDbTagBuffer::kDouble ? t->d : t->kind == OdDbTagBuffer::kInt ? double(t->i) : otherwise;
}

void OdDbPlotSettings::setString(int code, const OdString& value)
{
  assertWriteEnabled();
  const OdDbTagBuffer::Tag* kept = find(code);
  // A tag that already owns a pool entry has it overwritten, so repeated changes do not grow the
  // pool. A literal tag falls through and is turned into a pooled string.
  if (kept && kept->kind == OdDbTagBuffer::kString)
  {
    m_plot.strings[kept->stringIndex] = value;
    return;
  }
  // The index is the pool size before the push, which is where the new string then lands; the two
  // steps belong together.
  findOrInsert(code, OdDbTagBuffer::kString).stringIndex = m_plot.strings.size();
  m_plot.strings.push_back(value);
}

void OdDbPlotSettings::setInt(int code, OdInt64 value)
{
  assertWriteEnabled();
  findOrInsert(code, OdDbTagBuffer::kInt).i = value;
}

void OdDbPlotSettings::setDouble(int code, double value)
{
  assertWriteEnabled();
  findOrInsert(code, OdDbTagBuffer::kDouble).d = value;
}

// The bit is a mask: setFlag(4, true) turns 688 into 692 and leaves the other flags alone. A
// missing code 70 counts as no flags set.
void OdDbPlotSettings::setFlag(int bit, bool on)
{
  const OdInt64 flags = intOf(70, 0);
  setInt(70, on ? (flags | bit) : (flags & ~OdInt64(bit)));
}

OdString OdDbPlotSettings::getPlotSettingsName() const { return stringOf(1); }
OdString OdDbPlotSettings::getPlotCfgName() const { return stringOf(2); }
OdString OdDbPlotSettings::getCanonicalMediaName() const { return stringOf(4); }

void OdDbPlotSettings::getPlotPaperSize(double& width, double& height) const
{
  width = doubleOf(44, 0.0);
  height = doubleOf(45, 0.0);
}

void OdDbPlotSettings::getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const
{
  left = doubleOf(40, 0.0);
  bottom = doubleOf(41, 0.0);
  right = doubleOf(42, 0.0);
  top = doubleOf(43, 0.0);
}

OdDbPlotSettings::PlotPaperUnits OdDbPlotSettings::plotPaperUnits() const
{
  // A file may hold any number, so it is clamped to the enum: 9 reads as kPixels and -1 as
  // kInches. The stored tag keeps its own value and is written back unchanged.
  return PlotPaperUnits(std::clamp<OdInt64>(intOf(72, kInches), kInches, kPixels));
}

OdDbPlotSettings::PlotRotation OdDbPlotSettings::plotRotation() const
{
  return PlotRotation(std::clamp<OdInt64>(intOf(73, k0degrees), k0degrees, k270degrees));
}

bool OdDbPlotSettings::plotCentered() const { return (intOf(70, 0) & kPlotCentered) != 0; }

OdDbPlotSettings::PlotType OdDbPlotSettings::plotType() const
{
  return PlotType(std::clamp<OdInt64>(intOf(74, kDisplay), kDisplay, kLayout));
}

void OdDbPlotSettings::getPlotWindowArea(double& xMin, double& yMin, double& xMax, double& yMax) const
{
  xMin = doubleOf(48, 0.0);
  yMin = doubleOf(49, 0.0);
  xMax = doubleOf(140, 0.0);
  yMax = doubleOf(141, 0.0);
}

bool OdDbPlotSettings::useStandardScale() const { return (intOf(70, 0) & kUseStandardScale) != 0; }
// Not clamped, unlike the enums above; the caller gets the number as stored.
int OdDbPlotSettings::getStdScaleType() const { return int(intOf(75, kScaleToFit)); }

// The other settings must not be null. The buffer is copied whole, so the string indices in its
// tags still match its pool.
void OdDbPlotSettings::copyPlotSettingsFrom(const OdDbPlotSettings* other)
{
  other->assertReadEnabled();
  assertWriteEnabled();
  if (other != this)
    m_plot = other->m_plot;
}

// Compares tag by tag in order, so equal values standing in a different order, or an item present
// on one side only, count as different. Doubles must match exactly.
bool OdDbPlotSettings::hasSamePlotSettings(const OdDbPlotSettings* other) const
{
  assertReadEnabled();
  other->assertReadEnabled();
  const auto same = [&](const OdDbTagBuffer::Tag& a, const OdDbTagBuffer::Tag& b) {
    if (a.code != b.code)
      return false;
    switch (a.kind)
    {
    case OdDbTagBuffer::kInt: return b.kind == a.kind && a.i == b.i;
    case OdDbTagBuffer::kDouble: return b.kind == a.kind && a.d == b.d;
    case OdDbTagBuffer::kId: return b.kind == a.kind && a.id == b.id;
    default:
      // The same text may be pooled on one side and literal on the other, or have different
      // indices, so the text itself is compared.
      return (b.kind == OdDbTagBuffer::kString || b.kind == OdDbTagBuffer::kLiteral) &&
             textOf(m_plot, a) == textOf(other->m_plot, b);
    }
  };
  // The sizes are compared first because this form of std::equal would otherwise run past the end
  // of a shorter second list.
  return m_plot.tags.size() == other->m_plot.tags.size() &&
         std::equal(m_plot.tags.begin(), m_plot.tags.end(), other->m_plot.tags.begin(), same);
}

void OdDbPlotSettings::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbObject::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbPlotSettings");
  odDbWriteTags(m_plot, f);
}

OdResult OdDbPlotSettings::dxfInFields(OdDbDxfFiler* f)
{
  OdDbObject::dxfInFields(f);
  readPlotSettings(f);
  return eOk;
}

// When the filer does not stand at the marker, m_plot keeps what it had, which for a new object is
// the constructor's defaults.
void OdDbPlotSettings::readPlotSettings(OdDbDxfFiler* f)
{
  if (f->atSubclassData(L"AcDbPlotSettings"))
    odDbReadTags(f, m_plot, [](int) { return false; });
}
