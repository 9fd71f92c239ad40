// The selection filter's rows as a chain of group codes, and back.
#include "CVyColorNames.h"
#include "CVyNodeAllocator.h"
#include "CVyUserIO.h"
#include "OdCmColor.h"
#include "VyDlgFilter.h"
#include "VyDlgFilterTreeWidget.h"
#include "VyDlgFilterUi.h"

#include <QTreeWidgetItem>

namespace
{
// Converts between the rows of the tree and a linked chain of group codes. Writing walks the tree
// depth first, framing the children of an operator row with a pair of bracket texts and putting a
// relation node ahead of each numeric or point value. Reading goes through the chain once,
// remembering the open operator, the current entity type and the last relation to decide where a
// row belongs. Both directions rely on the same cell layout, in which the raw values are kept as
// data apart from the text shown. Code -4 serves as the marker of operator rows and as the group
// code of brackets and relations.
const int kOperatorRow = -4;

// Appends at the end of one chain. The pointers refer to the caller's variables, so recursive
// calls that each make their own Appender still extend the same list.
struct Appender
{
  NodeAllocator* nodes;
  vyt_resbufW** head;
  vyt_resbufW** node;
  vyt_resbufW** tail;

  vyt_resbufW* add(int code)
  {
    vyt_resbufW* n = nodes->newNode(code);
    *node = n;
    // The first node becomes the head, which here is the dialog's filter member; later ones are
    // linked behind the tail.
    if (!*head)
      *head = n;
    else
      (*tail)->next = n;
    *tail = n;
    return n;
  }
  void text(int code, const QString& value)
  {
    const std::wstring w = value.toStdWString();
    vyt_resbufW* n = add(code);
    n->value.text = nodes->newText(int(w.size()));
    std::copy(w.begin(), w.end(), n->value.text);
  }
};

// Names the dialog's translation context explicitly, as these free functions have no class of
// their own to supply it.
QString tr(const char* text)
{
  return QCoreApplication::translate("CVyDlgFilter", text);
}

// Compares the whole text, so a relation such as "<" or "<=" is not taken for an opening bracket.
// The opening flag is written only when the result is true.
bool isBracket(const QString& text, bool& opening)
{
  static const char* const kOpen[] = {"<AND", "<OR", "<NOT", "<XOR"};
  static const char* const kClose[] = {"AND>", "OR>", "NOT>", "XOR>"};
  for (const char* b : kOpen)
    if (text.compare(QLatin1String(b), Qt::CaseInsensitive) == 0)
      return opening = true;
  for (const char* b : kClose)
    if (text.compare(QLatin1String(b), Qt::CaseInsensitive) == 0)
    {
      opening = false;
      return true;
    }
  return false;
}

// A new row under `parent`, or at the top level before the others without one.
QTreeWidgetItem* newRow(CVyDlgFilterTreeWidget* tree, QTreeWidgetItem* parent, const QString& caption, int kind,
                        bool& modified)
{
  auto* row = new QTreeWidgetItem();
  row->setText(0, caption);
  row->setData(0, Qt::UserRole, kind);
  // The flag is set for a nested row and never cleared here, so the caller has to initialise it.
  if (parent)
  {
    parent->addChild(row);
    modified = true;
  }
  else
    tree->insertTopLevelItem(0, row);
  return row;
}
} // namespace

// Writes a row before its children. An AND row holding Circle with Radius > 5 gives -4 "<AND", 0
// "CIRCLE", -4 ">", 40 with 5.0, and -4 "AND>".
void CVyDlgFilter::generateSequenceOfSubtree(vyt_resbufW** node, vyt_resbufW** tail, QTreeWidgetItem* row)
{
  NodeAllocator* nodes = allocator();
  if (!nodes || !row)
    return;
  Appender out{nodes, &filter, node, tail};
  const int kind = row->data(0, Qt::UserRole).toInt();
  if (kind == kOperatorRow)
  {
    out.text(-4, '<' + row->text(0));
    for (int i = 0; i < row->childCount(); ++i)
      generateSequenceOfSubtree(node, tail, row->child(i));
    // The closing bracket has to follow the whole subtree, or the children would fall outside
    // their operator.
    out.text(-4, row->text(0) + '>');
    return;
  }
  // The kind is used as an index into the catalogue, so a value outside it writes nothing, and its
  // children are skipped too.
  if (kind < 0 || kind >= int(s_FilterTypeItems.size()))
    return;
  const FilterTypeItem& entry = s_FilterTypeItems[size_t(kind)];
  switch (entry.dxfCodeId)
  {
  // The name goes out with its wildcard: one Text row writes "*TEXT", which reads back to the same
  // entry because the star also matches itself.
  case 0: out.text(0, entry.dxfName.toQString()); break;
  case 1:
  case 2:
  case 3:
  case 6:
  case 7:
  // Text conditions are written without a relation node.
  case 8: out.text(entry.dxfCodeId, row->data(2, Qt::UserRole).toString()); break;
  case 10:
  case 11:
  case 210:
  {
    // The relation goes first because the reader applies the last one it has seen to the value
    // that follows. A point has one text for its three axes, separated by commas.
    out.text(-4, row->data(1, Qt::UserRole).toString());
    vyt_resbufW* n = out.add(entry.dxfCodeId);
    for (int i = 0; i < 3; ++i)
      n->value.point[i] = row->data(2 + i, Qt::UserRole).toDouble();
    break;
  }
  case 38:
  case 39:
  case 40:
  case 48:
  case 50:
    out.text(-4, row->data(1, Qt::UserRole).toString());
    // Taken from the stored number and not from the shown text, which is formatted for display.
    out.add(entry.dxfCodeId)->value.real = row->data(2, Qt::UserRole).toDouble();
    break;
  case 62:
    out.text(-4, row->data(1, Qt::UserRole).toString());
    out.add(62)->value.shortValue = std::int16_t(row->data(2, Qt::UserRole).toInt());
    break;
  default: break;
  }
  // Property rows sit below their entity type, so their nodes come directly after its own.
  for (int i = 0; i < row->childCount(); ++i)
    generateSequenceOfSubtree(node, tail, row->child(i));
}

void CVyDlgFilter::buildFilter()
{
  NodeAllocator* nodes = allocator();
  if (nodes)
    nodes->releaseChain(filter);
  // Appending takes a null head as the sign of an empty chain; a stale pointer here would send the
  // first node through the null tail. An empty tree therefore leaves the filter null.
  filter = nullptr;
  vyt_resbufW* node = nullptr;
  vyt_resbufW* tail = nullptr;
  // Both cursors are shared across the top-level rows, so their nodes join into one chain.
  for (int i = 0; i < ui->treeWidget->topLevelItemCount(); ++i)
    generateSequenceOfSubtree(&node, &tail, ui->treeWidget->topLevelItem(i));
}

// The chain is only read, and stays with the caller. Whatever the tree held before is discarded.
void CVyDlgFilter::deserializeTreeWidget(vyt_resbufW* chain, CVyDlgFilterTreeWidget* tree, CVyCommandContext* ctx,
                                         bool& modified)
{
  tree->clear();
  CVyUserIO* io = GetVyUserIO(ctx);
  CVyUnitsFormatter plain;
  const CVyUnitsFormatter& units = io ? io->GetUnitsFormatter() : plain;
  // The group is the innermost open operator row; the container is the row that takes entity
  // properties, which is the last entity type or, before one appears, the group itself.
  QTreeWidgetItem* group = nullptr;
  QTreeWidgetItem* container = nullptr;
  CVyString lastType;
  QString relation;
  auto finish = [tree](QTreeWidgetItem* row) {
    // Expanding takes effect only once the row is in a tree, so this runs after insertion. The
    // last row read ends up current.
    row->setExpanded(true);
    tree->setCurrentItem(row);
  };
  for (vyt_resbufW* n = chain; n; n = n->next)
  {
    const int code = n->groupCode;
    if (code == -4)
    {
      const QString text = QString::fromWCharArray(n->value.text ? n->value.text : L"");
      bool opening = false;
      // A text that is no bracket is kept as the relation for the values after it, until another
      // one replaces it.
      if (!isBracket(text, opening))
        relation = text;
      else if (opening)
      {
        // Dropping the first character turns "<AND" into the caption "AND". The new row goes below
        // the group still open, which is how nesting is rebuilt.
        group = newRow(tree, group, text.mid(1), kOperatorRow, modified);
        container = group;
        finish(group);
      }
      else if (group)
      {
        // A closing bracket with no open group (a chain edited by hand) closes nothing.
        group = group->parent();
        container = group;
      }
      continue;
    }
    if (code == 0)
    {
      // An entity type outside any brackets gets no row.
      if (!group)
        continue;
      const FilterTypeItem entry = findFilterItemBy(CVyString(QString::fromWCharArray(n->value.text)), 0);
      // An entity type the catalogue lacks has no row (it would stand for another type), and
      // neither have the properties that follow it.
      if (entry.isNull)
      {
        // A null container suppresses entity properties such as 10 or 40, while general ones such
        // as 62 can still be placed under the group.
        container = nullptr;
        lastType = CVyString(L"?");
        continue;
      }
      QTreeWidgetItem* row = newRow(tree, group, entry.typeName.toQString(), entry.widgetId, modified);
      lastType = entry.typeName;
      container = row;
      finish(row);
      continue;
    }
    // These conditions apply to any entity and hang from the operator row; the second set
    // describes the entity type read before it and hangs from that type's row.
    const bool underGroup = code == 6 || code == 8 || code == 38 || code == 39 || code == 48 || code == 62 ||
                            code == 210;
    const bool underContainer = code == 1 || code == 2 || code == 3 || code == 7 || code == 10 || code == 11 ||
                                code == 40 || code == 50;
    if (!underGroup && !underContainer)
      continue;
    QTreeWidgetItem* parent = underGroup ? group : container;
    if (!parent)
      continue;
    FilterTypeItem entry;
    QString caption;
    if (code == 8)
    {
      entry = findFilterItemBy(8);
      caption = entry.typeName.toQString();
    }
    else
    {
      // The current type is tried first, then the code alone. After Circle, code 40 finds entry 13
      // with the caption "Radius"; code 62 has no Circle entry and falls back to Color, shown by
      // its type name.
      entry = findFilterItemBy(lastType, code);
      caption = entry.propertyName.toQString();
      if (entry.isNull)
      {
        entry = findFilterItemBy(code);
        caption = entry.typeName.toQString();
      }
      // A general property before any entity type finds its own entry, which has no property
      // name: it is shown by its type name.
      if (caption.isEmpty())
        caption = entry.typeName.toQString();
    }
    if (entry.isNull)
      continue;
    QTreeWidgetItem* row = newRow(tree, parent, caption, entry.widgetId, modified);
    switch (VyResbufKindOf(code))
    {
    case VyResbufKind::kText:
    {
      const QString text = QString::fromWCharArray(n->value.text ? n->value.text : L"");
      row->setData(1, Qt::UserRole, QString());
      // Column 2 data is what gets written back to a chain; the column 1 text is for display.
      row->setData(2, Qt::UserRole, text);
      row->setText(1, text);
      break;
    }
    case VyResbufKind::kReal:
    {
      const double v = n->value.real;
      row->setData(1, Qt::UserRole, relation);
      row->setData(2, Qt::UserRole, v);
      // Code 50 is the one angle among the real values; the others are shown as distances.
      const QString shown = code == 50 ? units.FormatAngle(v).toQString() : units.FormatDistance(v).toQString();
      row->setText(1, tr("  %1 %2").arg(relation, shown));
      break;
    }
    case VyResbufKind::kShort:
    {
      OdCmColor color;
      color.setColorIndex(OdUInt16(n->value.shortValue));
      row->setData(1, Qt::UserRole, relation);
      // The index is stored as a number, since the colour name shown could not be written back as
      // a short value.
      row->setData(2, Qt::UserRole, int(n->value.shortValue));
      row->setText(1, tr("  %1 %2").arg(relation, ConvertColorToName(color).toQString()));
      break;
    }
    case VyResbufKind::kPoint:
    {
      row->setData(1, Qt::UserRole, relation);
      QStringList parts = relation.split(',');
      // A relation without three parts shows the missing ones empty.
      while (parts.size() < 3)
        parts << QString();
      QString shown = tr("X %1 %2   Y %3 %4   Z %5 %6");
      for (int i = 0; i < 3; ++i)
      {
        row->setData(2 + i, Qt::UserRole, n->value.point[i]);
        // Each pass fills the two lowest markers left, so the axes take %1 %2, then %3 %4, then %5
        // %6. With the relation ">,>,*" the X part gets ">" and the Z part "*".
        shown = shown.arg(parts[i], units.FormatDistance(n->value.point[i]).toQString());
      }
      row->setText(1, shown);
      break;
    }
    default: break;
    }
    finish(row);
  }
}
