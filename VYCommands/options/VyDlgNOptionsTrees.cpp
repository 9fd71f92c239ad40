// The System Options, User Preferences and Drawing Settings trees of the Options dialog: their
// groups and entries in order, each entry with the page the factory makes for its page id
// (a title alone where the page's subsystem has not given it one yet).
#include "VyDlgNOptions.h"

#include "CVyApplicationServices.h"
#include "CVyConstraintUtils.h"
#include "CVyCustBlockUtils.h"
#include "CVyHostServices.h"
#include "CVyResources.h"
#include "CVySystemServices.h"
#include "CVyUserIO.h"
#include "VyQtOptionsTreeWidget.h"
#include "VyQtOptsTWItem.h"
#include "VyQtWidgetOptionsBase.h"
#include "ui_CVyDlgNOptions.h"

#include <QBrush>
#include <QFont>

namespace
{
// When an entry is added.
enum Condition
{
  // The values index Conditions::holds. A new condition needs a larger array there and a line in
  // the constructor.
  kAlways,
  kInvolvementProgram, // a customer involvement service
  kLightAndDark,       // the resources offer the light and the dark interface style
  kNotMacToolbar,      // the interface is not in the Mac style toolbar mode
  k3dSnaps,            // the 3D entity snap bit of the flag word
  kConstraints,        // a constraint service
  kCustomBlocks,       // a custom-block service
  kStandards           // a drawing-standards manager
};

// The tables fill these fields by position, so their order matters. The section id is what
// sectionOf and getItem work with, and rows may share one: the General group and its entries are
// all 36. The page id is what getWidgetItem looks up, so use that to reach one particular page.
struct Row
{
  // An index into the same table, which must be lower than the row's own, because addRows makes
  // the items from top to bottom and looks the parent up among those already made.
  int parent; // the row the entry goes under; -1 for a title
  const char* label;
  int section;
  int page;
  Condition condition;
};

// Parents are given by position: the rows with parent 15 go under "Open / Save As", which is row
// 15 counted from 0. A row put in or taken out shifts the numbers after it, so the parents below
// must be adjusted. Row 1 is also named by number in initSystemOptions, which gives it an extra
// keyword.
const Row kSystemOptions[] = {
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "General"), 36, 268, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Reference notification"), 36, 270, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Customer Involvement Program"), 36, 271, kInvolvementProgram},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Coordinate input override"), 36, 273, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Proxy server settings"), 36, 274, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Application language"), 36, 275, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Display"), 37, 284, kAlways},
  {6, QT_TRANSLATE_NOOP("CVyDlgNOptions", "User interface style"), 37, 276, kLightAndDark},
  {6, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Screen options"), 37, 277, kAlways},
  {6, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Command window text"), 37, 278, kAlways},
  {6, QT_TRANSLATE_NOOP("CVyDlgNOptions", "AutoCompletion"), 37, 279, kAlways},
  {6, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Element Colors"), 37, 280, kAlways},
  {6, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Drawings tabs"), 37, 281, kNotMacToolbar},
  {6, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Auto hiding palettes"), 37, 282, kNotMacToolbar},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Graphics Area"), 38, 285, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Open / Save As"), 39, 286, kAlways},
  {15, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Default file types"), 39, 287, kAlways},
  {15, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Template file name for SmartNew"), 39, 288, kAlways},
  {15, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Open with encoding"), 39, 403, kAlways},
  {15, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Open print style type"), 39, 404, kAlways},
  {15, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Open file"), 39, 405, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Printing"), 40, 289, kAlways},
  {21, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Print log files"), 40, 290, kAlways},
  {21, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Print settings location"), 40, 291, kAlways},
  {21, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Print style file location"), 40, 292, kAlways},
  {21, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Default settings"), 40, 293, kAlways},
  {21, QT_TRANSLATE_NOOP("CVyDlgNOptions", "General options"), 40, 294, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Auto-save & Backup"), 41, 297, kAlways},
  {27, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Automatic save file location"), 41, 298, kAlways},
  {27, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Auto-save/backups"), 41, 299, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Drawing File Defaults"), 42, 300, kAlways},
  {30, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Block insertion units"), 42, 301, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Default Scale List"), 43, 303, kAlways},
};

// This tree has three levels: "EntitySnaps" goes under row 1, "Pointer Control", which goes under
// row 0, "Drafting Options". The entries of a group need not stand together: rows 16 to 20 belong
// to row 12, though rows 14 and 15 go under row 0. The two entries below "Constraints" repeat its
// condition, as they would otherwise be added as top-level items when the group is left out.
const Row kUserPreferences[] = {
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Drafting Options"), 44, 0, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Pointer Control"), 45, 304, kAlways},
  {1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "EntitySnaps"), 58, 305, kAlways},
  {1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "3D EntitySnaps"), 59, 306, k3dSnaps},
  {1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "EntitySnaps Options"), 134, 412, kAlways},
  {1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Snap Settings"), 60, 307, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Display"), 46, 308, kAlways},
  {6, QT_TRANSLATE_NOOP("CVyDlgNOptions", "ETrack"), 61, 309, kAlways},
  {6, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Polar Guides"), 62, 310, kAlways},
  {6, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Grid Settings"), 64, 312, kAlways},
  {6, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Pointer Cues"), 65, 313, kAlways},
  {6, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Gravity Box"), 63, 311, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Entity Selection"), 48, 314, kAlways},
  {12, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Selection Settings"), 66, 315, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Dimension Palette"), 55, 332, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Heads-up Display"), 56, 338, kAlways},
  {12, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Pre-selected highlighting"), 67, 316, kAlways},
  {12, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Preview filter"), 133, 317, kAlways},
  {12, QT_TRANSLATE_NOOP("CVyDlgNOptions", "EGrips Options"), 69, 319, kAlways},
  {12, QT_TRANSLATE_NOOP("CVyDlgNOptions", "EGrips Colors"), 70, 320, kAlways},
  {12, QT_TRANSLATE_NOOP("CVyDlgNOptions", "EGrips Size"), 68, 318, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Quick Input"), 49, 333, kAlways},
  {21, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Pointer Input"), 71, 334, kAlways},
  {21, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Dimension Input"), 72, 335, kAlways},
  {21, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Quick Prompts"), 73, 336, kAlways},
  {21, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Quick Input Tooltip Appearance"), 74, 337, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Constraints"), 50, 321, kConstraints},
  {26, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Geometric"), 50, 322, kConstraints},
  {26, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Dimensional"), 50, 323, kConstraints},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Block Editor"), 50, 324, kCustomBlocks},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Mouse Options"), 53, 330, kAlways},
  {30, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Options"), 75, 325, kAlways},
  {30, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Fast Enter Behavior"), 76, 326, kAlways},
  {30, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Currently Processing Command"), 77, 327, kAlways},
  {30, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Selected Entities"), 78, 328, kAlways},
  {30, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Unselected Entities"), 79, 329, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Aliases"), 54, 331, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Layers"), 80, 340, kAlways},
  {37, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Isolate Layer Behavior"), 51, 341, kAlways},
  {37, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Layer Properties Manager"), 52, 342, kAlways},
};

// Rows 15 to 17 repeat the condition of their group, row 14, for the same reason as the constraint
// rows above. Without a standards manager these four drop out and the titles after them move up;
// the parent numbers still fit, because a skipped row keeps its place in the item list.
const Row kDrawingSettings[] = {
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Behavior"), 81, 343, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "LineStyle Parameters"), 82, 346, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Drawing Boundary"), 84, 345, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Entity Frame Control"), 83, 347, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Display"), 85, 344, kAlways},
  {4, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Coordinate System Icon"), 86, 348, kAlways},
  {4, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Thumbnail"), 87, 283, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Points"), 88, 349, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Unit System"), 89, 350, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Coordinate System"), 91, 351, kAlways},
  {9, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Named"), 91, 352, kAlways},
  {9, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Defaults"), 91, 353, kAlways},
  {9, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Options"), 91, 354, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Drawing Scale List"), 125, 362, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Standards Configuration"), 130, 363, kStandards},
  {14, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Standards"), 130, 364, kStandards},
  {14, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Drawing Categories"), 130, 365, kStandards},
  {14, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Options"), 130, 366, kStandards},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Dimension Snap Offset Distances"), 90, 367, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Centerline Settings"), 94, 368, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Arrow Key Movement"), 47, 369, kAlways},
};

CVyApplicationServices* appServices()
{
  return GetVySystemServices()->GetApplicationServices();
}

// Each condition is asked once per tree, when the tree is built.
struct Conditions
{
  // Indexed by Condition and without initial values, so the constructor has to set every element.
  bool holds[8];
  Conditions()
  {
    CVyApplicationServices* app = appServices();
    holds[kAlways] = true;
    holds[kInvolvementProgram] = GetVyCIP() != nullptr;
    holds[kLightAndDark] = GetVyResources()->OffersLightAndDarkStyles();
    holds[kNotMacToolbar] = app->GetInt(L"UIMODE") != 1;
    // Tests one bit of the flag word; styleTitle tests another bit of the same word.
    holds[k3dSnaps] = (app->GetFlags2() & 0x800000) != 0;
    holds[kConstraints] = GetConstraintUtils() != nullptr;
    holds[kCustomBlocks] = CVyCustBlockUtils::Get() != nullptr;
    holds[kStandards] = GetVyStandardManager() != nullptr;
  }
};

// Group titles: bold; black on light blue unless the host's interface is dark.
void styleTitle(QTreeWidgetItem* item)
{
  // With the bit set no colours are stored, and the title keeps those of the interface style in
  // use.
  if (!(appServices()->GetFlags2() & 0x200000))
  {
    item->setData(0, Qt::ForegroundRole, QBrush(QColor(0, 0, 0, 255)));
    item->setData(0, Qt::BackgroundRole, QBrush(QColor(223, 229, 255, 255)));
  }
  // The font is read back from the item and only its weight is changed, so whatever else was set
  // on it stays. An item without a font of its own gives a default QFont. The weight 75 is
  // QFont::Bold on the scale of 0 to 99.
  QFont font = item->data(0, Qt::FontRole).value<QFont>();
  font.setWeight(75);
  item->setData(0, Qt::FontRole, font);
}

// Adds the rows of one table whose conditions hold and returns one item per row, with null for a
// row left out, so that positions in the result equal positions in the table. The size N comes
// from the table itself. The keyword list, if given, goes to the single row keywordRow; the
// default of -1 matches none.
template <size_t N>
std::vector<CVyQtOptsTWItem*> addRows(CVyQtOptionsTreeWidget* tree, const Row (&rows)[N],
                                      const QStringList* keywordsOfRow = nullptr, int keywordRow = -1)
{
  const Conditions conditions;
  std::vector<CVyQtOptsTWItem*> items(N, nullptr);
  for (size_t i = 0; i < N; ++i)
  {
    const Row& row = rows[i];
    // The null left in items is also what a child of this row would get as its parent, and a null
    // parent means top level. That is why children carry their group's condition.
    if (!conditions.holds[row.condition])
      continue;
    CVyQtOptsTWItem* parent = row.parent >= 0 ? items[size_t(row.parent)] : nullptr;
    const QStringList keywords = int(i) == keywordRow && keywordsOfRow ? *keywordsOfRow : QStringList();
    // The tables hold the untranslated text, marked for the translators; it is translated here, in
    // the dialog's context, when the tree is built.
    items[i] = tree->add(row.section, CVyString(QCoreApplication::translate("CVyDlgNOptions", row.label)), row.page,
                         parent, keywords);
    // Only rows with parent -1 get the title look. "Pointer Control" has entries of its own but a
    // parent as well, so it keeps the normal look.
    if (row.parent < 0)
      styleTitle(items[i]);
  }
  return items;
}

// A connection by name that is made only when both pages have the signal and the slot.
void connectByName(QObject* sender, const char* signal, QObject* receiver, const char* slot)
{
  // Either page can be absent, so null is accepted and nothing is connected.
  if (!sender || !receiver)
    return;
  // SIGNAL() and SLOT() put a one-digit code before the signature, so SIGNAL(modified()) is
  // "2modified()". The + 1 skips that digit for the lookup, while connect below needs the text
  // with it. Asking first avoids the runtime warning Qt gives for a name it cannot find.
  if (sender->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signal + 1)) < 0 ||
      receiver->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(slot + 1)) < 0)
    return;
  QObject::connect(sender, signal, receiver, slot);
}
} // namespace

namespace
{
// Row 0 is the overview item, rows 1 to 5 are the style sections, and the rest are the groups of
// the overview, with linestyle, colour and weight one level deeper under row 12. The section ids
// are used as plain numbers by the style actions: expandStyles pairs 96 with 108, for example, and
// kKinds lists 96, 97, 99, 101 and 105. Change an id here only together with those.
const Row kDraftingStyles[] = {
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Active Drafting Styles"), 95, 0, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Text"), 108, 0, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Dimension"), 109, 0, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "RichLine"), 119, 0, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Table"), 120, 0, kAlways},
  {-1, QT_TRANSLATE_NOOP("CVyDlgNOptions", "MultiLeader"), 121, 0, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Text: "), 96, 0, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Dimension: "), 97, 0, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "RichLine: "), 101, 0, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Table: "), 102, 0, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "MultiLeader: "), 103, 0, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Layer: "), 99, 0, kAlways},
  {0, QT_TRANSLATE_NOOP("CVyDlgNOptions", "Line Font"), 104, 0, kAlways},
  {12, QT_TRANSLATE_NOOP("CVyDlgNOptions", "LineStyle: "), 105, 0, kAlways},
  {12, QT_TRANSLATE_NOOP("CVyDlgNOptions", "LineColor: "), 106, 265, kAlways},
  {12, QT_TRANSLATE_NOOP("CVyDlgNOptions", "LineWeight: "), 107, 266, kAlways},
};
} // namespace

void CVyDlgNOptions::beginTree(CVyQtOptionsTreeWidget* tree)
{
  // Goes with endTree, with the filling of the tree between the two. The flag and the blocked
  // signals keep the tree's own changes during the fill from being taken for the user's.
  m_insideTabInit = true;
  tree->blockSignals(true);
  // Must come before the rows are added, since adding a row can already make its page, and the
  // pages work on this drawing and command context.
  tree->setEnvironment(OdSmartPtr<CVyDatabase>(m_database), GetVyUserIO(m_commandContext), m_commandContext);
}

void CVyDlgNOptions::endTree(CVyQtOptionsTreeWidget* tree)
{
  // The values are loaded while the signals are still blocked and the flag is set; with the order
  // turned round, loading could pass for a change by the user.
  tree->initData();
  tree->blockSignals(false);
  m_insideTabInit = false;
}

void CVyDlgNOptions::initSystemOptions()
{
  beginTree(m_ui->tvSystemOptions);
  const QStringList notification{QCoreApplication::translate("CVyDlgNOptions", "XREFNOTIFY")};
  // The 1 is the row "Reference notification", which can thus be found by the variable name
  // XREFNOTIFY as well as by its label. Keep it in step with the table.
  addRows(m_ui->tvSystemOptions, kSystemOptions, &notification, 1);
  endTree(m_ui->tvSystemOptions);
  connect(this, &CVyDlgNOptions::updateApplicationLanguage, m_ui->tvSystemOptions,
          &CVyQtOptionsTreeWidget::onUpdateApplicationLanguage);
}

void CVyDlgNOptions::initUserPreferences()
{
  CVyQtOptionsTreeWidget* tree = m_ui->tvUserPreferences;
  beginTree(tree);
  // The returned items are not needed, because the two pages below are looked up by page id.
  addRows(tree, kUserPreferences);
  // A change on the snap page reaches the grid page and back; wired only when both exist.
  QObject* snap = tree->getWidgetItem(307);
  QObject* grid = tree->getWidgetItem(312);
  if (snap && grid)
  {
    // Wired before endTree loads the values. The signals blocked in beginTree are those of the
    // tree object alone, so a modified() that a page sends during loading already reaches the
    // other page.
    connectByName(snap, SIGNAL(modified()), grid, SLOT(on_snap_changed()));
    connectByName(grid, SIGNAL(modified()), snap, SLOT(on_grid_changed()));
  }
  endTree(tree);
}

void CVyDlgNOptions::initDrawingSettings()
{
  beginTree(m_ui->tvDrawingSettings);
  addRows(m_ui->tvDrawingSettings, kDrawingSettings);
  endTree(m_ui->tvDrawingSettings);
}

// The overview of the drawing's active styles and the five style sections, whose pages are
// made when a section is first opened.
void CVyDlgNOptions::initDraftingStyles(int)
{
  CVyQtOptionsTreeWidget* tree = m_ui->tvDraftingStyles;
  beginTree(tree);
  m_ui->previewFrame->hide();
  // front() is row 0, which is added on any condition and so is not null. The context menu
  // compares against this item to tell the overview's groups from the style sections, so it has to
  // be set before the tree is used.
  m_activeDraftingStylesItem = addRows(tree, kDraftingStyles).front();
  endTree(tree);
  // Done here because this function sets up the tab once; reInitActiveDraftingStyles then fills
  // the overview in a separate step that needs the item stored above.
  connectDraftingStylesActions();
  reInitActiveDraftingStyles();
  // endTree has lifted the block, so it is set again while the overview is opened by code, which
  // keeps the tree from sending itemExpanded. The earlier state is put back rather than a plain
  // false, so that a block set by a caller would survive.
  const bool blocked = tree->blockSignals(true);
  m_activeDraftingStylesItem->setExpanded(true);
  tree->blockSignals(blocked);
  // These signals are sent by onADSStyleTypeAdd, which first opens the section concerned. They go
  // to the tree and not to a page, because the pages may not exist yet at this point.
  connect(this, &CVyDlgNOptions::newTextStyle, tree, &CVyQtOptionsTreeWidget::onNewTextStyle);
  connect(this, &CVyDlgNOptions::newTableStyle, tree, &CVyQtOptionsTreeWidget::onNewTableStyle);
  connect(this, &CVyDlgNOptions::newDimStyle, tree, &CVyQtOptionsTreeWidget::onNewDimStyle);
  connect(this, &CVyDlgNOptions::newRLineStyle, tree, &CVyQtOptionsTreeWidget::onNewRLineStyle);
}
