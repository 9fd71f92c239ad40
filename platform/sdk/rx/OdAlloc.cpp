/*
 * Wraps malloc, realloc and free so that failure raises std::bad_alloc and a size of zero still
 * asks for one byte.
 */
#include "OdAlloc.h"
#include <cstdlib>
#include <new>

void* odrxAlloc(std::size_t size)
{
  void* p = std::malloc(size ? size : 1);
  if (!p)
    throw std::bad_alloc();
  return p;
}

void* odrxRealloc(void* p, std::size_t newSize)
{
  void* q = std::realloc(p, newSize ? newSize : 1);
  if (!q)
    throw std::bad_alloc();
  return q;
}

void odrxFree(void* p)
{
  std::free(p);
}
