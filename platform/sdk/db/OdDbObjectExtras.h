#pragma once
#include "OdDbObjectId.h"
#include "OdResBuf.h"

#include <utility>
#include <vector>

// What few objects carry, kept apart so that a plain entity pays one pointer for it.
struct OdDbObjectExtras
{
  std::vector<OdDbObjectId> reactors;
  OdDbObjectId extensionDictionary;
  // XData chains by application, each starting with its 1001 item.
  std::vector<std::pair<OdString, OdResBufPtr>> xdata;

  bool empty() const { return reactors.empty() && extensionDictionary.isNull() && xdata.empty(); }
  std::unique_ptr<OdDbObjectExtras> copy() const
  {
    auto c = std::make_unique<OdDbObjectExtras>();
    c->reactors = reactors;
    c->extensionDictionary = extensionDictionary;
    for (const auto& x : xdata)
      c->xdata.emplace_back(x.first, x.second ? x.second->copyChain() : OdResBufPtr());
    return c;
  }
};
