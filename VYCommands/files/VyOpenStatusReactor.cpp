/*
 * The custom deleter removes the reactor from the editor before deleting it, so the editor keeps
 * no dangling pointer.
 */
#include "VyOpenStatusReactor.h"

std::shared_ptr<CVyOpenStatusReactor> CVyOpenStatusReactor::Create()
{
  std::shared_ptr<CVyOpenStatusReactor> reactor(new CVyOpenStatusReactor(), [](CVyOpenStatusReactor* r) {
    odedEditor()->removeReactor(r);
    delete r;
  });
  odedEditor()->addReactor(reactor.get());
  return reactor;
}
