#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QTreeWidgetItem;
class QWidget;

// The keyword index of the Options dialog's pages: every text of the option trees (check
// boxes, radio buttons, labels, text edits, group boxes, the entries that hold others and their
// keywords, and the keys the pages name), each with the control or tree entry it belongs to.
class CVyDlgNOptionsSearch : public QObject
{
  Q_OBJECT
public:
  // What a keyword leads to: a control (or a page), or a tree entry.
  struct ObjInfo
  {
    QPointer<QObject> object;
    QTreeWidgetItem* item = nullptr;
  };

  explicit CVyDlgNOptionsSearch(QObject* parent) : QObject(parent) {}

  void ProcessWidget(QObject* obj);
  void ProcessChildWidget(QObject* obj);
  void processTreeItem(QTreeWidgetItem* item);
  void addToKeywordList(QObject* obj, QString text);
  QStringList GetSearchList() const { return m_keywords; }
  // The entry of a keyword; null out of range, and null for a control or tree entry that is
  // gone (the Drafting Styles entries are rebuilt while the dialog runs).
  const ObjInfo* GetObjectFromList(int index) const;
  static void GetOptionsSubdialog(QObject* root, QObject* obj, QObject** page, QObject** tabPage);
  static void FocusObject(QWidget* dialog, QWidget* control);
  // Whether the entry still stands in one of the dialog's trees.
  bool IsLiveItem(QTreeWidgetItem* item) const;

  QPointer<QObject> m_lastFoundPage;
  QTreeWidgetItem* m_savedItem = nullptr;

private:
  void add(const QString& keyword, QObject* object, QTreeWidgetItem* item);
  QStringList m_keywords;
  QList<ObjInfo> m_entries;
};
