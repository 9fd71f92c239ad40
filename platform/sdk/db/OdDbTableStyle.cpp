/*
 * Keeps a table style as an ordered list of coded text values: a head, then the data, title and
 * header rows. setDatabaseDefaults() builds the whole list, the accessors look values up by group
 * code, and the filer methods write and read it. The name is held apart, in m_name.
 */
#include "OdDbTableStyle.h"

#include "OdDbDatabase.h"
#include "OdDbDictionary.h"
#include "OdDbFiler.h"

VYRX_DEFINE_MEMBERS2(OdDbTableStyle, OdDbObject, L"TABLESTYLE", L"");

namespace
{
// The codes of the style's head in the order files write them; the row styles follow.
const int kOrder[] = {280, 3, 70, 71, 40, 41, 281};

// One row style: text style, height, alignment, colours, borders.
void addRow(std::vector<OdDbStyleFields::Item>& items, double height, int alignment)
{
  auto add = [&](int code, const OdString& text) { items.push_back(OdDbStyleFields::Item{code, text, OdDbObjectId(), false}); };
  add(7, L"Standard");
  add(140, OdDbStyleFields::numberText(height));
  add(170, OdString::fromUtf8(std::to_string(alignment)));
  for (const auto& item : {std::make_pair(62, L"0"), {63, L"7"}, {283, L"0"}, {90, L"512"}, {91, L"0"}, {1, L""}})
    add(item.first, item.second);
  // The six borders take codes 274 to 279, 284 to 289 and 64 to 69; a seventh would run into 280
  // and 70, which the head uses.
  for (int border = 0; border < 6; ++border)
  {
    add(274 + border, L"-2");
    add(284 + border, L"1");
    add(64 + border, L"0");
  }
}
} // namespace

OdDbTableStyle::OdDbTableStyle() : m_fields(kOrder, sizeof kOrder / sizeof kOrder[0])
{
  setDatabaseDefaults(nullptr);
}

void OdDbTableStyle::setDatabaseDefaults(OdDbDatabase* db)
{
  // A new object has no id yet, which lets the constructor call this without the object being open
  // for write.
  if (objectId().stub())
    assertWriteEnabled();
  // Without a database the non-metric sizes apply, such as 0.18 for the text height instead of
  // 4.5.
  const bool metric = db && db->getMEASUREMENT() != 0;
  const double margin = metric ? 1.5 : 0.06, text = metric ? 4.5 : 0.18, title = metric ? 6.0 : 0.25;
  // Taken before setItems() replaces the list, so that a reset keeps the description.
  const OdString description = m_fields.find(3) ? m_fields.text(3) : OdString();
  std::vector<OdDbStyleFields::Item> items;
  auto add = [&](int code, const OdString& t) { items.push_back(OdDbStyleFields::Item{code, t, OdDbObjectId(), false}); };
  add(280, L"0");
  add(3, description);
  add(70, L"0");
  add(71, L"0");
  add(40, OdDbStyleFields::numberText(margin));
  add(41, OdDbStyleFields::numberText(margin));
  add(280, L"0");
  add(281, L"0");
  // The three rows repeat the same codes, so their order is what tells them apart.
  addRow(items, text, 2);  // data
  addRow(items, title, 5); // title
  addRow(items, text, 5);  // header
  m_fields.setItems(items);
}

OdString OdDbTableStyle::getName() const
{
  assertReadEnabled();
  // The key in the owning dictionary wins; m_name serves a style that no dictionary lists.
  if (OdDbDictionaryPtr owner = OdDbDictionary::cast(ownerId().openObject().get()))
    if (owner->has(objectId()))
      return owner->nameAt(objectId());
  return m_name;
}

void OdDbTableStyle::setName(const OdString& name)
{
  assertWriteEnabled();
  m_name = name;
}

OdString OdDbTableStyle::description() const { assertReadEnabled(); return m_fields.text(3); }
void OdDbTableStyle::setDescription(const OdString& t) { assertWriteEnabled(); m_fields.setText(3, t); }
double OdDbTableStyle::horizontalCellMargin() const { assertReadEnabled(); return m_fields.number(40); }
double OdDbTableStyle::verticalCellMargin() const { assertReadEnabled(); return m_fields.number(41); }
double OdDbTableStyle::textHeight() const { assertReadEnabled(); return m_fields.number(140); }

void OdDbTableStyle::dxfOutFields(OdDbDxfFiler* f) const
{
  OdDbObject::dxfOutFields(f);
  f->wrSubclassMarker(L"AcDbTableStyle");
  if (f->filerType() != OdDbDxfFiler::kFileFiler)
    f->wrString(1, m_name);
  m_fields.write(f);
}

OdResult OdDbTableStyle::dxfInFields(OdDbDxfFiler* f)
{
  OdDbObject::dxfInFields(f);
  if (!f->atSubclassData(L"AcDbTableStyle"))
    return eOk;
  // Filers other than files carry the name as a code 1 directly after the marker. The row styles
  // use code 1 too, so the name must be taken before the fields, in the order dxfOutFields()
  // writes them.
  if (f->filerType() != OdDbDxfFiler::kFileFiler && !f->atEOF() && f->nextItem() == 1)
    m_name = f->rdString();
  m_fields.read(f);
  return eOk;
}
