/*
 * Shows the elements of one multiline style as rows and writes each edit straight into the style
 * object. SetStyleId chooses the style and caches its element count, which is all that rowCount
 * reports, so the editing methods have to keep m_count in step. Reading opens the style anew for
 * each cell. The three editing methods open it for writing, change it, let go of it and then call
 * sort, which opens it again by itself.
 */
#include "VyMLStyleModel.h"

#include "CVyMetaTypes.h"
#include "CVyQtColorPicker.h"
#include "CVyQtLineTypeComboBox.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <map>

namespace
{
struct Element
{
  double offset = 0;
  OdCmColor color;
  OdDbObjectId linetype;
};

// Does not check the row, so callers compare it with numElements first.
Element elementAt(const OdDbMlineStyle* style, int row)
{
  Element e;
  style->getElementAt(row, e.offset, e.color, e.linetype);
  return e;
}

QIcon swatch(const OdCmColor& color)
{
  QPixmap picture(24, 24);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  // With a pen one pixel wide the frame covers pixels 0 to 23, and the fill below covers 1 to 22,
  // which leaves the frame visible.
  painter.drawRect(0, 0, 23, 23);
  painter.fillRect(1, 1, 22, 22, QColor(color.red(), color.green(), color.blue()));
  return QIcon(picture);
}

QString offsetText(double offset)
{
  // Six significant digits at most: 0.1234567 is shown as 0.123457. The edit and user roles return
  // the full double.
  return QString::asprintf("%g", offset);
}
} // namespace

CVyMLStyleModel::CVyMLStyleModel(QObject* parent) : QAbstractTableModel(parent) {}

QModelIndex CVyMLStyleModel::index(int row, int column, const QModelIndex&) const
{
  return createIndex(row, column);
}

int CVyMLStyleModel::rowCount(const QModelIndex&) const
{
  return m_count;
}

int CVyMLStyleModel::columnCount(const QModelIndex&) const
{
  return 3;
}

QVariant CVyMLStyleModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid())
    return QVariant();
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_styleId.openObject().get());
  // Checked against the style itself and not m_count, because the style may have changed since it
  // was counted.
  if (!style || index.row() < 0 || index.row() >= style->numElements())
    return QVariant();
  const Element e = elementAt(style.get(), index.row());
  switch (index.column())
  {
  case 0:
    if (role == Qt::DisplayRole)
      return offsetText(e.offset);
    if (role == Qt::EditRole || role == Qt::UserRole)
      return e.offset;
    break;
  case 1:
    if (role == Qt::DisplayRole)
      return CVyQtColorPicker::returnDisplayString(e.color);
    if (role == Qt::DecorationRole)
      return swatch(e.color);
    if (role == Qt::SizeHintRole)
      return QSize(100, 10);
    if (role == Qt::UserRole)
      return QVariant::fromValue(e.color);
    break;
  case 2:
    if (role == Qt::DisplayRole)
      return CVyQtLineTypeComboBoxBase::returnDisplayString(e.linetype);
    if (role == Qt::SizeHintRole)
      return QSize(100, 10);
    if (role == Qt::UserRole)
      return QVariant::fromValue(e.linetype);
    break;
  default: break;
  }
  return QVariant();
}

bool CVyMLStyleModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
  if (!index.isValid() || role != Qt::EditRole || !value.isValid())
    return false;
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_styleId.openObject(OdDb::kForWrite).get());
  if (!style || index.row() < 0 || index.row() >= style->numElements())
    return false;
  // setElement replaces offset, colour and linetype together, so the present values are read first
  // and only the edited one is changed.
  Element e = elementAt(style.get(), index.row());
  switch (index.column())
  {
  case 2:
    // A value that holds no object id turns into a null linetype id.
    e.linetype = value.canConvert<OdDbObjectId>() ? value.value<OdDbObjectId>() : OdDbObjectId();
    break;
  case 1: e.color = value.value<OdCmColor>(); break;
  default: e.offset = value.toDouble(); break;
  }
  style->setElement(index.row(), e.offset, e.color, e.linetype);
  // Gives up the style here, before sort opens it for writing again.
  style = OdDbMlineStylePtr();
  // A new offset can move the element to another row. With offsets 0.5, 0 and -0.5, changing the
  // first to -1 puts it last, so the index passed in may then name a different element.
  sort();
  emit changedSomeThing();
  return true;
}

QVariant CVyMLStyleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  // The macro only marks the texts for translation. The lookup happens at each call below, so the
  // static table can hold plain literals.
  static const char* const heads[] = {QT_TRANSLATE_NOOP("CVyMLStyleModel", "Offset"),
                                      QT_TRANSLATE_NOOP("CVyMLStyleModel", "LineColor"),
                                      QT_TRANSLATE_NOOP("CVyMLStyleModel", "Style")};
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 2)
    return QVariant();
  return QCoreApplication::translate("CVyMLStyleModel", heads[section]);
}

Qt::ItemFlags CVyMLStyleModel::flags(const QModelIndex& index) const
{
  Qt::ItemFlags flags = QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled;
  if (index.isValid() && index.column() >= 0 && index.column() <= 2)
    flags |= Qt::ItemIsEditable;
  return flags;
}

void CVyMLStyleModel::SetStyleId(const OdDbObjectId& id)
{
  m_styleId = id;
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(id.openObject().get());
  m_count = style ? style->numElements() : 0;
}

void CVyMLStyleModel::createElement(const QModelIndex& index, const OdDbObjectId* linetype, const OdCmColor* color)
{
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_styleId.openObject(OdDb::kForWrite).get());
  if (!style)
    return;
  beginInsertRows(index.parent(), m_count, m_count);
  ++m_count;
  const int n = style->numElements();
  // If the style has no elements, the new one starts from a default colour and a null linetype
  // unless the caller passes them.
  Element e;
  if (n > 0)
    e = elementAt(style.get(), index.row() >= 0 && index.row() < n ? index.row() : 0);
  if (color)
    e.color = *color;
  if (linetype)
    e.linetype = *linetype;
  try
  {
    style->addElement(0.0, e.color, e.linetype, true);
  }
  catch (const OdError&)
  {
    // The style holds as many elements as it can.
    m_count = style->numElements();
  }
  endInsertRows();
  style = OdDbMlineStylePtr();
  sort();
}

void CVyMLStyleModel::deleteElement(const QModelIndex& index)
{
  if (m_count <= 1 || !index.isValid() || index.row() >= m_count)
    return;
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_styleId.openObject(OdDb::kForWrite).get());
  if (!style)
    return;
  // Qt requires the change of the data and of the row count to lie between the begin and end
  // calls, or attached views lose track of their rows.
  beginRemoveRows(index.parent(), index.row(), index.row());
  style->removeElementAt(index.row());
  --m_count;
  endRemoveRows();
  style = OdDbMlineStylePtr();
  sort();
}

// Moves the elements into a map keyed by offset, which empties the style, and adds them again from
// the highest key down: 0, 0.5, -0.5 becomes 0.5, 0, -0.5.
void CVyMLStyleModel::sort()
{
  OdDbMlineStylePtr style = OdDbMlineStyle::cast(m_styleId.openObject(OdDb::kForWrite).get());
  if (!style)
    return;
  // A multimap, because offsets may repeat: createElement adds at 0 even when an element is
  // already there, and a plain map would drop one of the two.
  std::multimap<double, Element> byOffset;
  // Runs from the back so that a removal does not shift the rows still to be read.
  for (int i = style->numElements() - 1; i >= 0; --i)
  {
    const Element e = elementAt(style.get(), i);
    style->removeElementAt(i);
    byOffset.emplace_hint(byOffset.lower_bound(e.offset), e.offset, e);
  }
  for (auto it = byOffset.rbegin(); it != byOffset.rend(); ++it)
    style->addElement(it->second.offset, it->second.color, it->second.linetype, true);
}
