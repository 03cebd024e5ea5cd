// Memory on Windows: blocks reserved and committed by VirtualAlloc, and the C runtime's heap given back.

#include "audio/systemmemory.h"

#include <malloc.h>
#include <windows.h>

namespace systemmemory {

void *map(std::size_t bytes)
{
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void unmap(void *block, std::size_t)
{
    VirtualFree(block, 0, MEM_RELEASE);
}

void trim()
{
    _heapmin();
}

} // namespace systemmemory
