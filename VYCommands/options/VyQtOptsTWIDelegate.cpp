/*
 * Lets tree entries be edited in place and decides by the parent's section what the new text
 * means. createEditor offers a line edit for two page ids, and setModelData then stores a path,
 * renames a layer record or has the rich line page rename its style. For layers and styles the
 * entry's text changes after the rename, so a refused name leaves the old label, and modified is
 * emitted last.
 */
#include "VyQtOptsTWIDelegate.h"

#include "CVyApplicationServices.h"
#include "CVyDatabase.h"
#include "CVyMessageBox.h"
#include "CVySystemServices.h"
#include "OdDbSymbolTable.h"
#include "VyDlgNOptions.h"
#include "VyQtOptionsTreeWidget.h"
#include "VyQtOptsTWItem.h"
#include "VyQtWidgetOptionsRichLines.h"

#include <QLineEdit>

namespace
{
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyQtOptsTWIDelegate", text);
}

bool isPathSection(int section)
{
  // Sections 5 and 20 to 22 fall in the gaps, so an edit under them is not stored as a path.
  return (section >= 1 && section <= 4) || (section >= 6 && section <= 19) || (section >= 23 && section <= 34) ||
         section == 131 || section == 132;
}

QString applicationName()
{
  return GetVySystemServices()->GetApplicationServices()->getProductName().toQString();
}
} // namespace

CVyQtOptsTWIDelegate::CVyQtOptsTWIDelegate(CVyQtOptionsTreeWidget* tree) : QItemDelegate(tree), m_tree(tree) {}

QSize CVyQtOptsTWIDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  // A size set on the entry itself wins; otherwise the default height grows by half and is cut to
  // a whole number, 21 becoming 31.
  const QVariant hint = index.data(Qt::SizeHintRole);
  if (hint.isValid())
    return hint.toSize();
  const QSize size = QItemDelegate::sizeHint(option, index);
  return QSize(size.width(), int(size.height() * 1.5));
}

QWidget* CVyQtOptsTWIDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
  auto* item = static_cast<CVyQtOptsTWItem*>(m_tree->getItem(index));
  // Returning null keeps the view from opening an editor on other entries.
  if (!item || (item->pageId() != 256 && item->pageId() != 264))
    return nullptr;
  return new QLineEdit(parent);
}

void CVyQtOptsTWIDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex&) const
{
  editor->setGeometry(option.rect);
}

void CVyQtOptsTWIDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
  auto* item = static_cast<CVyQtOptsTWItem*>(m_tree->getItem(index));
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (!item || !edit || !item->parent())
    return;
  const int section = static_cast<CVyQtOptsTWItem*>(item->parent())->sectionId();
  const QString text = edit->text();
  if (isPathSection(section))
  {
    item->setText(0, text);
    item->setToolTip(0, text);
  }
  else if (section == 99)
  {
    renameLayer(item, text);
  }
  else if (section == 101)
  {
    // The rich line page renames the style; the overview is then read again.
    auto* page = qobject_cast<CVyQtWidgetOptionsRichLines*>(m_tree->getWidgetItem(390));
    // The new name goes first and the entry's present label second, so the label must not change
    // before this call.
    if (page && page->doRename(text, item->text(0)))
    {
      item->setText(0, text);
      emit modified();
    }
    // Happens whether or not the rename succeeded, and after the last use of the entry.
    if (CVyDlgNOptions::ms_inst)
      CVyDlgNOptions::ms_inst->reInitActiveDraftingStyles();
  }
  // The other style entries are renamed by their style pages, which come with those pages.
}

void CVyQtOptsTWIDelegate::renameLayer(QTreeWidgetItem* item, const QString& text) const
{
  const OdDbObjectId id(static_cast<OdDbStub*>(item->data(0, Qt::UserRole).value<void*>()));
  CVyDatabase* db = m_tree->getDatabase().get();
  if (!text.isEmpty())
  {
    bool duplicate = false;
    QTreeWidgetItem* parent = item->parent();
    // The entry itself is skipped, so a change of case alone, such as "Walls" to "WALLS", is no
    // duplicate.
    for (int i = 0; i < parent->childCount() && !duplicate; ++i)
      duplicate = parent->child(i) != item && parent->child(i)->text(0).compare(text, Qt::CaseInsensitive) == 0;
    // A layer that the list does not show (hidden from it) holds its name as well.
    if (!duplicate && db)
    {
      OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(db->getLayerTableId().openObject().get());
      const OdDbObjectId other = layers ? layers->getAt(CVyString(text)) : OdDbObjectId();
      // Finding the edited layer's own record under the new name is allowed; only another record
      // counts.
      duplicate = !other.isNull() && other != id;
    }
    if (duplicate)
    {
      CVyMessageBox::warning(GetVySystemServices()->GetMainWidget(), applicationName(), tr("Duplicate name found."));
      return;
    }
  }
  // The record is opened for writing only after the duplicate search. An empty text skips that
  // search and ends in the invalid-name message below, as does a layer that cannot be opened.
  OdDbSymbolTableRecordPtr layer = OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForWrite).get());
  if (text.isEmpty() || !OdDbSymbolTableRecord::isValidName(CVyString(text)) || !layer)
  {
    CVyMessageBox::warning(GetVySystemServices()->GetMainWidget(), tr("Layer"), tr("The Layer name is invalid."));
    return;
  }
  layer->setName(CVyString(text));
  item->setText(0, text);
  emit modified();
}

void CVyQtOptsTWIDelegate::finishEditing()
{
  if (auto* editor = qobject_cast<QWidget*>(sender()))
  {
    // The view answers commitData by calling setModelData with this editor, so it has to come
    // before closeEditor, which gives the editor up.
    emit commitData(editor);
    emit closeEditor(editor);
  }
}
