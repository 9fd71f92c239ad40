#pragma once
#include "CVyString.h"
#include "OdDbObjectId.h"

#include <QWidget>
#include <vector>

class CVyApplicationServices;
class OdCmColor;
class OdDbMlineStyle;
class OdDbDimStyleTableRecord;
class OdDbSymbolTable;
class CVyCommandContext;
class CVyDatabase;
class CVyProfileStore;
class CVySystemServices;
class QComboBox;
class QTreeWidgetItem;

// The base of every page of the Options dialog. A page loads its controls when it is shown
// and saves them when it is hidden; the dialog saves its modified pages on OK and Apply, and a
// page may refuse. Pages reach the running dialog's drawing through GetTempDatabase.
class CVyQtWidgetOptionsBase : public QWidget
{
  Q_OBJECT
public:
  CVyQtWidgetOptionsBase(QWidget* parent, CVyDatabase* database, CVyCommandContext* context);
  ~CVyQtWidgetOptionsBase() override;

  // A page of named styles checks a proposed name and tells the user itself why it refuses.
  virtual bool isValidName(const CVyString&) const { return true; }
  // The keys the keyword search finds the page by, and the control that shows each key.
  virtual void getKeywordsControlForSearch(std::vector<CVyString>* keys, QList<QObject*>* controls) const = 0;
  // False refuses: the dialog stays open and nothing is committed.
  virtual bool saveControls(CVyDatabase* database) = 0;
  virtual void initControls(CVyDatabase* database) = 0;
  // The names of the settings the page edits.
  virtual std::vector<CVyString> getKeywords() const = 0;
  virtual void setId(int, OdDbObjectId) {}

  CVyDatabase* GetTempDatabase() const;
  CVyDatabase* GetOriginalDatabase() const;
  CVyProfileStore* GetProfile() const;
  CVyApplicationServices* AppServices() const { return m_appServices; }
  CVyCommandContext* CommandContext() const { return m_commandContext; }

  int pageId() const { return m_pageId; }
  void setPageId(int id) { m_pageId = id; }
  bool isModified() const { return m_modified; }
  void setModifiedFlag(bool modified) { m_modified = modified; }
  bool controlsLoaded() const { return m_controlsLoaded; }
  QTreeWidgetItem* treeItem() const { return m_treeItem; }
  void setTreeItem(QTreeWidgetItem* item) { m_treeItem = item; }

  // Enables or disables the page with its tree entry; enabling loads the controls again.
  void enable(bool on);
  // Stores a partner page: slot -1 takes the first free one of three, 0 to 2 that slot.
  void setDependency(CVyQtWidgetOptionsBase* partner, int slot);
  CVyQtWidgetOptionsBase* dependency(int slot) const;

  // A free name for a new style (numbered) or a copy ("Copy of ..."); the names are those in
  // use, the index names the one to start from when the name is empty.
  static QString& suggestNewName(const QStringList& names, int index, const QString& name, const bool& copy);
  // "World" and the named coordinate systems of the running dialog's drawing.
  static void InitUCSRelativeToComboBox(QComboBox* list);
  // A change on the source page marks the target page too; false when either is missing.
  static bool ConnectModifiedSignals(int sourcePageId, int targetPageId);

  // The names of the rich line styles of `working`, in the dictionary's sorted order. With
  // `used`, also the styles that `drawing` references (its current style alone does not
  // count), named as their counterparts in `working`, and `working`'s current style at the
  // end when it is not among them; "STANDARD" in any case there is "Standard". The in-use
  // list needs the running dialog for the counterparts.
  static void GetRichLineStyles(CVyDatabase* working, CVyDatabase* drawing, std::vector<CVyString>& all,
                                std::vector<CVyString>* used);
  // The source's settings and elements onto the target (its name stays); element linestyles
  // by name in the target's drawing, else Continuous; every element takes `colour` when given.
  static void CopyRichLineStyle(OdSmartPtr<OdDbMlineStyle> target, OdSmartPtr<OdDbMlineStyle> source,
                                OdCmColor* colour);
  // Every rich line style of the source into the target, with the linestyles the target lacks,
  // and the source's current style made current when the target has it.
  static void CopyRichLineStyles(OdSmartPtr<CVyDatabase> target, OdSmartPtr<CVyDatabase> source);

  // The names of the dimension styles of `working` in table order (child styles under their
  // own names); with `used`, those in use (as for the rich line styles). getDimStyles gives
  // the ids, the in-use ones looked up in `working` by name.
  static void GetDimensionStyles(CVyDatabase* working, CVyDatabase* drawing, std::vector<CVyString>& all,
                                 std::vector<CVyString>* used);
  static void getDimStyles(CVyDatabase* working, CVyDatabase* drawing, std::vector<OdDbObjectId>& all,
                           std::vector<OdDbObjectId>* used);
  // Every dimension variable of the source onto the target (open for write; `database` is
  // its drawing): the arrow blocks, text style and linestyles by name in `database`, brought
  // over when it lacks them (a reference that finds nothing becomes null), and the break size.
  static void CopyDimStyle(CVyDatabase* database, OdSmartPtr<OdDbDimStyleTableRecord> target,
                           OdSmartPtr<OdDbDimStyleTableRecord> source);
  // The record of `table` named as the record `id` of any drawing, cloned into the table
  // when missing; null for an id that opens no record.
  static OdDbObjectId GetRelativeBlockId(OdSmartPtr<OdDbSymbolTable> table, OdDbObjectId id);

signals:
  void modified();
  void unmodified();

public slots:
  virtual void sltInitSettings();
  bool sltSaveSettings();
  void sltSetId(int type, OdDbObjectId id) { setId(type, id); }
  void OnModified() { m_modified = true; }

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  virtual void onShow();
  virtual void onHide();

  int m_changeMask = 0;
  int m_changeMaskReset = -1;

private:
  CVyApplicationServices* m_appServices;
  CVySystemServices* m_systemServices;
  CVyCommandContext* m_commandContext;
  int m_pageId = 0;
  bool m_modified = false;
  QTreeWidgetItem* m_treeItem = nullptr;
  std::vector<CVyQtWidgetOptionsBase*> m_dependencies;
  bool m_controlsLoaded = false;
};
