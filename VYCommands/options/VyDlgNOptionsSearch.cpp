#include "VyDlgNOptionsSearch.h"

#include "VyQtOptionsTreeWidget.h"
#include "VyQtOptsTWItem.h"
#include "VyQtWidgetOptionsBase.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>

namespace
{
QString plain(QString text)
{
  if (text.startsWith(QLatin1Char('<')))
  {
    QTextDocument document;
    document.setHtml(text);
    text = document.toPlainText();
  }
  return text.remove(QLatin1Char('&'));
}
} // namespace

void CVyDlgNOptionsSearch::add(const QString& keyword, QObject* object, void* item)
{
  m_keywords << keyword;
  m_objects << QPointer<QObject>(object);
  m_items << item;
}

QObject* CVyDlgNOptionsSearch::GetObjectFromList(int index) const
{
  return index >= 0 && index < m_objects.size() ? m_objects[index].data() : nullptr;
}

void CVyDlgNOptionsSearch::ProcessWidget(QObject* root)
{
  for (QObject* child : root->children())
  {
    if (auto* tree = qobject_cast<CVyQtOptionsTreeWidget*>(child))
    {
      // The entries with children first, then the pages' own texts.
      QTreeWidgetItemIterator it(tree);
      for (; *it; ++it)
      {
        auto* item = static_cast<CVyQtOptsTWItem*>(*it);
        if (item->childCount() == 0)
          continue;
        add(plain(item->text(0)), tree, item);
        const QVariant keywords = item->data(0, Qt::UserRole);
        if (keywords.type() == QVariant::StringList)
          for (const QString& keyword : keywords.toStringList())
            add(keyword, tree, item);
      }
      walk(tree, root);
    }
    else
    {
      ProcessWidget(child);
    }
  }
}

void CVyDlgNOptionsSearch::walk(QObject* object, QObject* filter)
{
  for (QObject* child : object->children())
  {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget->isHidden())
      continue;
    widget->installEventFilter(filter);
    if (auto* box = qobject_cast<QCheckBox*>(widget))
      add(plain(box->text()), box, nullptr);
    else if (auto* radio = qobject_cast<QRadioButton*>(widget))
      add(plain(radio->text()), radio, nullptr);
    else if (auto* label = qobject_cast<QLabel*>(widget))
      add(plain(label->text()), label, nullptr);
    else if (auto* edit = qobject_cast<QTextEdit*>(widget))
      add(plain(edit->toPlainText()), edit, nullptr);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
      add(plain(group->title()), group, nullptr);
    if (auto* page = qobject_cast<CVyQtWidgetOptionsBase*>(widget))
    {
      std::vector<CVyString> keys;
      QList<QObject*> controls;
      page->getKeywordsControlForSearch(&keys, &controls);
      for (size_t i = 0; i < keys.size(); ++i)
        add(keys[i].toQString(), int(i) < controls.size() ? controls[int(i)] : page, nullptr);
    }
    walk(widget, filter);
  }
}
