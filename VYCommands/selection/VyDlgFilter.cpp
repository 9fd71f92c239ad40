// The frame of the selection filter dialog: form, connections and the filter chain it hands out.
#include "VyDlgFilter.h"
#include "CVyCommandContext.h"
#include "CVyDocument.h"
#include "CVyNodeAllocator.h"
#include "CVyQtComboBox.h"
#include "CVyQtDialogButtonBox.h"
#include "VyDlgFilterTreeWidget.h"
#include "VyDlgFilterUi.h"

#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolButton>

// Builds the dialog around its form: it wires the buttons and the tree to the slots, then rebuilds
// the shared catalogue and offers its entries in the filter type box. The rows in the tree are
// what the user edits, and the chain of group codes is produced from them on OK. That chain and
// those of the named filters belong to the dialog, so they go back to the document's node
// allocator when it is destroyed, unless takeFilter has handed the main one over.
CVyDlgFilter::CVyDlgFilter(CVyCommandContext* ctx, OdSmartPtr<CVyDatabase> db, QWidget* parent)
  : CVyDialog(parent, false, Qt::WindowFlags(0x8003000)), ui(new Ui_CVyDlgFilter), database(db), context(ctx)
{
  ui->setupUi(this);
  ui->treeWidget->setColumnWidth(0, 150);
  connect(ui->addToListButton, &QToolButton::clicked, this, &CVyDlgFilter::addToList);
  connect(ui->addOperatorButton, &QToolButton::clicked, this, &CVyDlgFilter::addOperator);
  connect(ui->clearButton, &QToolButton::clicked, this, &CVyDlgFilter::clearList);
  connect(ui->deleteButton, &QToolButton::clicked, this, &CVyDlgFilter::deleteEntry);
  connect(ui->addButton, &QToolButton::clicked, this, &CVyDlgFilter::addSelectedObject);
  connect(ui->treeWidget, &QTreeWidget::itemDoubleClicked, this, &CVyDlgFilter::editItem);
  connect(ui->treeWidget, &CVyDlgFilterTreeWidget::keyDeletePressed, this, &CVyDlgFilter::deleteEntry);
  connect(ui->importButton, &QToolButton::clicked, this, &CVyDlgFilter::importSlot);
  connect(ui->exportButton, &QToolButton::clicked, this, &CVyDlgFilter::exportSlot);
  connect(ui->pbAddNamedFilter, &QPushButton::clicked, this, QOverload<>::of(&CVyDlgFilter::saveNamedFilterAs));
  connect(ui->cbNamedFilter, QOverload<const QString&>::of(&QComboBox::currentIndexChanged), this,
          &CVyDlgFilter::changeNamedFilter);
  connect(ui->tbDeleteNamedFilter, &QToolButton::clicked, this, &CVyDlgFilter::deleteCurrentNamedFilter);
  connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CVyDlgFilter::accept);
  connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &CVyDlgFilter::reject);

  initFilterTypeItems();
  for (const FilterTypeItem& entry : s_FilterTypeItems)
  {
    // A null entry has neither a name nor a valid widget id, so there is nothing to offer.
    if (entry.isNull)
      continue;
    QString text = entry.typeName.toQString();
    if (!entry.propertyName.isEmpty())
      text += ' ' + entry.propertyName.toQString();
    ui->filterComboBox->addItem(text, entry.widgetId);
  }
  // Sorting changes the positions, so a box index is not a widget id; the id travels with the text
  // as item data. Index 0 is selected afterwards to land on the alphabetically first entry.
  ui->filterComboBox->model()->sort(0, Qt::AscendingOrder);
  ui->filterComboBox->setCurrentIndex(0);
  pickedIsCloud = false;
}

CVyDlgFilter::~CVyDlgFilter()
{
  // Without a context or document there is no allocator, and the chains are left alone.
  if (NodeAllocator* nodes = allocator())
  {
    nodes->releaseChain(filter);
    for (auto& named : namedFilters)
      nodes->releaseChain(named.second);
  }
}

CVyDlgFilterTreeWidget* CVyDlgFilter::tree() const
{
  return ui->treeWidget;
}

NodeAllocator* CVyDlgFilter::allocator() const
{
  CVyDocument* document = context ? context->getDocument() : nullptr;
  return document ? document->GetNodeAllocator() : nullptr;
}

vyt_resbufW* CVyDlgFilter::takeFilter()
{
  // Clearing the member keeps the destructor and the next buildFilter from releasing a chain the
  // caller now owns.
  vyt_resbufW* chain = filter;
  filter = nullptr;
  return chain;
}

void CVyDlgFilter::accept()
{
  // The chain must be built before the dialog closes, so that getFilter reflects the rows as they
  // stood on OK.
  buildFilter();
  CVyDialog::accept();
}

void CVyDlgFilter::addSelectedObject()
{
  // Result 2 differs from Qt's Accepted (1) and Rejected (0), so the caller can tell a request to
  // pick an entity from a real close. Hiding ends a modal run but keeps the rows, and no chain is
  // built here.
  setResult(2);
  hide();
}
