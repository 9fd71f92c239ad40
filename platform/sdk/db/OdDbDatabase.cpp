/*
 * Builds a drawing database and gives access to its objects, its standard ids and its header
 * variables. The state lives in OdDbDatabaseImpl; the methods here check their input and work on
 * it. Construction has a fixed order: classes are registered, variables get their defaults, then
 * the default tables, records and dictionaries are made. Header variables sit in m_sysVars at the
 * same index as their description in OdDbSysVarTable, and the named setters go through setSysVar,
 * which checks the value, records the old one for undo, stores the new one and gives notice.
 */
#include "OdDbDatabase.h"
#include "OdCmColor.h"
#include "OdDbBlockTable.h"
#include "OdDbDatabaseImpl.h"
#include "OdDbDictionary.h"
#include "OdDbMaterial.h"
#include "OdDbMlineStyle.h"
#include "OdDbLayerTable.h"
#include "OdDbLayout.h"
#include "OdDbLinetypeTable.h"
#include "OdDbOtherTables.h"
#include "OdDbRegAppTable.h"
#include "OdDbSysVarTable.h"
#include "OdDbTextStyleTable.h"
#include "OdDbValueChecks.h"
#include "OdGePoint2d.h"
#include "OdGePoint3d.h"
#include "OdResBuf.h"

#include <QCoreApplication>

#include <algorithm>

VYRX_DEFINE_MEMBERS(OdDbDatabase, OdRxObject);

namespace
{
// One instance, made on first use and shared by the databases that have no services of their own.
OdDbHostAppServices& defaultServices()
{
  static OdDbHostAppServices services;
  return services;
}

template <class T>
OdDbObjectId addTable(OdDbDatabase* db)
{
  OdSmartPtr<T> table = T::createObject();
  return db->addOdDbObject(table);
}

// Without rec a new record is made; a caller passes one when fields must be set before it enters
// the table. The name is set before the add.
template <class R>
OdDbObjectId addRecord(OdDbObjectId tableId, const OdString& name, OdSmartPtr<R> rec = OdSmartPtr<R>())
{
  if (!rec)
    rec = R::createObject();
  rec->setName(name);
  OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
  return table->add(rec);
}

// Turns a variable's default into its stored form: text for strings, d for doubles and points, i
// for both integer types.
OdDbSysVarValue parseDefault(const OdDbSysVarDesc& d)
{
  OdDbSysVarValue v;
  switch (d.type)
  {
  case OdDbSysVarDesc::kString: v.s = d.defaultText; break;
  case OdDbSysVarDesc::kPoint3d:
  case OdDbSysVarDesc::kPoint2d:
    // A default with two numbers, such as 0,0, fills the first two coordinates and leaves the
    // third as it was.
    std::swscanf(d.defaultText, L"%lf,%lf,%lf", &v.d[0], &v.d[1], &v.d[2]);
    break;
  case OdDbSysVarDesc::kDouble: v.d[0] = d.defaultNumber; break;
  default: v.i = OdInt64(d.defaultNumber); break;
  }
  return v;
}

// The index found serves both OdDbSysVarTable::at and m_sysVars. An unknown name raises an error
// here, so callers need no test of their own.
int sysVarIndex(const OdString& name)
{
  const int i = OdDbSysVarTable::find(name);
  if (i < 0)
    throw OdError(eSystemVariableUnknown, OdString(L"Unknown system variable: ") + name);
  return i;
}

// Returns the error instead of throwing it, so that the throw stands visibly in the caller's
// branch.
OdError wrongType(const OdString& name)
{
  return OdError(eSystemVariableWrongType, OdString(L"Value of the wrong type for system variable ") + name);
}

// One header variable and the value to put back. Applying it swaps that value with the current
// one, which makes the same class serve undo and redo.
class OdDbSysVarEntry : public OdDbUndoEntry
{
public:
  OdDbSysVarEntry(int index, OdDbSysVarValue value) : m_index(index), m_value(std::move(value)) {}
  std::unique_ptr<OdDbUndoEntry> apply(OdDbDatabaseImpl& db) override
  {
    // The current value must be captured before the next line overwrites it, or the inverse would
    // restore what was just put in.
    auto inverse = std::make_unique<OdDbSysVarEntry>(m_index, db.m_sysVars[size_t(m_index)]);
    db.m_sysVars[size_t(m_index)] = m_value;
    // An undone change gives the same notice as setSysVar, so listeners stay in step with the
    // stored value.
    db.fireSysVarChanged(OdDbSysVarTable::at(m_index).name);
    return inverse;
  }

private:
  int m_index;
  OdDbSysVarValue m_value;
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Construction

OdDbDatabase::OdDbDatabase() : OdDbDatabase(true) {}

// With false, no tables, records or dictionaries are made here, but the header variables still get
// their defaults.
OdDbDatabase::OdDbDatabase(bool buildDefaultDrawing) : m_impl(std::make_unique<OdDbDatabaseImpl>(this))
{
  // The static's initializer runs once per process, with the first database, and has to come
  // before buildDefault creates objects.
  static const bool classesReady = (odDbInitClasses(), true);
  (void)classesReady;
  // Pushing in table order is what makes m_sysVars[i] belong to description i, on which the
  // getters and setters rely.
  for (int i = 0; i < OdDbSysVarTable::count(); ++i)
    m_impl->m_sysVars.push_back(parseDefault(OdDbSysVarTable::at(i)));
  if (buildDefaultDrawing)
    buildDefault();
  // Building the drawing is no change of it.
  m_impl->m_dbmod = 0;
}

// The order follows the references: tables come before their records, and a record comes before
// the records and layouts that hold its id.
void OdDbDatabase::buildDefault()
{
  OdDbDatabaseImpl& d = *m_impl;
  d.m_blockTable = addTable<OdDbBlockTable>(this);
  d.m_layerTable = addTable<OdDbLayerTable>(this);
  d.m_textStyleTable = addTable<OdDbTextStyleTable>(this);
  d.m_linetypeTable = addTable<OdDbLinetypeTable>(this);
  d.m_viewTable = addTable<OdDbViewTable>(this);
  d.m_ucsTable = addTable<OdDbUCSTable>(this);
  d.m_viewportTable = addTable<OdDbViewportTable>(this);
  d.m_regAppTable = addTable<OdDbRegAppTable>(this);
  d.m_dimStyleTable = addTable<OdDbDimStyleTable>(this);

  // The linetypes come before layer 0, which needs the id of Continuous.
  d.m_ltByBlock = addRecord<OdDbLinetypeTableRecord>(d.m_linetypeTable, L"ByBlock");
  d.m_ltByLayer = addRecord<OdDbLinetypeTableRecord>(d.m_linetypeTable, L"ByLayer");
  OdDbLinetypeTableRecordPtr continuous = OdDbLinetypeTableRecord::createObject();
  continuous->setComments(L"Solid line");
  d.m_ltContinuous = addRecord(d.m_linetypeTable, L"Continuous", continuous);

  OdDbLayerTableRecordPtr zero = OdDbLayerTableRecord::createObject();
  OdCmColor white;
  white.setColorIndex(7);
  zero->setColor(white);
  zero->setLinetypeObjectId(d.m_ltContinuous);
  // Kept in m_layer0, which getCLAYER falls back to when the current layer's name is not found.
  d.m_layer0 = addRecord(d.m_layerTable, L"0", zero);

  OdDbTextStyleTableRecordPtr standard = OdDbTextStyleTableRecord::createObject();
  standard->setFileName(L"txt");
  d.m_styleStandard = addRecord(d.m_textStyleTable, L"Standard", standard);
  OdDbDimStyleTableRecordPtr dimStandard = OdDbDimStyleTableRecord::createObject();
  // The dimension style refers to the text style, so Standard must already be in the text style
  // table.
  dimStandard->setDimtxsty(d.m_styleStandard);
  d.m_dimStyleStandard = addRecord(d.m_dimStyleTable, L"Standard", dimStandard);
  d.m_regAppAcad = addRecord<OdDbRegAppTableRecord>(d.m_regAppTable, L"ACAD");
  addRecord<OdDbViewportTableRecord>(d.m_viewportTable, L"*Active");
  // The ids of both spaces are kept because the layouts made below are tied to them.
  d.m_modelSpace = addRecord<OdDbBlockTableRecord>(d.m_blockTable, OdDbBlockTableRecord::modelSpaceStr);
  d.m_paperSpace = addRecord<OdDbBlockTableRecord>(d.m_blockTable, OdDbBlockTableRecord::paperSpaceStr);

  OdDbDictionaryPtr nod = OdDbDictionary::createObject();
  // This id is the root for the named lookups; namedDictionary and standardMaterial both start
  // from it.
  d.m_nod = addOdDbObject(nod);
  nod->setHardOwner(false);
  // These start empty. Layouts and the multiline style are filled in below, and the material
  // dictionary is made separately with its entries.
  for (const wchar_t* name : {L"ACAD_GROUP", L"ACAD_LAYOUT", L"ACAD_MLINESTYLE", L"ACAD_PLOTSETTINGS",
                              L"ACAD_COLOR", L"ACAD_TABLESTYLE", L"ACAD_MLEADERSTYLE", L"ACAD_SCALELIST"})
    nod->setAt(name, OdDbDictionary::createObject());
  OdDbDictionaryPtr layouts = nod->getAt(L"ACAD_LAYOUT", OdDb::kForWrite);
  int order = 0;
  // The order in the list matters: the first space becomes Model with tab order 0, the second
  // Layout1 with tab order 1.
  for (OdDbObjectId space : {d.m_modelSpace, d.m_paperSpace})
  {
    OdDbLayoutPtr layout = OdDbLayout::createObject();
    layout->setLayoutName(order == 0 ? L"Model" : L"Layout1");
    // The increment comes after the name was chosen from order, so name and tab order agree within
    // one pass.
    layout->setTabOrder(order++);
    layout->setBlockTableRecordId(space);
    OdDbObjectId id = layouts->setAt(layout->getLayoutName(), layout);
    // The link goes both ways. The layout already holds its block record, and the record can take
    // the layout's id only once setAt has returned it.
    OdDbBlockTableRecordPtr(space.safeOpenObject(OdDb::kForWrite))->setLayoutId(id);
  }
  // The standard multiline style, as drawings of other programs hold it.
  OdDbMlineStylePtr standardMline = OdDbMlineStyle::createObject();
  standardMline->initMlineStyle();
  standardMline->setName(L"Standard");
  OdDbDictionaryPtr(nod->getAt(L"ACAD_MLINESTYLE", OdDb::kForWrite))->setAt(L"Standard", standardMline);
  OdDbDictionaryPtr materials = OdDbDictionary::createObject();
  nod->setAt(L"ACAD_MATERIAL", materials);
  // byBlockMaterial, byLayerMaterial and globalMaterial look these entries up by exactly these
  // names.
  for (const wchar_t* name : {L"ByBlock", L"ByLayer", L"Global"})
  {
    OdDbMaterialPtr material = OdDbMaterial::createObject();
    material->setName(name);
    materials->setAt(name, material);
  }
}

OdDbDatabase::~OdDbDatabase()
{
  // Runs while m_impl still exists; the member itself is destroyed after this body.
  m_impl->releaseAllObjects();
}

// ---------------------------------------------------------------------------------------------
// Objects and handles

OdDbObjectId OdDbDatabase::addOdDbObject(OdDbObject* object, OdDbObjectId ownerId, OdDbHandle handle)
{
  // A null object and one that already has an id raise different errors, and neither reaches the
  // store.
  if (!object)
    throw OdError(eNullPtr);
  if (object->objectId().stub())
    throw OdError(eAlreadyInDb);
  return m_impl->add(object, ownerId, handle.value());
}

// A null handle gives a null id even with createIfNotFound. Otherwise that flag makes a stub for
// an unknown handle, so the id can be used before an object is added under it.
OdDbObjectId OdDbDatabase::getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound)
{
  if (handle.isNull())
    return OdDbObjectId();
  OdDbStub* s = m_impl->findStub(handle.value());
  if (!s && createIfNotFound)
    s = m_impl->newStub(handle.value());
  return OdDbObjectId(s);
}

OdDbHandle OdDbDatabase::handseed() const { return OdDbHandle(m_impl->m_handseed); }
std::size_t OdDbDatabase::numObjects() const { return m_impl->stubCount(); }

// These getters answer from ids kept in m_impl and open nothing.
OdDbObjectId OdDbDatabase::getBlockTableId() const { return m_impl->m_blockTable; }
OdDbObjectId OdDbDatabase::getLayerTableId() const { return m_impl->m_layerTable; }
OdDbObjectId OdDbDatabase::getLinetypeTableId() const { return m_impl->m_linetypeTable; }
OdDbObjectId OdDbDatabase::getTextStyleTableId() const { return m_impl->m_textStyleTable; }
OdDbObjectId OdDbDatabase::getDimStyleTableId() const { return m_impl->m_dimStyleTable; }
OdDbObjectId OdDbDatabase::getUCSTableId() const { return m_impl->m_ucsTable; }
OdDbObjectId OdDbDatabase::getViewTableId() const { return m_impl->m_viewTable; }
OdDbObjectId OdDbDatabase::getViewportTableId() const { return m_impl->m_viewportTable; }
OdDbObjectId OdDbDatabase::getRegAppTableId() const { return m_impl->m_regAppTable; }
OdDbObjectId OdDbDatabase::getNamedObjectsDictionaryId() const { return m_impl->m_nod; }
OdDbObjectId OdDbDatabase::getModelSpaceId() const { return m_impl->m_modelSpace; }
OdDbObjectId OdDbDatabase::getPaperSpaceId() const { return m_impl->m_paperSpace; }
OdDbObjectId OdDbDatabase::getLayerZeroId() const { return m_impl->m_layer0; }
OdDbObjectId OdDbDatabase::getLinetypeByLayerId() const { return m_impl->m_ltByLayer; }
OdDbObjectId OdDbDatabase::getLinetypeByBlockId() const { return m_impl->m_ltByBlock; }
OdDbObjectId OdDbDatabase::getLinetypeContinuousId() const { return m_impl->m_ltContinuous; }
OdDbObjectId OdDbDatabase::getTextStyleStandardId() const { return m_impl->m_styleStandard; }
OdDbObjectId OdDbDatabase::getDimStyleStandardId() const { return m_impl->m_dimStyleStandard; }
OdDbObjectId OdDbDatabase::getRegAppAcadId() const { return m_impl->m_regAppAcad; }

namespace
{
// Finds a dictionary by its key in the named objects dictionary. Without create, a missing one
// gives a null id; with create, an empty one is added and its id returned.
OdDbObjectId namedDictionary(OdDbDatabase* db, const wchar_t* name, bool create)
{
  OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().openObject();
  if (!nod)
    return OdDbObjectId();
  OdDbObjectId id = nod->getAt(name);
  if (id.isNull() && create)
  {
    // The dictionary is raised to write access only when an entry has to be added, so a plain
    // lookup changes nothing.
    nod->upgradeOpen();
    id = nod->setAt(name, OdDbDictionary::createObject());
  }
  return id;
}
} // namespace

OdDbObjectId OdDbDatabase::getLayoutDictionaryId(bool create) { return namedDictionary(this, L"ACAD_LAYOUT", create); }
OdDbObjectId OdDbDatabase::getGroupDictionaryId(bool create) { return namedDictionary(this, L"ACAD_GROUP", create); }
OdDbObjectId OdDbDatabase::getMLStyleDictionaryId(bool create) { return namedDictionary(this, L"ACAD_MLINESTYLE", create); }
OdDbObjectId OdDbDatabase::getTableStyleDictionaryId(bool create) { return namedDictionary(this, L"ACAD_TABLESTYLE", create); }
OdDbObjectId OdDbDatabase::getMLeaderStyleDictionaryId(bool create) { return namedDictionary(this, L"ACAD_MLEADERSTYLE", create); }
OdDbObjectId OdDbDatabase::getPlotSettingsDictionaryId(bool create) { return namedDictionary(this, L"ACAD_PLOTSETTINGS", create); }
OdDbObjectId OdDbDatabase::getPlotStyleNameDictionaryId(bool create) { return namedDictionary(this, L"ACAD_PLOTSTYLENAME", create); }
OdDbObjectId OdDbDatabase::getMaterialDictionaryId(bool create) { return namedDictionary(this, L"ACAD_MATERIAL", create); }
namespace
{
// Creates nothing: if the root, the material dictionary or the entry is absent, the id is null.
OdDbObjectId standardMaterial(const OdDbDatabase* db, const wchar_t* name)
{
  OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().openObject();
  OdDbDictionaryPtr materials = nod ? OdDbObjectPtr(nod->getAt(L"ACAD_MATERIAL").openObject()) : OdDbObjectPtr();
  return materials ? materials->getAt(name) : OdDbObjectId();
}
} // namespace

OdDbObjectId OdDbDatabase::byLayerMaterial() const { return standardMaterial(this, L"ByLayer"); }
OdDbObjectId OdDbDatabase::byBlockMaterial() const { return standardMaterial(this, L"ByBlock"); }
OdDbObjectId OdDbDatabase::globalMaterial() const { return standardMaterial(this, L"Global"); }
OdDbObjectId OdDbDatabase::getVisualStyleDictionaryId(bool create) { return namedDictionary(this, L"ACAD_VISUALSTYLE", create); }
OdDbObjectId OdDbDatabase::getScaleListDictionaryId(bool create) { return namedDictionary(this, L"ACAD_SCALELIST", create); }

// The layer is made on demand, since buildDefault does not add it, and is set as not plottable
// before it enters the table.
OdDbObjectId OdDbDatabase::getLayerDefpointsId(bool create)
{
  OdDbObjectId id = OdDbSymbolTable::findRecord(getLayerTableId(), L"Defpoints");
  if (id.isNull() && create)
  {
    OdDbLayerTableRecordPtr rec = OdDbLayerTableRecord::createObject();
    rec->setName(L"Defpoints");
    rec->setIsPlottable(false);
    OdDbSymbolTablePtr table = getLayerTableId().safeOpenObject(OdDb::kForWrite);
    id = table->add(rec);
  }
  return id;
}

// Can be called repeatedly with one name: a record found in the table is returned and a new one is
// added only when there is none.
OdDbObjectId OdDbDatabase::registerApp(const OdString& appName)
{
  OdDbObjectId id = OdDbSymbolTable::findRecord(getRegAppTableId(), appName);
  if (!id.isNull())
    return id;
  OdDbRegAppTableRecordPtr rec = OdDbRegAppTableRecord::createObject();
  rec->setName(appName);
  OdDbSymbolTablePtr table = getRegAppTableId().safeOpenObject(OdDb::kForWrite);
  return table->add(rec);
}

// Services set by the caller win over the shared default.
OdDbHostAppServices* OdDbDatabase::appServices() const
{
  return m_impl->m_services ? m_impl->m_services : &defaultServices();
}

// The pointer is stored without taking ownership, so the services must outlive their use here;
// null brings the shared default back.
void OdDbDatabase::setAppServices(OdDbHostAppServices* services) { m_impl->m_services = services; }

// ---------------------------------------------------------------------------------------------
// Header variables

bool OdDbDatabase::hasSysVar(const OdString& name) const { return OdDbSysVarTable::find(name) >= 0; }

// The names come in the order of OdDbSysVarTable, not sorted.
std::vector<OdString> OdDbDatabase::sysVarNames() const
{
  std::vector<OdString> names;
  for (int i = 0; i < OdDbSysVarTable::count(); ++i)
    names.emplace_back(OdDbSysVarTable::at(i).name);
  return names;
}

// Wraps the stored value in a result buffer whose type code follows the variable's declared type,
// so the caller can tell 16-bit from 32-bit integers and 2D from 3D points.
OdResBufPtr OdDbDatabase::getSysVar(const OdString& name) const
{
  const int i = sysVarIndex(name);
  const OdDbSysVarDesc& d = OdDbSysVarTable::at(i);
  const OdDbSysVarValue& v = m_impl->m_sysVars[size_t(i)];
  switch (d.type)
  {
  case OdDbSysVarDesc::kString: return OdResBuf::newRb(OdResBuf::kRtString, v.s);
  case OdDbSysVarDesc::kDouble: return OdResBuf::newRb(OdResBuf::kRtDouble, v.d[0]);
  case OdDbSysVarDesc::kInt: return OdResBuf::newRb(OdResBuf::kRtInt16, OdInt32(v.i));
  case OdDbSysVarDesc::kLong: return OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(v.i));
  default:
  {
    OdResBufPtr rb = OdResBuf::newRb(d.type == OdDbSysVarDesc::kPoint2d ? OdResBuf::kRtPoint2d : OdResBuf::kRtPoint3d);
    rb->setPoint(v.d[0], v.d[1], v.d[2]);
    return rb;
  }
  }
}

// Works on a copy until the checks are done, so an error leaves the variable, the undo record and
// the listeners untouched.
void OdDbDatabase::setSysVar(const OdString& name, const OdResBuf* value)
{
  if (!value)
    throw OdError(eNullPtr);
  const int i = sysVarIndex(name);
  const OdDbSysVarDesc& d = OdDbSysVarTable::at(i);
  // Starting from the present value keeps the parts that this type does not use equal, so the
  // comparison below sees just the real change.
  OdDbSysVarValue v = m_impl->m_sysVars[size_t(i)];
  const OdResBuf::ValueKind kind = value->kind();
  switch (d.type)
  {
  case OdDbSysVarDesc::kString:
    if (kind != OdResBuf::kString)
      throw wrongType(name);
    v.s = value->getString();
    break;
  case OdDbSysVarDesc::kDouble:
    if (kind == OdResBuf::kDouble)
      v.d[0] = value->getDouble();
    else if (kind == OdResBuf::kInt)
      v.d[0] = double(value->getInt32());
    else
      throw wrongType(name);
    break;
  case OdDbSysVarDesc::kInt:
  case OdDbSysVarDesc::kLong:
    if (kind != OdResBuf::kInt)
      throw wrongType(name);
    v.i = d.type == OdDbSysVarDesc::kInt ? OdInt64(OdInt16(value->getInt32())) : OdInt64(value->getInt32());
    // Tests the value as given, not the narrowed one: 40000 would wrap to -25536 above, but the
    // error keeps that from being stored.
    if (d.type == OdDbSysVarDesc::kInt && (value->getInt32() < -32768 || value->getInt32() > 32767))
      throw OdError(eOutOfRange, OdString(L"Value out of range for system variable ") + name);
    break;
  default:
    if (kind != OdResBuf::kPoint)
      throw wrongType(name);
    value->getPoint(v.d[0], v.d[1], v.d[2]);
    // Clearing z makes two points that differ only in height the same value for a 2D variable.
    if (d.type == OdDbSysVarDesc::kPoint2d)
      v.d[2] = 0;
    break;
  }
  for (double x : v.d)
    odDbCheckFinite(x);
  // Setting the value a variable already has leaves no undo entry and gives no notice.
  if (v == m_impl->m_sysVars[size_t(i)])
    return;
  // Header changes are part of the drawing and undo like any other change.
  m_impl->recordEntry(std::make_unique<OdDbSysVarEntry>(i, m_impl->m_sysVars[size_t(i)]), true);
  // The transaction gets its own entry with the old value. Both entries must be made before the
  // assignment below, because applying them puts back the value they hold.
  m_impl->recordTransactionEntry(std::make_unique<OdDbSysVarEntry>(i, m_impl->m_sysVars[size_t(i)]));
  m_impl->m_sysVars[size_t(i)] = v;
  m_impl->fireSysVarChanged(d.name);
}

// Both integer types are read here; a double is refused instead of being cut to a whole number.
OdInt32 OdDbDatabase::getSysVarInt(const OdString& name) const
{
  const int i = sysVarIndex(name);
  const auto t = OdDbSysVarTable::at(i).type;
  if (t != OdDbSysVarDesc::kInt && t != OdDbSysVarDesc::kLong)
    throw wrongType(name);
  return OdInt32(m_impl->m_sysVars[size_t(i)].i);
}

// Integer variables are read as doubles too, matching what setSysVar accepts in the other
// direction.
double OdDbDatabase::getSysVarDouble(const OdString& name) const
{
  const int i = sysVarIndex(name);
  const auto t = OdDbSysVarTable::at(i).type;
  if (t == OdDbSysVarDesc::kInt || t == OdDbSysVarDesc::kLong)
    return double(m_impl->m_sysVars[size_t(i)].i);
  if (t != OdDbSysVarDesc::kDouble)
    throw wrongType(name);
  return m_impl->m_sysVars[size_t(i)].d[0];
}

OdString OdDbDatabase::getSysVarString(const OdString& name) const
{
  const int i = sysVarIndex(name);
  if (OdDbSysVarTable::at(i).type != OdDbSysVarDesc::kString)
    throw wrongType(name);
  return m_impl->m_sysVars[size_t(i)].s;
}

// 2D and 3D variables are both read this way; setSysVar keeps z at 0 for the 2D ones.
OdGePoint3d OdDbDatabase::getSysVarPoint(const OdString& name) const
{
  const int i = sysVarIndex(name);
  const auto t = OdDbSysVarTable::at(i).type;
  if (t != OdDbSysVarDesc::kPoint3d && t != OdDbSysVarDesc::kPoint2d)
    throw wrongType(name);
  const auto& v = m_impl->m_sysVars[size_t(i)];
  return OdGePoint3d(v.d[0], v.d[1], v.d[2]);
}

// The 32-bit code serves 16-bit variables as well, since setSysVar looks at the kind of value and
// checks the range itself.
void OdDbDatabase::setSysVarInt(const OdString& name, OdInt32 value)
{
  setSysVar(name, OdResBuf::newRb(OdResBuf::kRtInt32, value));
}

void OdDbDatabase::setSysVarDouble(const OdString& name, double value)
{
  setSysVar(name, OdResBuf::newRb(OdResBuf::kRtDouble, value));
}

void OdDbDatabase::setSysVarString(const OdString& name, const OdString& value)
{
  setSysVar(name, OdResBuf::newRb(OdResBuf::kRtString, value));
}

void OdDbDatabase::setSysVarPoint(const OdString& name, const OdGePoint3d& value)
{
  // A 3D buffer also serves 2D variables, whose z setSysVar clears.
  OdResBufPtr rb = OdResBuf::newRb(OdResBuf::kRtPoint3d);
  rb->setPoint(value.x, value.y, value.z);
  setSysVar(name, rb);
}

namespace
{
// The variable holds a name, which may match no record in the table; the fallback then keeps the
// caller from getting a null id.
OdDbObjectId recordByName(OdDbObjectId table, const OdString& name, OdDbObjectId fallback)
{
  OdDbObjectId id = OdDbSymbolTable::findRecord(table, name);
  return id.isNull() ? fallback : id;
}

// Stores a record in a variable by its name. The id must be set, not erased and in the very table
// given, so a linetype cannot become the current layer.
void setRecordName(OdDbDatabase* db, const wchar_t* var, OdDbObjectId table, OdDbObjectId record)
{
  OdDbSymbolTablePtr t = table.openObject();
  if (record.isNull() || record.isErased() || !t || !t->has(record))
    throw OdError(eInvalidInput, OdString(L"Not a record for ") + var);
  db->setSysVarString(var, OdDbSymbolTableRecord::nameOf(record));
}
} // namespace

OdDbObjectId OdDbDatabase::getCMATERIAL() const
{
  // The dictionary getter is not const because it can add the dictionary, hence the cast in this
  // const method.
  OdDbDictionaryPtr materials = OdDbDictionaryPtr(const_cast<OdDbDatabase*>(this)->getMaterialDictionaryId().openObject());
  return materials ? materials->getAt(getSysVarString(L"CMATERIAL")) : OdDbObjectId();
}

void OdDbDatabase::setCMATERIAL(OdDbObjectId material)
{
  OdDbDictionaryPtr materials = OdDbDictionaryPtr(getMaterialDictionaryId().openObject());
  // Membership is tested before nameAt, so the name stored is one that getCMATERIAL can look up in
  // the same dictionary.
  if (material.isNull() || material.isErased() || !materials || !materials->has(material))
    throw OdError(eInvalidInput, OdString(L"Not a material of the drawing"));
  setSysVarString(L"CMATERIAL", materials->nameAt(material));
}

OdDbObjectId OdDbDatabase::getCLAYER() const
{
  // An unmatched layer name gives layer 0; the linetype, text style and dimension style getters
  // below fall back on their own standard records in the same way.
  return recordByName(getLayerTableId(), getSysVarString(L"CLAYER"), getLayerZeroId());
}
void OdDbDatabase::setCLAYER(OdDbObjectId id) { setRecordName(this, L"CLAYER", getLayerTableId(), id); }
OdDbObjectId OdDbDatabase::getCELTYPE() const
{
  return recordByName(getLinetypeTableId(), getSysVarString(L"CELTYPE"), getLinetypeByLayerId());
}
void OdDbDatabase::setCELTYPE(OdDbObjectId id) { setRecordName(this, L"CELTYPE", getLinetypeTableId(), id); }
OdDbObjectId OdDbDatabase::getTEXTSTYLE() const
{
  return recordByName(getTextStyleTableId(), getSysVarString(L"TEXTSTYLE"), getTextStyleStandardId());
}
void OdDbDatabase::setTEXTSTYLE(OdDbObjectId id) { setRecordName(this, L"TEXTSTYLE", getTextStyleTableId(), id); }
OdDbObjectId OdDbDatabase::getDIMSTYLE() const
{
  return recordByName(getDimStyleTableId(), getSysVarString(L"DIMSTYLE"), getDimStyleStandardId());
}
void OdDbDatabase::setDIMSTYLE(OdDbObjectId id) { setRecordName(this, L"DIMSTYLE", getDimStyleTableId(), id); }

// The current colour is spread over two variables: CECOLOR holds an index and CECOLORRGB the exact
// colour, or a negative number when there is none.
OdCmColor OdDbDatabase::getCECOLOR() const
{
  OdCmColor c;
  const OdInt32 v = getSysVarInt(L"CECOLOR");
  // Index values outside 0 to 256 are read as 256, so both -5 and 300 give 256.
  c.setColorIndex(OdUInt16(v < 0 || v > 256 ? 256 : v));
  const OdInt32 rgb = getSysVarInt(L"CECOLORRGB");
  // The true colour holds while the index is still the one written with it.
  const OdUInt8 r = OdUInt8(rgb >> 16), g = OdUInt8(rgb >> 8), b = OdUInt8(rgb);
  // If CECOLOR alone was changed since, the index looked up from the old true colour no longer
  // matches and the index wins.
  if (rgb >= 0 && c.colorMethod() == OdCmEntityColor::kByACI && OdCmColor::lookUpACI(r, g, b) == v)
    c.setRGB(r, g, b);
  return c;
}

void OdDbDatabase::setCECOLOR(const OdCmColor& color)
{
  if (color.colorMethod() == OdCmEntityColor::kByColor)
  {
    setSysVarInt(L"CECOLOR", OdCmColor::lookUpACI(color.red(), color.green(), color.blue()));
    // Red, green and blue take one byte each from the top: 255, 128, 0 gives 16711680 + 32768 =
    // 16744448.
    setSysVarInt(L"CECOLORRGB", (OdInt32(color.red()) << 16) | (OdInt32(color.green()) << 8) | color.blue());
    return;
  }
  setSysVarInt(L"CECOLOR", color.colorIndex());
  // Without this, a true colour set earlier could return whenever its nearest index equals the new
  // one.
  setSysVarInt(L"CECOLORRGB", -1);
}
OdDb::LineWeight OdDbDatabase::getCELWEIGHT() const { return OdDb::LineWeight(getSysVarInt(L"CELWEIGHT")); }
// The weight is kept as a plain integer and passes the same checks and undo recording as other
// variables.
void OdDbDatabase::setCELWEIGHT(OdDb::LineWeight w) { setSysVarInt(L"CELWEIGHT", w); }
OdInt32 OdDbDatabase::getCETRANSPARENCY() const { return getSysVarInt(L"CETRANSPARENCY"); }
void OdDbDatabase::setCETRANSPARENCY(OdInt32 t) { setSysVarInt(L"CETRANSPARENCY", t); }

// ---------------------------------------------------------------------------------------------
// Reactors

void OdDbDatabase::addReactor(OdDbDatabaseReactor* reactor)
{
  // Null and repeated reactors are ignored, so one call of removeReactor is enough. The list holds
  // plain pointers, so a reactor must be removed before it is destroyed.
  if (reactor && std::find(m_impl->m_reactors.begin(), m_impl->m_reactors.end(), reactor) == m_impl->m_reactors.end())
    m_impl->m_reactors.push_back(reactor);
}

void OdDbDatabase::removeReactor(OdDbDatabaseReactor* reactor)
{
  auto& r = m_impl->m_reactors;
  // A reactor that was never added leaves the list as it is.
  r.erase(std::remove(r.begin(), r.end(), reactor), r.end());
}

OdString OdDbDatabase::getFilename() const { return m_impl->m_filename; }
void OdDbDatabase::setFilename(const OdString& path) { m_impl->m_filename = path; }
OdDb::DwgVersion OdDbDatabase::originalFileVersion() const { return m_impl->m_version; }
OdUInt16 OdDbDatabase::getDBMOD() const { return m_impl->m_dbmod; }
// Replaces the whole value rather than adding bits to it; the constructor likewise sets it to 0
// once the drawing is built.
void OdDbDatabase::setDBMOD(OdUInt16 value) { m_impl->m_dbmod = value; }
const std::vector<OdDbReadWarning>& OdDbDatabase::readWarnings() const { return m_impl->m_readWarnings; }

// The text is put together when asked for, so it follows the translation installed at that moment.
OdString OdDbReadWarning::message() const
{
  // A handle of 0 means that none is known, and the wording then names just the class and the
  // line.
  const QString what = handle ? QCoreApplication::translate("OdDbDatabase", "The %1 with handle %2 at line %3")
                                    .arg(className.toQString(), OdDbHandle(handle).ascii().toQString())
                                    .arg(line)
                              : QCoreApplication::translate("OdDbDatabase", "The %1 at line %2")
                                    .arg(className.toQString())
                                    .arg(line);
  // Both texts go into one arg call, which replaces the markers in a single pass, so a percent
  // sign with a digit inside the first text is not taken for a marker.
  if (repaired)
    return OdString(QCoreApplication::translate("OdDbDatabase", "%1 was repaired: %2").arg(what, reason.toQString()));
  return OdString(QCoreApplication::translate("OdDbDatabase", "%1 was left out: %2").arg(what, reason.toQString()));
}
