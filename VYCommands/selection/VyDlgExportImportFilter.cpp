/*
 * Copies chosen selection filters between .flt files: on import from a file the user names into
 * the named filter file, on export the other way round. PrepareDialog has to run before the dialog
 * is shown, because it asks for the file and fills the table through askFile. The filters live as
 * node chains in two maps by name, m_offered for the rows on show and m_existing for the names
 * already taken on import. Ticks, renames and file name edits lead to checkOkPossibility, and
 * SlotOk does the writing.
 */
#include "VyDlgExportImportFilter.h"
#include "CVyApplicationServices.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyMessageBox.h"
#include "CVyNodeAllocator.h"
#include "CVyQtDialogButtonBox.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "CVyUtils.h"
#include "VyDlgFilter.h"
#include "VyDlgFilterTreeWidget.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace
{
const int kWarning = 48;
}

CVyDlgExportImportFilter::CVyDlgExportImportFilter(int type, CVyCommandContext* context, OdSmartPtr<CVyDatabase>,
                                                   QWidget* parent)
  : CVyDialog(parent, false, Qt::WindowFlags(0x8003000)), m_type(type), m_context(context)
{
  setObjectName(QStringLiteral("CVyDlgExportImportFilter"));
  setWindowTitle(tr("Title"));
  resize(580, 350);
  setMinimumSize(580, 350);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);
  m_title = new QLabel(tr("Title"), this);
  m_title->setObjectName(QStringLiteral("labelTitle"));
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("line_49"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  auto* fileLabel = new QLabel(tr("File"), this);
  fileLabel->setObjectName(QStringLiteral("labelF1"));
  m_file = new QLineEdit(this);
  m_file->setObjectName(QStringLiteral("fileLineEdit"));
  auto* browse = new QPushButton(tr("&Browse..."), this);
  browse->setObjectName(QStringLiteral("pushButton"));
  auto* top = new QGridLayout();
  top->addWidget(m_title, 0, 0, 1, 3);
  top->addWidget(line, 1, 0, 1, 3);
  top->addWidget(fileLabel, 2, 0);
  top->addWidget(m_file, 2, 1);
  top->addWidget(browse, 2, 2);
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableView"));
  m_tree = new CVyDlgFilterTreeWidget(this);
  m_tree->setObjectName(QStringLiteral("treeWidget"));
  m_tree->setColumnCount(2);
  m_tree->setHeaderLabels({tr("Filter"), tr("Value")});
  m_tree->setDragDropMode(QAbstractItemView::InternalMove);
  m_tree->setAllColumnsShowFocus(true);
  m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* middle = new QHBoxLayout();
  middle->addWidget(m_table);
  middle->addWidget(m_tree);
  m_selectAll = new QPushButton(tr("&Select all"), this);
  m_selectAll->setObjectName(QStringLiteral("buttonSelectAll"));
  m_unselectAll = new QPushButton(tr("&Clear All"), this);
  m_unselectAll->setObjectName(QStringLiteral("buttonUnselectAll"));
  auto* countLabel = new QLabel(tr("Number of selected filters ="), this);
  countLabel->setObjectName(QStringLiteral("label0"));
  countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_count = new QLabel(QStringLiteral("0"), this);
  m_count->setObjectName(QStringLiteral("labelCount"));
  m_buttons = new CVyQtDialogButtonBox(this);
  m_buttons->setObjectName(QStringLiteral("buttonBox"));
  m_buttons->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
  auto* bottom = new QHBoxLayout();
  for (QWidget* w : std::initializer_list<QWidget*>{m_selectAll, m_unselectAll, countLabel, m_count})
    bottom->addWidget(w);
  bottom->addStretch();
  bottom->addWidget(m_buttons);
  grid->addLayout(top, 0, 0);
  grid->addLayout(middle, 1, 0);
  grid->addLayout(bottom, 2, 0);
  connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // okButton() finds its button only after setStandardButtons has made it. OK does two things:
  // accepted closes the dialog, and clicked runs SlotOk, which writes the filters.
  okButton()->setEnabled(false);
  connect(okButton(), &QPushButton::clicked, this, &CVyDlgExportImportFilter::SlotOk);
  connect(m_table, &QTableView::clicked, this, &CVyDlgExportImportFilter::SlotItemClicked);
  connect(m_table, &QTableView::doubleClicked, this, &CVyDlgExportImportFilter::SlotItemDoubleClicked);
  connect(browse, &QPushButton::clicked, this, &CVyDlgExportImportFilter::SlotBrowse);
  connect(m_selectAll, &QPushButton::clicked, this, &CVyDlgExportImportFilter::SlotSelectAll);
  connect(m_unselectAll, &QPushButton::clicked, this, &CVyDlgExportImportFilter::SlotUnSelectAll);
  connect(m_file, &QLineEdit::textChanged, this, &CVyDlgExportImportFilter::SlotFileNameChanged);
}

// Both maps own their chains, and the allocator that takes them back is reached through m_context,
// so the context has to outlive the dialog.
CVyDlgExportImportFilter::~CVyDlgExportImportFilter()
{
  releaseAll(m_offered);
  releaseAll(m_existing);
}

QPushButton* CVyDlgExportImportFilter::okButton() const
{
  return m_buttons->button(QDialogButtonBox::Ok);
}

void CVyDlgExportImportFilter::releaseAll(std::map<CVyString, vyt_resbufW*>& map)
{
  CVyDocument* document = m_context ? m_context->getDocument() : nullptr;
  if (document && document->GetNodeAllocator())
    for (auto& entry : map)
      document->GetNodeAllocator()->releaseChain(entry.second);
  map.clear();
}

void CVyDlgExportImportFilter::message(const QString& text)
{
  GetVySystemServices()->MessageBox(CVyString(text), CVyString(tr("Information")), kWarning);
}

// Returns 0 once a file is accepted, kVyError for an unknown type or without user input, or else
// the code with which the file question ended.
int CVyDlgExportImportFilter::PrepareDialog()
{
  CVyUserIO* io = GetVyUserIO(m_context);
  if (!io || (m_type != kExport && m_type != kImport))
    return kVyError;
  if (m_type == kExport)
  {
    setWindowTitle(tr("Selection Filter - Export"));
    m_title->setText(tr("Destination"));
  }
  else
  {
    setWindowTitle(QStringLiteral("Selection Filter - Import"));
    m_title->setText(tr("Source"));
  }
  return askFile();
}

// A rejected name brings a message and the same question again. Anything but kVyNormal returns
// before the file, the table or the maps are touched, so calling off Browse keeps what was there.
int CVyDlgExportImportFilter::askFile()
{
  CVyUserIO* io = GetVyUserIO(m_context);
  if (!io)
    return kVyError;
  const CVyString filter(tr("Selection filter (*.flt)") + QStringLiteral("&*.flt&&"));
  const CVyString named = CVyDlgFilter::namedFilterFile();
  const CVyString folder(QFileInfo(named.toQString()).absolutePath());
  const bool export_ = m_type == kExport;
  const CVyString prompt(export_ ? tr("Enter name of file for export") : tr("Select a file for import"));
  for (;;)
  {
    const bool useDialog = true;
    CVyString chosen;
    const int result = io->GetFileName(&useDialog, prompt, CVyString(), nullptr, chosen, 0, export_ ? 1 : 2,
                                       CVyString(), CVyString(), filter, folder, nullptr, nullptr, 0, nullptr);
    if (result != kVyNormal)
      return result;
    QString name = chosen.toQString();
    if (name.startsWith('"'))
      name.remove(0, 1);
    if (name.endsWith('"'))
      name.chop(1);
    const QFileInfo info(name);
    if (!export_ && !info.exists())
    {
      message(tr("Cannot find the specified selection filter file.\nVerify that the file exists."));
      continue;
    }
    // The part before the first dot must not be empty: a.flt gives a and passes, while .flt gives
    // nothing and is refused.
    if (info.fileName().section('.', 0, 0).isEmpty())
    {
      message(info.fileName() + '\n' + tr("Invalid or unsupported file."));
      continue;
    }
    m_fileName = CVyString(name);
    // A changed text fires textChanged, and with it checkOkPossibility, before setTable has made
    // the model on the first pass; the row loops test m_model for this.
    m_file->setText(name);
    setTable();
    // Export offers the named filters themselves, and readFile adds the rows. Import has to read
    // the named filters first, since FillTable judges each offered name against m_existing.
    if (export_)
      readFile(named, m_offered, true);
    else
    {
      readFile(named, m_existing, false);
      readFile(m_fileName, m_offered, false);
      FillTable();
    }
    return 0;
  }
}

void CVyDlgExportImportFilter::setTable()
{
  // Made once and then reused, so that itemChanged stays connected a single time however often a
  // file is chosen.
  if (!m_model)
  {
    m_model = new QStandardItemModel(this);
    connect(m_model, &QStandardItemModel::itemChanged, this, &CVyDlgExportImportFilter::SlotItemChanged);
  }
  m_model->clear();
  m_table->setModel(m_model);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->horizontalHeader()->setSortIndicatorShown(false);
  m_table->horizontalHeader()->setHighlightSections(false);
  m_table->verticalHeader()->hide();
  m_table->verticalHeader()->setDefaultSectionSize(m_table->verticalHeader()->minimumSectionSize());
  QPalette palette = m_table->palette();
  palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Active, QPalette::Highlight));
  palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                   palette.brush(QPalette::Active, QPalette::HighlightedText));
  m_table->setPalette(palette);
  // clear() above drops the header too, so the label has to be set again on each call.
  m_model->setHorizontalHeaderLabels({tr("Named filter")});
}

// Fills the map with the filters of the file; the map owns the chains from then on. With rows set
// it adds tickable rows as well. An empty path or a missing file returns before anything is
// released.
void CVyDlgExportImportFilter::readFile(const CVyString& path, std::map<CVyString, vyt_resbufW*>& map, bool rows)
{
  if (path.isEmpty() || !QFileInfo::exists(path.toQString()))
    return;
  releaseAll(map);
  CVyDocument* document = m_context ? m_context->getDocument() : nullptr;
  if (!m_model || !document)
    return;
  NodeAllocator* nodes = document->GetNodeAllocator();
  int row = 0;
  for (auto& record : CVyDlgFilter::readFilterFile(path, nodes))
  {
    // When a name comes twice in the file, the later record wins: the slot's earlier chain is
    // released before the new one takes its place.
    vyt_resbufW*& slot = map[record.first];
    nodes->releaseChain(slot);
    slot = record.second;
    if (rows && !IsItInModel(record.first))
    {
      auto* item = new QStandardItem(record.first.toQString());
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      m_model->setItem(row++, 0, item);
    }
  }
}

// Makes a row for each offered filter. A free name can be ticked; a taken one is red and editable
// but not tickable, so it stays out of the import until it is renamed. With A existing and A and B
// offered, A comes out red and B tickable.
void CVyDlgExportImportFilter::FillTable()
{
  m_duplicateFound = false;
  if (!m_model)
    return;
  QSignalBlocker block(m_model);
  int row = 0;
  for (const auto& entry : m_offered)
  {
    auto* item = new QStandardItem(entry.first.toQString());
    if (IsFilterNameGood(entry.first) == 2)
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    else
    {
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
      item->setForeground(Qt::red);
      m_duplicateFound = true;
    }
    m_model->setItem(row++, 0, item);
  }
}

// True when at least two rows carry the name, compared without case. One match is not enough,
// because during a rename the edited row already shows the new text: with rows A and B, changing B
// to a gives two matches.
bool CVyDlgExportImportFilter::IsItInModel(const CVyString& name) const
{
  int found = 0;
  for (int row = 0; m_model && row < m_model->rowCount(); ++row)
    if (CVyString(m_model->item(row)->text()).equalNoCase(name) && ++found == 2)
      return true;
  return false;
}

// 2 means the name is free, 1 that the named filters already have it, 0 that two rows share it.
// The callers accept only 2.
int CVyDlgExportImportFilter::IsFilterNameGood(const CVyString& name) const
{
  if (IsItInModel(name))
    return 0;
  return m_existing.count(name) ? 1 : 2;
}

// Wants the suffix flt in any case and a folder that exists, for import also an existing file. So
// new.FLT in an existing folder passes for export, while new.txt fails.
bool CVyDlgExportImportFilter::CheckFileName(const QString& text) const
{
  if (text.isEmpty())
    return false;
  const QFileInfo info(text);
  if (m_type == kImport && !info.exists())
    return false;
  if (info.suffix().compare(QLatin1String("flt"), Qt::CaseInsensitive) != 0)
    return false;
  return info.absoluteDir().exists();
}

// Sets the count label, both bulk buttons and OK from a fresh count of the rows. Rows that cannot
// be ticked are left out: with three rows, one of them red and the others ticked, Select all is
// disabled.
bool CVyDlgExportImportFilter::checkOkPossibility()
{
  int checkable = 0, ticked = 0;
  for (int row = 0; m_model && row < m_model->rowCount(); ++row)
  {
    QStandardItem* item = m_model->item(row);
    if (!(item->flags() & Qt::ItemIsUserCheckable))
      continue;
    ++checkable;
    ticked += item->checkState() == Qt::Checked;
  }
  m_count->setText(QString::number(ticked));
  m_unselectAll->setEnabled(ticked > 0);
  m_selectAll->setEnabled(ticked < checkable);
  const bool ok = ticked > 0 && CheckFileName(m_file->text());
  okButton()->setEnabled(ok);
  return ok;
}

// Passes over the red rows. SlotItemChanged ignores the changes made here, since tickable rows are
// not editable, so the callers recount once afterwards.
void CVyDlgExportImportFilter::SetCheck(bool checked)
{
  for (int row = 0; m_model && row < m_model->rowCount(); ++row)
    if (m_model->item(row)->flags() & Qt::ItemIsUserCheckable)
      m_model->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CVyDlgExportImportFilter::SlotSelectAll()
{
  SetCheck(true);
  checkOkPossibility();
}

void CVyDlgExportImportFilter::SlotUnSelectAll()
{
  SetCheck(false);
  checkOkPossibility();
}

// Shows the current row's filter in the tree and keeps the clicked name, which SlotItemChanged
// takes as the old name in a rename. The recount is needed because a click on a check box may have
// changed a tick.
void CVyDlgExportImportFilter::SlotItemClicked(const QModelIndex& index)
{
  m_currentName = CVyString(index.data().toString());
  const QModelIndex current = m_table->selectionModel() ? m_table->selectionModel()->currentIndex() : index;
  if (current.isValid())
  {
    const auto it = m_offered.find(CVyString(current.data().toString()));
    bool modified = false;
    CVyDlgFilter::deserializeTreeWidget(it == m_offered.end() ? nullptr : it->second, m_tree, m_context, modified);
  }
  checkOkPossibility();
}

// Flips the tick of a tickable row. Editable rows are left alone, since there a double click
// starts the table's own editing.
void CVyDlgExportImportFilter::SlotItemDoubleClicked(const QModelIndex& index)
{
  QStandardItem* item = m_model ? m_model->itemFromIndex(index) : nullptr;
  if (!item || (item->flags() & Qt::ItemIsEditable) || !(item->flags() & Qt::ItemIsUserCheckable))
    return;
  item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  checkOkPossibility();
}

// Handles the rename of a red row, the only editable kind; tick changes and changes before the
// window is up stop at the first test. A valid, free name makes the row an ordinary tickable one,
// while other text is put back to the old name.
void CVyDlgExportImportFilter::SlotItemChanged(QStandardItem* item)
{
  if (!m_shown || !(item->flags() & Qt::ItemIsEditable) || !m_offered.count(m_currentName))
    return;
  const CVyString name(item->text());
  {
    // The handler's own changes of the item are no renames.
    QSignalBlocker block(m_model);
    if (CVyUtils::IsValidLayerName(name) && IsFilterNameGood(name) == 2)
    {
      // The chain moves to the new key. erase drops only the old entry and releases nothing, so
      // the chain keeps a single owner.
      m_offered[name] = m_offered[m_currentName];
      m_offered.erase(m_currentName);
      m_currentName = name;
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
      item->setForeground(Qt::black);
    }
    else
      item->setText(m_currentName.toQString());
  }
  checkOkPossibility();
}

void CVyDlgExportImportFilter::SlotFileNameChanged(const QString&)
{
  checkOkPossibility();
}

void CVyDlgExportImportFilter::SlotBrowse()
{
  askFile();
  checkOkPossibility();
}

void CVyDlgExportImportFilter::showEvent(QShowEvent* event)
{
  CVyDialog::showEvent(event);
  QTimer::singleShot(50, this, &CVyDlgExportImportFilter::SlotWindowShown);
}

// From here on renames are handled. Taken names found while the table was filled are reported only
// now, when there is a window on screen to put the message over.
void CVyDlgExportImportFilter::SlotWindowShown()
{
  checkOkPossibility();
  m_shown = true;
  if (m_duplicateFound)
  {
    CVyMessageBox::Show(this, tr("Duplicate filter name found."),
                        GetVySystemServices()->GetApplicationServices()->getProductName().toQString(), 0);
    m_duplicateFound = false;
  }
}

void CVyDlgExportImportFilter::SlotOk()
{
  // The answer also depends on the file system, which may have changed since the last check, so it
  // is tested again at the click.
  if (!checkOkPossibility() || !m_model)
    return;
  m_fileName = CVyString(m_file->text());
  // The ticked rows in table order, those with a filter to write.
  std::vector<std::pair<CVyString, const vyt_resbufW*>> ticked;
  // The vector borrows its chains from m_offered, so the map must not change until the writing
  // below is done.
  for (int row = 0; row < m_model->rowCount(); ++row)
  {
    QStandardItem* item = m_model->item(row);
    const CVyString name(item->text());
    const auto it = m_offered.find(name);
    if (item->checkState() == Qt::Checked && !name.isEmpty() && it != m_offered.end() && it->second)
      ticked.emplace_back(name, it->second);
  }
  if (m_type == kImport)
  {
    for (const auto& t : ticked)
      CVyDlgFilter::saveFilter(t.first, t.second, CVyDlgFilter::namedFilterFile());
  }
  else if (m_type == kExport && !ticked.empty())
  {
    // Written whole beside the destination, which it replaces only once complete.
    QString text;
    for (const auto& t : ticked)
      text += CVyDlgFilter::filterRecord(t.first, t.second);
    QSaveFile file(m_fileName.toQString());
    // The first step that fails skips the rest, and without a commit an existing destination keeps
    // its content.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(text.toUtf8()) < 0 || !file.commit())
      message(QFileInfo(m_fileName.toQString()).fileName() + '\n' + tr("File cannot be rewritten."));
  }
}
