// The page factory of the options trees: page ids 265 to 412, each built with the tree as
// parent and the tree's drawing and command context, then wired to the tree's relays and to
// the partner pages it depends on.
#include "VyQtOptionsTreeWidget.h"

#include "VyQtWidgetOptionsBase.h"
#include "VyQtWidgetOptionsLineColor.h"
#include "VyQtWidgetOptionsLineWeight.h"
#include "VyQtWidgetOptionsRichLines.h"

CVyQtWidgetOptionsBase* CVyQtOptionsTreeWidget::_depOptionsGeneralDisplayDE = nullptr;
CVyQtWidgetOptionsBase* CVyQtOptionsTreeWidget::_depOptionsDODPointerCues = nullptr;
CVyQtWidgetOptionsBase* CVyQtOptionsTreeWidget::_depOptionsDimTolerance = nullptr;
CVyQtWidgetOptionsBase* CVyQtOptionsTreeWidget::_depOptionsDimLinear = nullptr;
CVyQtWidgetOptionsBase* CVyQtOptionsTreeWidget::_depOptionsDimDual = nullptr;
CVyQtWidgetOptionsBase* CVyQtOptionsTreeWidget::_depOptionsDimTextPos = nullptr;

namespace
{
CVyQtOptionsTreeWidget::PageMaker g_pageMaker;

void link(CVyQtWidgetOptionsBase* a, CVyQtWidgetOptionsBase* b)
{
  a->setDependency(b, -1);
  b->setDependency(a, -1);
}

// A page and a partner it holds in a fixed slot, the partner holding it in its first free one.
// A connection of a page's signal or slot, made only when the page has it: the rows take
// effect as the pages that carry these signals arrive.
void relay(QObject* sender, const char* signal, QObject* receiver, const char* slot)
{
  const QByteArray signalName = QMetaObject::normalizedSignature(signal + 1);
  const QByteArray slotName = QMetaObject::normalizedSignature(slot + 1);
  if (sender->metaObject()->indexOfSignal(signalName) >= 0 && receiver->metaObject()->indexOfMethod(slotName) >= 0)
    QObject::connect(sender, signal, receiver, slot);
}

void linkTolerance(CVyQtWidgetOptionsBase* tolerance, CVyQtWidgetOptionsBase* partner, int slot)
{
  tolerance->setDependency(partner, slot);
  partner->setDependency(tolerance, -1);
}
} // namespace

void CVyQtOptionsTreeWidget::SetPageMaker(PageMaker maker)
{
  g_pageMaker = std::move(maker);
}

CVyQtWidgetOptionsBase* CVyQtOptionsTreeWidget::createWidget(int pageId, QWidget* parent, const QStyleOptionViewItem&,
                                                             OdSmartPtr<CVyDatabase>, CVyUserIO*)
{
  if (pageId < 265 || pageId > 412)
    return nullptr;
  CVyQtWidgetOptionsBase* page = buildPage(pageId, parent);
  if (!page)
    return nullptr;
  wirePage(pageId, page);
  page->setMinimumWidth(page->width());
  page->setPageId(pageId);
  m_pages.push_back(page);
  return page;
}

CVyQtWidgetOptionsBase* CVyQtOptionsTreeWidget::buildPage(int pageId, QWidget* parent)
{
  // The database is held while the page is built.
  OdSmartPtr<CVyDatabase> database = m_database;
  switch (pageId)
  {
  // Each page's case comes with the subsystem that builds the page; until then its entry is a
  // title without a page.
  case 265: return new CVyQtWidgetOptionsLineColor(parent, database.get(), m_commandContext);
  case 266: return new CVyQtWidgetOptionsLineWeight(parent, database.get(), m_commandContext);
  case 390: return new CVyQtWidgetOptionsRichLines(parent, database.get(), m_commandContext);
  default:
    return g_pageMaker ? g_pageMaker(pageId, parent, database.get(), m_commandContext) : nullptr;
  }
}

// The first page of that id in this tree's list, or none.
void CVyQtOptionsTreeWidget::linkWith(CVyQtWidgetOptionsBase* page, int partnerId)
{
  if (CVyQtWidgetOptionsBase* partner = getWidgetItem(partnerId))
    link(page, partner);
}

void CVyQtOptionsTreeWidget::wirePage(int pageId, CVyQtWidgetOptionsBase* page)
{
  switch (pageId)
  {
  case 280:
    _depOptionsGeneralDisplayDE = page;
    if (_depOptionsDODPointerCues)
      link(page, _depOptionsDODPointerCues);
    relay(page, SIGNAL(colorChanged(const OdCmColor&)), this, SLOT(onCCChanged(const OdCmColor&)));
    relay(this, SIGNAL(ccChanged(const OdCmColor&)), page, SLOT(onCCChanged(const OdCmColor&)));
    break;
  case 313:
    _depOptionsDODPointerCues = page;
    if (_depOptionsGeneralDisplayDE)
      link(page, _depOptionsGeneralDisplayDE);
    relay(page, SIGNAL(colorChanged(const OdCmColor&)), this, SLOT(onCCChanged(const OdCmColor&)));
    relay(this, SIGNAL(ccChanged(const OdCmColor&)), page, SLOT(onCCChanged(const OdCmColor&)));
    break;
  case 307: linkWith(page, 312); break;
  case 312: linkWith(page, 307); break;
  case 352: linkWith(page, 353); break;
  case 353: linkWith(page, 352); break;
  case 365:
  case 366: linkWith(page, 364); break;
  case 345:
    relay(this, SIGNAL(setPosition(OdGePoint2d)), page, SLOT(onSetPosition(OdGePoint2d)));
    relay(page, SIGNAL(processPickPoint(OdGePoint2d*)), this, SLOT(onProcessPickPoint(OdGePoint2d*)));
    break;
  case 350:
    relay(this, SIGNAL(setUnitSystemAngle(double)), page, SLOT(onSetUnitSystemAngle(double)));
    relay(page, SIGNAL(processPickAngle()), this, SLOT(onProcessPickAngle()));
    break;
  case 375:
    _depOptionsDimDual = page;
    if (_depOptionsDimTolerance)
    {
      page->setDependency(_depOptionsDimTolerance, -1);
      _depOptionsDimTolerance->setDependency(page, 1);
    }
    break;
  case 380:
    _depOptionsDimLinear = page;
    if (_depOptionsDimTolerance)
    {
      page->setDependency(_depOptionsDimTolerance, -1);
      _depOptionsDimTolerance->setDependency(page, 0);
    }
    break;
  case 387:
    _depOptionsDimTextPos = page;
    if (_depOptionsDimTolerance)
    {
      page->setDependency(_depOptionsDimTolerance, -1);
      _depOptionsDimTolerance->setDependency(page, 2);
    }
    break;
  case 389:
    _depOptionsDimTolerance = page;
    if (_depOptionsDimLinear)
      linkTolerance(page, _depOptionsDimLinear, 0);
    if (_depOptionsDimDual)
      linkTolerance(page, _depOptionsDimDual, 1);
    if (_depOptionsDimTextPos)
      linkTolerance(page, _depOptionsDimTextPos, 2);
    break;
  case 390:
    connect(this, SIGNAL(previewRichLine(bool)), page, SLOT(redrawPreview(bool)));
    connect(this, SIGNAL(newRLineStyle()), page, SLOT(on_pbNew_clicked()));
    connect(this, SIGNAL(setStyle(int, OdDbObjectId)), page, SLOT(sltSetId(int, OdDbObjectId)));
    break;
  default:
    // The signal wiring of the style and dimension pages comes with those pages.
    break;
  }
}
