#pragma once
#include "CVyCommand.h"
#include "CVyString.h"

#include <map>
#include <memory>

class CVyDocument;
class CVyDlgFilter;
class CVyRecordSwitchOff;
struct vyt_resbufW;

// SELECTIONFILTER: the user composes a filter in the selection filter dialog, then selects
// entities through it; they become the current selection. Each document remembers the filter
// accepted last, shown again on the next run there.
class CVyQtCommandFilter : public CVyCommand
{
public:
  CVyQtCommandFilter();
  ~CVyQtCommandFilter() override;

  OdString globalName() const override { return L"_SELECTIONFILTER"; }
  OdString localName() const override;
  int Execute(CVyCommandContext* context) override;
  int GetHelpId() const override { return 1607; }

  // The filter a document remembers: a named filter's name or "*unnamed", and the chain,
  // which the entry owns (it comes from the document's node allocator).
  struct LastFilter
  {
    CVyString name;
    vyt_resbufW* chain = nullptr;
  };
  // The entry of the document, made when missing; null for no document.
  LastFilter* lastFilter(CVyDocument* document);
  // Forgets what the document remembered (it is closing).
  void forget(CVyDocument* document);

private:
  class Reactor;
  int pickEntity(CVyCommandContext* context, CVyDlgFilter& dialog, bool& again);
  int selectThrough(CVyCommandContext* context, const vyt_resbufW* chain, bool recording,
                    CVyRecordSwitchOff& switchOff);

  // Keyed by the document's serial, so that a new document at the address of a closed one is
  // never shown the closed one's filter.
  std::map<quint64, LastFilter> lastFilters;
  std::unique_ptr<Reactor> m_reactor;
};
