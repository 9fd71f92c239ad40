/*
 * Keeps one list of reactors for the whole process behind static methods and passes the end of a
 * point request on to those in it.
 */
#include "CVyInputContext.h"
#include "CVyInputContextReactor.h"
#include "OdReactorList.h"

namespace
{
OdReactorList<CVyInputContextReactor>& reactors()
{
  // Built at first use, so that it exists even when a static initialiser elsewhere adds a reactor.
  static OdReactorList<CVyInputContextReactor> list;
  return list;
}
} // namespace

void CVyInputContext::addReactor(CVyInputContextReactor* reactor)
{
  reactors().add(reactor);
}

void CVyInputContext::removeReactor(CVyInputContextReactor* reactor)
{
  reactors().remove(reactor);
}

bool CVyInputContext::hasReactor(const CVyInputContextReactor* reactor)
{
  return reactors().contains(reactor);
}

void CVyInputContext::FireEndGetPoint(int result, CVyUserIO* userIO, const OdGePoint3d& point)
{
  reactors().fire([&](CVyInputContextReactor* reactor) { reactor->EndGetPoint(result, userIO, point); });
}
