/*
 * Keeps a multileader style as a table of DXF codes and values, m_fields, with typed accessors
 * over some of the codes. The constructor fills the table with defaults, dxfInFields and
 * dxfOutFields hand it to the filer as a whole, and copySettingsFrom replaces its items, so codes
 * without an accessor travel with the rest. A code absent from the table is a state of its own:
 * some getters then return a fallback, and the arrow and block setters remove their code for a
 * null id. The name stays outside the table, since the owning dictionary's key replaces it.
 */
#include "OdDbMLeaderStyle.h"

#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbFiler.h"
#include "OdDbValueChecks.h"

VYRX_DEFINE_MEMBERS2(OdDbMLeaderStyle, OdDbObject, L"MLEADERSTYLE", L"");

namespace
{
// These values are the group codes under which m_fields stores and files carry the settings, so a
// changed number makes its accessor address another setting.
enum Code
{
  kLineType = 173,
  kLineColor = 91,
  kLineLinetype = 340,
  kLineWeight = 92,
  kDescription = 3,
  kArrow = 341,
  kArrowSize = 44,
  kTextStyle = 342,
  kTextHeight = 45,
  kBlock = 343
};

// The codes in the order files write them.
const int kOrder[] = {179, 170, 171, 172, 90,  40,  41,  173, 91,  340, 92,  290, 42,  291, 43,  3,
                      341, 44,  300, 342, 174, 178, 175, 176, 93,  45,  292, 297, 46,  343, 94,  47,
                      49,  140, 293, 141, 294, 177, 142, 295, 296, 143, 271, 272, 273, 298};

// A new drawing's standard style; the text style and linestyle are the drawing's once the
// style is added to one.
const struct
{
  // A null text marks a reference, for which the constructor stores a null id: codes 340 and 342.
  // Codes 341 and 343 of kOrder have no entry here, so a new style starts with neither an arrow
  // block nor a content block.
  int code;
  const wchar_t* text;
} kDefaults[] = {{179, L"2"},    {170, L"2"},    {171, L"1"},     {172, L"0"},   {90, L"2"},     {40, L"0.0"},
                 {41, L"0.0"},   {173, L"1"},    {91, L"-1056964608"},           {340, nullptr}, {92, L"-2"},
                 {290, L"1"},    {42, L"2.0"},   {291, L"1"},     {43, L"8.0"},  {3, L"Standard"}, {44, L"4.0"},
                 {300, L""},     {342, nullptr}, {174, L"1"},     {178, L"1"},   {175, L"1"},    {176, L"0"},
                 {93, L"-1056964608"},           {45, L"4.0"},    {292, L"0"},   {297, L"0"},    {46, L"4.0"},
                 {94, L"-1056964608"},           {47, L"1.0"},    {49, L"1.0"},  {140, L"1.0"},  {293, L"1"},
                 {141, L"0.0"},  {294, L"1"},    {177, L"0"},     {142, L"1.0"}, {295, L"0"},    {296, L"0"},
                 {143, L"3.75"}, {271, L"0"},    {272, L"9"},     {273, L"9"},   {298, L"0"}};
} // namespace

OdDbMLeaderStyle::OdDbMLeaderStyle() : m_fields(kOrder, sizeof kOrder / sizeof kOrder[0])
{
  for (const auto& d : kDefaults)
    if (d.text)
      m_fields.setText(d.code, d.text);
    else
      m_fields.setId(d.code, OdDbObjectId());
}

// The owner's key wins over m_name, which answers only while the owner is no dictionary or has no
// entry for this id.
OdString OdDbMLeaderStyle::getName() const
{
  assertReadEnabled();
  if (OdDbDictionaryPtr owner = OdDbDictionary::cast(ownerId().openObject().get()))
    if (owner->has(objectId()))
      return owner->nameAt(objectId());
  return m_name;
}

// Changes the fallback name alone; an entry already in a dictionary keeps its key, and getName
// goes on returning that key.
void OdDbMLeaderStyle::setName(const OdString& name)
{
  assertWriteEnabled();
  m_name = name;
}

OdString OdDbMLeaderStyle::description() const { assertReadEnabled(); return m_fields.text(kDescription); }
void OdDbMLeaderStyle::setDescription(const OdString& t) { assertWriteEnabled(); m_fields.setText(kDescription, t); }

OdDbMLeaderStyle::LeaderType OdDbMLeaderStyle::leaderLineType() const
{
  assertReadEnabled();
  const OdInt64 v = m_fields.integer(kLineType, kStraightLeader);
  // A stored value outside 0 to 2, say 7, reads as straight, but the table keeps the 7.
  return v >= kInVisibleLeader && v <= kSplineLeader ? LeaderType(v) : kStraightLeader;
}

void OdDbMLeaderStyle::setLeaderLineType(LeaderType type)
{
  if (type < kInVisibleLeader || type > kSplineLeader)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_fields.setInteger(kLineType, type);
}

OdCmColor OdDbMLeaderStyle::leaderLineColor() const
{
  assertReadEnabled();
  OdCmColor c;
  // The table holds the colour as a signed number: 0xC1000000 is -1056964608, the text kDefaults
  // gives code 91. Going through OdInt32 back to OdUInt32 restores the same 32 bits.
  c.setColor(OdUInt32(OdInt32(m_fields.integer(kLineColor, OdInt32(0xC1000000u)))));
  return c;
}

void OdDbMLeaderStyle::setLeaderLineColor(const OdCmColor& color)
{
  assertWriteEnabled();
  m_fields.setInteger(kLineColor, OdInt32(color.color()));
}

OdDb::LineWeight OdDbMLeaderStyle::leaderLineWeight() const
{
  assertReadEnabled();
  return OdDb::LineWeight(m_fields.integer(kLineWeight, OdDb::kLnWtByBlock));
}

void OdDbMLeaderStyle::setLeaderLineWeight(OdDb::LineWeight weight)
{
  assertWriteEnabled();
  m_fields.setInteger(kLineWeight, weight);
}

OdDbObjectId OdDbMLeaderStyle::leaderLineTypeId() const { assertReadEnabled(); return m_fields.id(kLineLinetype); }
void OdDbMLeaderStyle::setLeaderLineTypeId(OdDbObjectId id) { assertWriteEnabled(); m_fields.setId(kLineLinetype, id); }

double OdDbMLeaderStyle::arrowSize() const { assertReadEnabled(); return m_fields.number(kArrowSize, 4.0); }

// Zero is accepted. The checks come before the write check and the store, so a refused size leaves
// the style as it was.
void OdDbMLeaderStyle::setArrowSize(double size)
{
  odDbCheckFinite(size);
  if (size < 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_fields.setNumber(kArrowSize, size);
}

OdDbObjectId OdDbMLeaderStyle::arrowSymbolId() const { assertReadEnabled(); return m_fields.id(kArrow); }

void OdDbMLeaderStyle::setArrowSymbolId(OdDbObjectId block)
{
  assertWriteEnabled();
  // Files leave the default arrow out.
  if (block.isNull())
    m_fields.remove(kArrow);
  else
    m_fields.setId(kArrow, block);
}

OdDbObjectId OdDbMLeaderStyle::textStyleId() const { assertReadEnabled(); return m_fields.id(kTextStyle); }
// Tells a missing code 342 from one that holds a null id.
bool OdDbMLeaderStyle::hasTextStyle() const { assertReadEnabled(); return m_fields.find(kTextStyle) != nullptr; }
void OdDbMLeaderStyle::setTextStyleId(OdDbObjectId id) { assertWriteEnabled(); m_fields.setId(kTextStyle, id); }
double OdDbMLeaderStyle::textHeight() const { assertReadEnabled(); return m_fields.number(kTextHeight, 4.0); }

void OdDbMLeaderStyle::setTextHeight(double height)
{
  odDbCheckFinite(height);
  if (height < 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_fields.setNumber(kTextHeight, height);
}

OdDbObjectId OdDbMLeaderStyle::blockId() const { assertReadEnabled(); return m_fields.id(kBlock); }

// Null takes code 343 out of the table, the state a new style starts in.
void OdDbMLeaderStyle::setBlockId(OdDbObjectId block)
{
  assertWriteEnabled();
  if (block.isNull())
    m_fields.remove(kBlock);
  else
    m_fields.setId(kBlock, block);
}

void OdDbMLeaderStyle::copySettingsFrom(const OdDbMLeaderStyle* source)
{
  if (!source || source == this)
    return;
  source->assertReadEnabled();
  assertWriteEnabled();
  m_fields.setItems(source->m_fields.items());
}

void OdDbMLeaderStyle::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbObject::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbMLeaderStyle");
  // dxfInFields looks for this group just ahead of the table, so it has to be written before
  // m_fields.
  if (f->filerType() != OdDbDxfFiler::kFileFiler)
    f->wrString(1, m_name); // the name given before it is in a dictionary
  m_fields.write(f);
}

OdResult OdDbMLeaderStyle::dxfInFields(OdDbDxfFiler* f)
{
  OdDbObject::dxfInFields(f);
  // Without the subclass data the style keeps the settings it already has, and that counts as
  // success.
  if (!f->atSubclassData(L"AcDbMLeaderStyle"))
    return eOk;
  if (f->filerType() != OdDbDxfFiler::kFileFiler && !f->atEOF() && f->nextItem() == 1)
    m_name = f->rdString();
  m_fields.read(f);
  return eOk;
}

// A new style takes the drawing's standard text style and the by-block linestyle.
void OdDbMLeaderStyle::subObjectAdded()
{
  OdDbDatabase* db = database();
  if (!db)
    return;
  // Only a code that is present with a null id is filled in. A style whose file left the code out
  // stays without it, so hasTextStyle still returns false.
  if (m_fields.find(kTextStyle) && m_fields.id(kTextStyle).isNull())
    m_fields.setId(kTextStyle, db->getTextStyleStandardId());
  if (m_fields.find(kLineLinetype) && m_fields.id(kLineLinetype).isNull())
    m_fields.setId(kLineLinetype, db->getLinetypeByBlockId());
}
