#pragma once

#include <cstddef>

// Memory from the system itself, past the allocator, whose arenas (one a thread) could keep what was freed. One
// file of the platform's defines these (systemmemory_linux.cpp).
namespace systemmemory {

// A block of this many bytes, readable and writable, mapped from the system; null when it has none to give.
void *map(std::size_t bytes);
// Gives a block from map() back to the system, whole.
void unmap(void *block, std::size_t bytes);
// Gives back to the system what the allocator holds free.
void trim();

} // namespace systemmemory
