// Named filters of the selection filter dialog and the filter files they are kept in.
#include "CVyApplicationServices.h"
#include "CVyNodeAllocator.h"
#include "CVyProfileStore.h"
#include "CVyQtComboBox.h"
#include "CVySystemServices.h"
#include "VyDlgExportImportFilter.h"
#include "VyDlgFilter.h"
#include "VyDlgFilterTreeWidget.h"
#include "VyDlgFilterUi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTextStream>
#include <QToolButton>

namespace
{
const int kInformation = 0x40;

// Key and display text of the filter that has no name of its own. It is translated, so code must
// compare with this function's result and not with a literal.
CVyString unnamed()
{
  return CVyString(QCoreApplication::translate("CVyDlgFilter", "*unnamed"));
}

void warn(const char* text)
{
  GetVySystemServices()->MessageBox(CVyString(QCoreApplication::translate("CVyDlgFilter", text)),
                                    CVyString(QCoreApplication::translate("CVyDlgFilter", "Warning")), kInformation);
}

QString number(double value)
{
  return QString::number(value, 'f', 18);
}

// The line of one node; empty for a code the file does not keep.
QString lineOf(const vyt_resbufW* n)
{
  const int code = n->groupCode;
  switch (code)
  {
  case -4:
  case 0:
  case 1:
  case 2:
  case 3:
  case 6:
  case 7:
  case 8:
    // A text line looks like (8 . "WALLS"); a null text is written as an empty one.
    return QStringLiteral("(%1 . \"%2\")").arg(code).arg(QString::fromWCharArray(n->value.text ? n->value.text : L""));
  case 38:
  case 39:
  case 40:
  case 48:
  case 50: return QStringLiteral("(%1 . %2)").arg(code).arg(number(n->value.real));
  case 62: return QStringLiteral("(%1 . %2)").arg(code).arg(n->value.shortValue);
  case 10:
  case 11:
  case 210:
    return QStringLiteral("(%1 %2 %3 %4)")
      .arg(code)
      .arg(number(n->value.point[0]), number(n->value.point[1]), number(n->value.point[2]));
  default: return QString();
  }
}

// A record is the header line ":filtername|" plus the name, followed by one line for each node
// that lineOf can write. A null chain gives the header alone, which reads back as a filter without
// conditions.
QString recordOf(const CVyString& name, const vyt_resbufW* chain)
{
  QString text = QStringLiteral(":filtername|") + name.toQString() + '\n';
  for (const vyt_resbufW* n = chain; n; n = n->next)
  {
    const QString line = lineOf(n);
    if (!line.isEmpty())
      text += line + '\n';
  }
  return text;
}

// One node from a node line; null for a line that does not read.
vyt_resbufW* nodeOf(const QString& line, NodeAllocator* nodes)
{
  QString body = line.trimmed();
  if (!body.startsWith('(') || !body.endsWith(')'))
    return nullptr;
  body = body.mid(1, body.size() - 2);
  bool ok = false;
  // The code is everything before the first space: (8 . "WALLS") gives 8 and leaves . "WALLS" as
  // the rest.
  const int code = body.section(' ', 0, 0).toInt(&ok);
  if (!ok)
    return nullptr;
  const QString rest = body.section(' ', 1);
  switch (code)
  {
  case -4:
  case 0:
  case 1:
  case 2:
  case 3:
  case 6:
  case 7:
  case 8:
  {
    // The text runs from the first quote to the last one, so quotes inside it need no escaping:
    // "a"b" reads as a"b.
    const int first = rest.indexOf('"');
    const int last = rest.lastIndexOf('"');
    if (first < 0 || last <= first)
      return nullptr;
    return nodes->newTextNode(code, rest.mid(first + 1, last - first - 1).toStdWString().c_str());
  }
  case 38:
  case 39:
  case 40:
  case 48:
  case 50:
  case 62:
  {
    // The rest has the form . 2.5, where section 0 is the dot and section 1 the number.
    const QString value = rest.section(' ', 1, 1, QString::SectionSkipEmpty);
    const double v = value.toDouble(&ok);
    if (!ok)
      return nullptr;
    vyt_resbufW* n = nodes->newNode(code);
    // Code 62 lives in the 16-bit member of the node and the other codes here in the double,
    // matching what lineOf reads.
    if (code == 62)
      n->value.shortValue = std::int16_t(int(v));
    else
      n->value.real = v;
    return n;
  }
  case 10:
  case 11:
  case 210:
  {
    // Point lines have no dot, so (10 1.0 2.0 3.0) must leave exactly three parts. All three are
    // converted before a node is requested, so a bad line leaves no unused node behind.
    const QStringList parts = rest.split(' ', Qt::SkipEmptyParts);
    if (parts.size() != 3)
      return nullptr;
    double p[3];
    for (int i = 0; i < 3; ++i)
    {
      p[i] = parts[i].toDouble(&ok);
      if (!ok)
        return nullptr;
    }
    vyt_resbufW* n = nodes->newNode(code);
    std::copy(p, p + 3, n->value.point);
    return n;
  }
  default:
    // A code the file does not keep (a line from another program): the line is passed over.
    return nullptr;
  }
}

// Makes an independent chain in the same order. Text nodes are created anew from their text
// instead of copying the value, which would carry over the source's pointer. An empty chain or a
// missing allocator gives null.
vyt_resbufW* copyChain(const vyt_resbufW* chain, NodeAllocator* nodes)
{
  vyt_resbufW* head = nullptr;
  vyt_resbufW* tail = nullptr;
  for (const vyt_resbufW* n = chain; n && nodes; n = n->next)
  {
    vyt_resbufW* copy = nullptr;
    if (VyResbufKindOf(n->groupCode) == VyResbufKind::kText)
      copy = nodes->newTextNode(n->groupCode, n->value.text ? n->value.text : L"");
    else
    {
      copy = nodes->newNode(n->groupCode);
      copy->value = n->value;
    }
    (head ? tail->next : head) = copy;
    tail = copy;
  }
  return head;
}
} // namespace

QString CVyDlgFilter::filterRecord(const CVyString& name, const vyt_resbufW* chain)
{
  return recordOf(name, chain);
}

void CVyDlgFilter::exportSlot()
{
  CVyDlgExportImportFilter dialog(CVyDlgExportImportFilter::kExport, context, database, this);
  // A result other than 0 means that the dialog is not to be shown.
  if (dialog.PrepareDialog() == 0)
    dialog.exec();
}

void CVyDlgFilter::importSlot()
{
  {
    // The inner block destroys the dialog before the filters are loaded again. The reload also
    // runs after a cancelled import.
    CVyDlgExportImportFilter dialog(CVyDlgExportImportFilter::kImport, context, database, this);
    if (dialog.PrepareDialog() == 0)
      dialog.exec();
  }
  loadNamedFilters();
}

CVyString CVyDlgFilter::namedFilterFile()
{
  const QString alias = GetVySystemServices()->GetApplicationServices()->Profile()->AliasFileLocation();
  if (alias.isEmpty())
    return CVyString();
  // The filter file sits beside the alias folder, not in it. A trailing slash leaves an empty last
  // part, which is dropped first, so "C:/Data/Support/" and "C:/Data/Support" both lead to the
  // folder "C:/Data".
  QStringList parts = QDir::fromNativeSeparators(alias).split('/');
  if (!parts.isEmpty() && parts.last().isEmpty())
    parts.removeLast();
  if (!parts.isEmpty())
    parts.removeLast();
  const QString folder = QDir::cleanPath(parts.join('/'));
  return CVyString(QDir::toNativeSeparators(folder + '/' + tr("named_filters.flt")));
}

bool CVyDlgFilter::saveFilter(const CVyString& name, const vyt_resbufW* chain, const CVyString& path)
{
  QFile file(path.toQString());
  // Appending keeps the records already in the file. The flush belongs to the test because write()
  // may only fill a buffer, and a full disk would otherwise go unnoticed.
  if (!file.open(QIODevice::Append | QIODevice::Text) || file.write(recordOf(name, chain).toUtf8()) < 0 ||
      !file.flush())
  {
    warn("Unable to write file.");
    return false;
  }
  return true;
}

// Returns the records in file order and leaves their chains to the caller. Lines before the first
// header and lines that nodeOf rejects are skipped, so one damaged line costs one node and not the
// whole filter. A file that cannot be opened gives an empty list.
std::vector<std::pair<CVyString, vyt_resbufW*>> CVyDlgFilter::readFilterFile(const CVyString& path,
                                                                             NodeAllocator* nodes)
{
  std::vector<std::pair<CVyString, vyt_resbufW*>> records;
  QFile file(path.toQString());
  if (!nodes || path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
    return records;
  QTextStream in(&file);
  // Must match the toUtf8() used for writing; the stream would otherwise decode with the system's
  // codec.
  in.setCodec("UTF-8");
  vyt_resbufW* tail = nullptr;
  while (!in.atEnd())
  {
    QString line = in.readLine();
    if (line.endsWith('\r'))
      line.chop(1);
    if (line.startsWith(':'))
    {
      // The name is everything after the first "|", so names holding "|" come back whole.
      const int bar = line.indexOf('|');
      records.emplace_back(CVyString(bar < 0 ? QString() : line.mid(bar + 1)), nullptr);
      tail = nullptr;
      continue;
    }
    if (records.empty())
      continue;
    vyt_resbufW* n = nodeOf(line, nodes);
    if (!n)
      continue;
    (tail ? tail->next : records.back().second) = n;
    tail = n;
  }
  return records;
}

// Stores the chain under the name and takes ownership of it, releasing the chain held there
// before. Passing the stored chain again releases nothing, and null empties the entry but keeps
// the name in the map.
void CVyDlgFilter::setNamedChain(const CVyString& name, vyt_resbufW* chain)
{
  vyt_resbufW*& slot = namedFilters[name];
  if (slot != chain && allocator())
    allocator()->releaseChain(slot);
  slot = chain;
}

vyt_resbufW* CVyDlgFilter::copyOfFilter() const
{
  return copyChain(filter, allocator());
}

// Brings the map and the combo box up to date with the file. The unnamed filter is emptied on the
// way, so a caller that needs it must save it first, as reloadNamedFilters does. If a name occurs
// twice in the file, the later record replaces the earlier one.
void CVyDlgFilter::loadNamedFilters()
{
  ui->exportButton->setEnabled(false);
  setNamedChain(unnamed(), nullptr);
  // Adding the first item to an empty combo box changes its current index; the signal for that
  // must not start a filter switch during loading.
  QSignalBlocker block(ui->cbNamedFilter);
  if (ui->cbNamedFilter->findText(unnamed().toQString(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
    ui->cbNamedFilter->addItem(unnamed().toQString());
  if (namedFiltersPath.isEmpty() || !QFileInfo::exists(namedFiltersPath.toQString()))
    return;
  for (auto& record : readFilterFile(namedFiltersPath, allocator()))
  {
    setNamedChain(record.first, record.second);
    if (ui->cbNamedFilter->findText(record.first.toQString(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
      ui->cbNamedFilter->addItem(record.first.toQString());
  }
  checkPossibilityToExport();
}

void CVyDlgFilter::checkPossibilityToExport()
{
  // One entry is the unnamed filter, which is not kept in the file, so there is something to
  // export only from the second entry on.
  ui->exportButton->setEnabled(ui->cbNamedFilter->count() > 1);
}

// Loads the file again without losing the unnamed filter. While that filter is current its latest
// state is in the tree, so it is built from the rows; otherwise its stored chain is copied,
// because loading releases the original.
void CVyDlgFilter::reloadNamedFilters()
{
  vyt_resbufW* keep = nullptr;
  if (currentNamedFilter.compare(unnamed()) == 0)
  {
    buildFilter();
    keep = copyOfFilter();
  }
  else
    keep = copyChain(namedFilters[unnamed()], allocator());
  loadNamedFilters();
  setNamedChain(unnamed(), keep);
}

void CVyDlgFilter::saveNamedFilterAs()
{
  saveNamedFilterAs(CVyString(ui->leNamedFilter->text()));
}

bool CVyDlgFilter::saveNamedFilterAs(const CVyString& name)
{
  if (name.isEmpty())
  {
    warn("Empty Filter name not allowed.");
    return false;
  }
  // Once the filters are loaded this also refuses the unnamed filter's own name, since it is a key
  // in the same map.
  if (namedFilters.count(name))
  {
    warn("Duplicate filter name found.");
    return false;
  }
  if (namedFiltersPath.isEmpty())
    return false;
  buildFilter();
  // A record that was not written is not made current: the rows stay as they are.
  if (!saveFilter(name, filter, namedFiltersPath))
    return false;
  reloadNamedFilters();
  selectNamedFilter(name, false);
  return true;
}

// Makes the named filter current and shows its conditions in the tree. When the unnamed filter is
// left, its rows are stored first, before the tree is refilled. keepUnnamed skips that step for
// callers whose stored unnamed chain is already the right one and must not be overwritten from the
// tree.
void CVyDlgFilter::selectNamedFilter(const CVyString& name, bool keepUnnamed)
{
  if (currentNamedFilter.compare(unnamed()) == 0 && !keepUnnamed)
  {
    buildFilter();
    setNamedChain(unnamed(), copyOfFilter());
  }
  currentNamedFilter = name;
  {
    // Shown here once; the list's own signal would show it a second time.
    QSignalBlocker block(ui->cbNamedFilter);
    ui->cbNamedFilter->setCurrentIndex(
      ui->cbNamedFilter->findText(name.toQString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
  }
  deserializeTreeWidget(namedFilters[currentNamedFilter], ui->treeWidget, context, modified);
  // Showing a stored filter is not an edit, so the flag is cleared after the tree has been filled.
  modified = false;
  ui->tbDeleteNamedFilter->setEnabled(currentNamedFilter.compare(unnamed()) != 0);
}

void CVyDlgFilter::changeNamedFilter(const QString& name)
{
  selectNamedFilter(CVyString(name), false);
}

// The chain matters only for the unnamed filter, whose name is matched without regard to case. It
// is copied, so the caller keeps its own; for another name the stored filter is shown.
void CVyDlgFilter::setNamedFilter(const CVyString& name, vyt_resbufW* chain)
{
  if (name.equalNoCase(unnamed()))
    setNamedChain(unnamed(), copyChain(chain, allocator()));
  selectNamedFilter(name, true);
}

CVyString CVyDlgFilter::getCurrentNamedFilter() const
{
  return modified ? unnamed() : currentNamedFilter;
}

void CVyDlgFilter::deleteCurrentNamedFilter()
{
  if (currentNamedFilter.compare(unnamed()) == 0)
    return;
  // The chain is released before the entry goes, since erasing the entry would only drop the raw
  // pointer.
  setNamedChain(currentNamedFilter, nullptr);
  namedFilters.erase(currentNamedFilter);
  {
    QSignalBlocker block(ui->cbNamedFilter);
    ui->cbNamedFilter->removeItem(
      ui->cbNamedFilter->findText(currentNamedFilter.toQString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
  }
  // The file is replaced only once the rest is written, so a failed write loses nothing.
  QString text;
  // The file is rewritten from the map, leaving out the unnamed filter.
  for (const auto& named : namedFilters)
    if (named.first.compare(unnamed()) != 0)
      text += recordOf(named.first, named.second);
  QSaveFile file(namedFiltersPath.toQString());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(text.toUtf8()) < 0 || !file.commit())
    warn("Unable to write file.");
  reloadNamedFilters();
  selectNamedFilter(unnamed(), true);
}
