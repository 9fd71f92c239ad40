#pragma once
// A page of the Options dialog for tests: it writes what the test gives it when it is saved,
// or refuses, and counts its loads and saves.
#include "VyDlgNOptions.h"
#include "VyQtOptionsTreeWidget.h"
#include "VyQtWidgetOptionsBase.h"

#include <functional>
#include <vector>

class VyOptionsTestPage : public CVyQtWidgetOptionsBase
{
public:
  using CVyQtWidgetOptionsBase::CVyQtWidgetOptionsBase;
  using CVyQtWidgetOptionsBase::onHide;
  using CVyQtWidgetOptionsBase::onShow;

  void getKeywordsControlForSearch(std::vector<CVyString>*, QList<QObject*>*) const override {}
  bool saveControls(CVyDatabase* database) override
  {
    ++saves;
    if (refuse)
      return false;
    if (write)
      write(database);
    return true;
  }
  void initControls(CVyDatabase*) override { ++loads; }
  std::vector<CVyString> getKeywords() const override { return {}; }

  // The user changes the page: what it writes when saved.
  void change(std::function<void(CVyDatabase*)> what)
  {
    write = std::move(what);
    emit modified();
  }

  std::function<void(CVyDatabase*)> write;
  bool refuse = false;
  int saves = 0;
  int loads = 0;
};

// Every page id the factory has no page for gets a test page; the pages made are kept here.
struct VyOptionsTestPages
{
  VyOptionsTestPages()
  {
    CVyQtOptionsTreeWidget::SetPageMaker([this](int, QWidget* parent, CVyDatabase* db, CVyCommandContext* context) {
      auto* page = new VyOptionsTestPage(parent, db, context);
      made.push_back(page);
      return page;
    });
  }
  ~VyOptionsTestPages()
  {
    CVyQtOptionsTreeWidget::SetPageMaker(nullptr);
    CVyDlgNOptions::SetModalRunner(nullptr);
  }
  // A page added to a tab's tree of the running dialog, under a title of its own.
  static VyOptionsTestPage* add(CVyDlgNOptions* dialog, int tab, int pageId)
  {
    dialog->tree(tab)->add(tab * 10 + 30, CVyString(L"Test"), pageId);
    return static_cast<VyOptionsTestPage*>(dialog->tree(tab)->getWidgetItem(pageId));
  }
  std::vector<VyOptionsTestPage*> made;
};
