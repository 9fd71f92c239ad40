#pragma once
#include <cstddef>

// The SDK's allocator. Memory from odrxAlloc must go back through odrxFree.
void* odrxAlloc(std::size_t size);
void* odrxRealloc(void* p, std::size_t newSize);
void odrxFree(void* p);
