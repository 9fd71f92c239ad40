#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

// The keyword index of the Options dialog's pages: every visible text of the option trees
// (check boxes, radio buttons, labels, text edits, group boxes, section titles and their
// keywords, and the keys the pages name), each with the control or entry that shows it.
class CVyDlgNOptionsSearch : public QObject
{
  Q_OBJECT
public:
  explicit CVyDlgNOptionsSearch(QObject* parent) : QObject(parent) {}

  // Collects the keywords of every option tree below root; the dialog filters their events.
  void ProcessWidget(QObject* root);
  QStringList GetSearchList() const { return m_keywords; }
  // The control of a keyword; null out of range. An entry is a tree item's tree widget and
  // its row when the keyword is a tree item's.
  QObject* GetObjectFromList(int index) const;
  // The tree entry of a keyword, or null when the keyword is a control's.
  void* GetItemFromList(int index) const { return index >= 0 && index < m_items.size() ? m_items[index] : nullptr; }

private:
  void add(const QString& keyword, QObject* object, void* item);
  void walk(QObject* object, QObject* filter);
  QStringList m_keywords;
  QList<QPointer<QObject>> m_objects;
  QList<void*> m_items;
};
