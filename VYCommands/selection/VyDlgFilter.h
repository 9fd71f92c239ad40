#pragma once
#include "CVyDatabase.h"
#include "CVyDialog.h"
#include "CVyString.h"
#include "OdDbEntity.h"

#include <map>
#include <memory>
#include <vector>

class CVyCommandContext;
class CVyDlgFilterPoint;
class CVyDlgFilterTreeWidget;
class NodeAllocator;
class QTreeWidgetItem;
class Ui_CVyDlgFilter;
struct vyt_resbufW;

// The selection filter dialog: a tree of rows (operators, entity types and property
// conditions) that OK turns into a chain of group codes. The catalogue of filter types that
// its rows are made of names for each entry the DXF group code its condition is written with,
// what the user sees, the DXF entity type it stands for and the kind of value it asks.
//
// Row cells: column 0 data -4 for an operator row, else the entry's widget id; column 1 text
// the value as shown, column 1 data the relation(s); columns 2 to 4 data the value(s).
class CVyDlgFilter : public CVyDialog
{
  Q_OBJECT
public:
  struct WidgetId
  {
    typedef int Type; // the entry's index in the catalogue, 0 to 65
  };
  struct DxfCodeId
  {
    typedef int Type; // a DXF group code
  };
  struct DxfCode
  {
    enum Type
    {
      FromCode = -1,
      NoValue = 0,
      String = 2,
      Int16 = 5,
      Double = 7,
      Angle = 8,
      Point = 9,
      SelectList = 18,
      Color = 19
    };
  };

  struct FilterTypeItem
  {
    FilterTypeItem() = default;
    FilterTypeItem(WidgetId::Type widgetId, CVyString typeName, CVyString propertyName, CVyString dxfName,
                   DxfCodeId::Type dxfCodeId, DxfCode::Type dxfCode);

    WidgetId::Type widgetId = -1;
    DxfCodeId::Type dxfCodeId = 0;
    DxfCode::Type dxfCode = DxfCode::NoValue;
    CVyString dxfName;
    CVyString typeName;
    CVyString propertyName;
    bool isProperty = false;
    bool isNull = true;
  };

  static const int kFilterTypeCount = 66;
  // The catalogue, exactly 66 entries once built; entry n has widgetId n. Entry 64 is null
  // without the centre-mark module.
  static std::vector<FilterTypeItem> s_FilterTypeItems;
  static void initFilterTypeItems();

  // The kind of value of a DXF group code.
  static DxfCode::Type dxfValue(DxfCodeId::Type code);
  // The entity-type entry an entity-property entry belongs to; null for the others.
  static FilterTypeItem getParentWidget(FilterTypeItem item);
  // The first entry of the code whose type name or DXF name pattern matches the name
  // exactly (case-sensitive wildcards); null when none does.
  static FilterTypeItem findFilterItemBy(CVyString name, DxfCodeId::Type code);
  // The first entry of the code; null when none has it.
  static FilterTypeItem findFilterItemBy(DxfCodeId::Type code);

  CVyDlgFilter(CVyCommandContext* context, OdSmartPtr<CVyDatabase> database, QWidget* parent = nullptr);
  ~CVyDlgFilter() override;

  int GetHelpId() const override { return 1607; }

  // The chain last built from the rows (null for an empty tree). The dialog owns it and
  // releases it when it builds the next one or goes; takeFilter hands it over.
  vyt_resbufW* getFilter() const { return filter; }
  vyt_resbufW* takeFilter();

  // Fills `tree` with the rows of the chain (see the chain format in CVyFilterChain);
  // `modified` is set when a row goes below another row.
  static void deserializeTreeWidget(vyt_resbufW* chain, CVyDlgFilterTreeWidget* tree, CVyCommandContext* ctx,
                                    bool& modified);

  // Where new rows go: the operator row at or above the current row; a new top-level "AND"
  // row when there is none.
  QTreeWidgetItem* getParentOperator();
  // The entity row of the entry's type under the parent operator, made when missing.
  QTreeWidgetItem* addObject(FilterTypeItem item, int code);
  // The shown text of a point row from the point dialog's six values.
  QString getOneString(const std::vector<QVariant>* values) const;

  // Rows from `pickedEntity`: its type row and a row for each value of it the catalogue can
  // filter on. False, with no rows, without user input or entity, for a type the catalogue
  // does not list, or when the entity fails to write its fields.
  bool addSelection();

  // Named filters, kept in the named filter file: records of a header line ":filtername|"
  // and the name, then one line per node.
  // The file in the folder of the profile's alias file; empty without an alias location.
  static CVyString namedFilterFile();
  void setNamedFiltersPath(const CVyString& path) { namedFiltersPath = path; }
  // The text of one record of a filter file.
  static QString filterRecord(const CVyString& name, const vyt_resbufW* chain);
  // Appends one record; false (after the message) when the file cannot be written.
  static bool saveFilter(const CVyString& name, const vyt_resbufW* chain, const CVyString& path);
  // The records of a filter file, chains from `nodes`; later records of a name replace earlier
  // ones, names in the order first read. Lines that do not read are passed over.
  static std::vector<std::pair<CVyString, vyt_resbufW*>> readFilterFile(const CVyString& path, NodeAllocator* nodes);
  void loadNamedFilters();
  void reloadNamedFilters();
  bool saveNamedFilterAs(const CVyString& name);
  void selectNamedFilter(const CVyString& name, bool keepUnnamed);
  void setNamedFilter(const CVyString& name, vyt_resbufW* chain);
  CVyString getCurrentNamedFilter() const;
  void checkPossibilityToExport();
  const std::map<CVyString, vyt_resbufW*>& getNamedFilters() const { return namedFilters; }

  CVyDlgFilterTreeWidget* tree() const;
  Ui_CVyDlgFilter* form() const { return ui.get(); }
  bool isModified() const { return modified; }

  // The entity picked after "&Add Entity" and whether it is a revision cloud.
  OdDbEntityPtr pickedEntity;
  bool pickedIsCloud = false;

public slots:
  void accept() override;

private slots:
  void exportSlot();
  void importSlot();
  void addToList();
  void addOperator();
  void addSelectedObject();
  void deleteEntry();
  void clearList();
  void editItem(QTreeWidgetItem* item, int column);
  void saveNamedFilterAs();
  void changeNamedFilter(const QString& name);
  void deleteCurrentNamedFilter();

private:
  void getString(FilterTypeItem item);
  void getDouble(FilterTypeItem item);
  void getPoint(FilterTypeItem item);
  void getList(const FilterTypeItem& item);
  void getColor(const FilterTypeItem& item);
  void editString(QTreeWidgetItem* row, FilterTypeItem item);
  void editDouble(QTreeWidgetItem* row, FilterTypeItem item);
  void editPoint(QTreeWidgetItem* row, FilterTypeItem item);
  void editList(QTreeWidgetItem* row, const FilterTypeItem& item);
  void editColor(QTreeWidgetItem* row);
  // A new value row of the entry, under its object row or the current operator.
  QTreeWidgetItem* addValueRow(const FilterTypeItem& item);
  void setPointRow(QTreeWidgetItem* row, const CVyDlgFilterPoint& dialog, const std::vector<QVariant>& values);
  static QString titleOf(const FilterTypeItem& item);
  QTreeWidgetItem* newOperatorRow(const QString& text);
  // The title and name kind of the chooser of a list entry; false for an entry without one.
  static bool listKind(int widgetId, QString& title, int& kind);
  QString formatReal(double value) const;
  QString formatNumber(const FilterTypeItem& item, double value) const;

  // Appends the nodes of `row` and its subtree to `filter`.
  void generateSequenceOfSubtree(vyt_resbufW** node, vyt_resbufW** tail, QTreeWidgetItem* row);
  // The chain of every top-level row into `filter`, releasing the one it held.
  void buildFilter();
  // The chain of a named filter, replaced (the one it held is released).
  void setNamedChain(const CVyString& name, vyt_resbufW* chain);
  // A copy of `filter` for a named filter to own.
  vyt_resbufW* copyOfFilter() const;
  NodeAllocator* allocator() const;

  std::unique_ptr<Ui_CVyDlgFilter> ui;
  OdSmartPtr<CVyDatabase> database;
  CVyCommandContext* context;
  vyt_resbufW* filter = nullptr;
  std::map<CVyString, vyt_resbufW*> namedFilters;
  CVyString namedFiltersPath;
  CVyString currentNamedFilter;
  bool modified = false;
};
