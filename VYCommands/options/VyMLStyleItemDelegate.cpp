/*
 * Supplies the cell editors of the element table and carries their values back to the model. The
 * view calls createEditor, which picks the widget by column and loads the current value. A pick or
 * a finished edit reaches finishEditing, which emits commitData and then closeEditor, and the view
 * answers the first by calling setModelData. The event filter emits the same pair when the focus
 * leaves the editor.
 */
#include "VyMLStyleItemDelegate.h"

#include "CVyDatabase.h"
#include "CVyMetaTypes.h"
#include "CVyQtColorComboBox.h"
#include "CVyQtLineTypeComboBox.h"
#include "CVyQtUnitLineEdit.h"

#include <QApplication>
#include <QEvent>

// Both pointers are kept without ownership. The database has to outlive the delegate or be
// replaced through setDatabase before another linetype editor is created.
CVyMLStyleItemDelegate::CVyMLStyleItemDelegate(QObject* parent, CVyDatabase* database, CVyUserIO* io)
  : QItemDelegate(parent), m_database(database), m_io(io)
{
}

QWidget* CVyMLStyleItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                              const QModelIndex& index) const
{
  // The model gives the typed value under UserRole: a double, a colour or a linetype id, where
  // DisplayRole has only text.
  const QVariant value = index.data(Qt::UserRole);
  if (index.column() == 2)
  {
    auto* combo = new CVyQtLineTypeComboBox(m_database, parent);
    combo->setCurrentValue(value.value<OdDbObjectId>());
    // The activated signal comes from a user's pick and not from a change by code, so loading the
    // value above commits nothing.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &CVyMLStyleItemDelegate::finishEditing);
    return combo;
  }
  if (index.column() == 1)
  {
    auto* combo = new CVyQtColorComboBox(nullptr, false, parent);
    combo->setAdditionalTypes(true, false, true, false, false, true);
    combo->setColor(value.value<OdCmColor>(), OdDbObjectId());
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &CVyMLStyleItemDelegate::finishEditing);
    return combo;
  }
  auto* edit = new CVyQtUnitLineEdit(parent);
  edit->setUnitType(CVyQtUnitLineEdit::kDistance);
  edit->setUnitConversion(m_io);
  edit->setDefaultValue(value.toDouble());
  edit->setValue(value.toDouble(), true);
  connect(edit, &QLineEdit::editingFinished, this, &CVyMLStyleItemDelegate::finishEditing);
  return edit;
}

// The casts rely on the same column mapping as createEditor: 1 is the colour list, 2 the linetype
// list, the rest the unit edit. Change both methods together.
void CVyMLStyleItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
  if (index.column() == 1)
  {
    auto* combo = static_cast<CVyQtColorComboBox*>(editor);
    const OdCmColor color = combo->getColor();
    model->setData(index, QVariant::fromValue(color), Qt::EditRole);
    return;
  }
  if (index.column() == 2)
  {
    auto* combo = static_cast<CVyQtLineTypeComboBox*>(editor);
    model->setData(index, QVariant::fromValue(combo->getLinetypeTableRecord()), Qt::EditRole);
    return;
  }
  auto* edit = static_cast<CVyQtUnitLineEdit*>(editor);
  edit->forceEditingFinish();
  // An invalid entry never reaches the model, so the element keeps its old offset.
  if (edit->isValidValue())
    model->setData(index, edit->getValue(), Qt::EditRole);
}

void CVyMLStyleItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                  const QModelIndex&) const
{
  editor->setGeometry(option.rect);
}

void CVyMLStyleItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
  QStyleOptionViewItem copy(option);
  QItemDelegate::paint(painter, copy, index);
}

// The editor is found through sender(), so this works only as a slot connected to an editor's
// signal. The commit has to come first, because the view gives up the editor once it is closed.
void CVyMLStyleItemDelegate::finishEditing()
{
  auto* editor = qobject_cast<QWidget*>(sender());
  emit commitData(editor);
  emit closeEditor(editor);
}

bool CVyMLStyleItemDelegate::eventFilter(QObject* object, QEvent* event)
{
  auto* editor = qobject_cast<QWidget*>(object);
  if (!editor)
    return false;
  // Hiding counts as leaving only for an editor that is a window of its own.
  const bool leaving = event->type() == QEvent::FocusOut || (event->type() == QEvent::Hide && editor->isWindow());
  if (leaving && !(editor->isActiveWindow() && QApplication::focusWidget() == editor))
  {
    // Walks up from the widget that now has the focus. If the editor is among its parents, the
    // focus only moved to a part of the editor and editing goes on.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
      if (w == editor)
        return false;
    // A combo box with a nested event loop still running has to stay open, since closing would let
    // the view dispose of it under that loop.
    if (auto* combo = qobject_cast<CVyQtComboBox*>(editor); combo && combo->GetNestedEventLoopActive())
      return false;
    emit commitData(editor);
    emit closeEditor(editor);
  }
  return QItemDelegate::eventFilter(object, event);
}
