// Memory on Linux: anonymous mappings, and glibc's allocator trimmed.

#include "audio/systemmemory.h"

#include <malloc.h>
#include <sys/mman.h>

namespace systemmemory {

void *map(std::size_t bytes)
{
    void *memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

void unmap(void *block, std::size_t bytes)
{
    munmap(block, bytes);
}

void trim()
{
    malloc_trim(0);
}

} // namespace systemmemory
