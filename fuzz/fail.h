#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// A target's check did not hold: says which, and ends the input as a crash, which libFuzzer keeps.
[[noreturn]] inline void fail(const char *target, const char *what)
{
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}

} // namespace fuzz
