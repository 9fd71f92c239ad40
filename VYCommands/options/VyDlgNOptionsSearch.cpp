/*
 * Collects the texts of the option trees into a keyword list and leads a chosen keyword back to
 * its control or tree entry. The walk starts in ProcessWidget, which looks for the trees, and goes
 * on in ProcessChildWidget and processTreeItem, which gather the texts. Keywords and entries grow
 * together in add(), so a position in GetSearchList is also the index for GetObjectFromList. That
 * index is checked again at each use, because controls and tree entries can go away after the
 * walk.
 */
#include "VyDlgNOptionsSearch.h"

#include "VyQtOptionsTreeWidget.h"
#include "VyQtWidgetOptionsBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidgetItemIterator>

void CVyDlgNOptionsSearch::add(const QString& keyword, QObject* object, QTreeWidgetItem* item)
{
  m_keywords << keyword;
  ObjInfo info;
  info.object = object;
  info.item = item;
  m_entries << info;
}

const CVyDlgNOptionsSearch::ObjInfo* CVyDlgNOptionsSearch::GetObjectFromList(int index) const
{
  if (index < 0 || index >= m_entries.size())
    return nullptr;
  const ObjInfo& info = m_entries[index];
  // A control is held by a QPointer, which turns null when the object is deleted. A tree item is
  // no QObject and has only a raw pointer, so it is looked for in the trees instead.
  if (info.item ? !IsLiveItem(info.item) : info.object.isNull())
    return nullptr;
  return &info;
}

bool CVyDlgNOptionsSearch::IsLiveItem(QTreeWidgetItem* item) const
{
  if (!item)
    return false;
  // The item is compared by address and not dereferenced, so a pointer to a deleted entry may be
  // passed in.
  const QList<CVyQtOptionsTreeWidget*> trees = parent()->findChildren<CVyQtOptionsTreeWidget*>();
  for (CVyQtOptionsTreeWidget* tree : trees)
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
      if (*it == item)
        return true;
  return false;
}

void CVyDlgNOptionsSearch::ProcessWidget(QObject* obj)
{
  obj->installEventFilter(parent());
  const QObjectList children = obj->children();
  for (QObject* child : children)
  {
    // This compares the exact class name, so a class derived from the tree is not matched here.
    // Outside the trees no text is indexed; the walk only installs the event filter and goes
    // deeper.
    if (QString::fromLatin1(child->metaObject()->className()).compare(QLatin1String("CVyQtOptionsTreeWidget"),
                                                                      Qt::CaseInsensitive) == 0)
      ProcessChildWidget(child);
    else if (obj->isWidgetType())
      ProcessWidget(child);
  }
}

void CVyDlgNOptionsSearch::ProcessChildWidget(QObject* obj)
{
  obj->installEventFilter(parent());
  if (auto* box = qobject_cast<QCheckBox*>(obj))
    addToKeywordList(box, box->text());
  else if (auto* radio = qobject_cast<QRadioButton*>(obj))
    addToKeywordList(radio, radio->text());
  else if (auto* label = qobject_cast<QLabel*>(obj))
  {
    QString text = label->text();
    // Rich text is reduced to what the user reads, so "<b>Grid</b>" is indexed as "Grid" and its
    // tags are not found.
    if (text.startsWith(QLatin1Char('<')))
    {
      QTextDocument document;
      document.setHtml(text);
      text = document.toPlainText();
    }
    addToKeywordList(label, text);
  }
  else if (auto* edit = qobject_cast<QTextEdit*>(obj))
    addToKeywordList(edit, edit->toPlainText());
  else if (auto* group = qobject_cast<QGroupBox*>(obj))
    addToKeywordList(group, group->title());
  else if (auto* tree = qobject_cast<QTreeWidget*>(obj))
  {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      processTreeItem(tree->topLevelItem(i));
  }
  else if (auto* page = qobject_cast<CVyQtWidgetOptionsBase*>(obj))
  {
    std::vector<CVyString> keys;
    QList<QObject*> controls;
    page->getKeywordsControlForSearch(&keys, &controls);
    for (size_t i = 0; i < keys.size(); ++i)
    {
      // The controls may be fewer than the keys or hold nulls; such keys lead to the page itself.
      // With three keys and one control, keys 1 and 2 go to the page.
      QObject* control = int(i) < controls.size() && controls[int(i)] ? controls[int(i)] : page;
      add(keys[i].toQString(), control, nullptr);
    }
  }
  if (obj->isWidgetType())
  {
    const QObjectList children = obj->children();
    for (QObject* child : children)
      ProcessChildWidget(child);
  }
}

void CVyDlgNOptionsSearch::processTreeItem(QTreeWidgetItem* item)
{
  // An entry's own text only when it holds others (a page's texts are indexed with its
  // controls); its keywords always, so that an entry without its page yet is found by them.
  if (item->childCount() > 0)
    add(item->text(0), nullptr, item);
  // Style entries keep a record id under this same role, hence the type check before it is read as
  // a list.
  const QVariant keywords = item->data(0, Qt::UserRole);
  if (keywords.isValid() && keywords.type() == QVariant::StringList)
    for (const QString& keyword : keywords.toStringList())
      add(keyword, nullptr, item);
  for (int i = 0; i < item->childCount(); ++i)
    processTreeItem(item->child(i));
}

void CVyDlgNOptionsSearch::addToKeywordList(QObject* obj, QString text)
{
  auto* widget = qobject_cast<QWidget*>(obj);
  // isHidden() is not the opposite of isVisible(): controls on a page that is merely not shown yet
  // are still indexed.
  if (widget && widget->isHidden())
    return;
  // Mnemonic marks would break the match: "&Grid" is stored as "Grid".
  add(text.remove(QLatin1Char('&')), obj, nullptr);
}

void CVyDlgNOptionsSearch::GetOptionsSubdialog(QObject* root, QObject* obj, QObject** page, QObject** tabPage)
{
  // The climb goes on after a match, so the outermost page and tab page win. The direct child of
  // root is not tested. Where nothing matches the outputs stay untouched, so the caller must set
  // them beforehand.
  for (QObject* current = obj; current && current->parent() != root; current = current->parent())
  {
    if (current->inherits("CVyQtWidgetOptionsBase") && page)
      *page = current;
    if (current->objectName().contains(QLatin1String("page")) && tabPage)
      *tabPage = current;
  }
}

void CVyDlgNOptionsSearch::FocusObject(QWidget* dialog, QWidget* control)
{
  control->setFocus(Qt::TabFocusReason);
  // A label has nothing to operate, so a Tab key press sent to the dialog moves the focus on to
  // the control after it.
  if (control->inherits("QLabel"))
  {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("Tab"), false, 0);
    QApplication::sendEvent(dialog, &tab);
  }
}
