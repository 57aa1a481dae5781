#pragma once

// What the small test hosts share: checks that print and count their
// failures (any makes the host fail) and the plug-in's entry points by name.
#include <dlfcn.h>

#include <cstdio>

namespace hostcheck {

inline int failures = 0;

inline void check(bool condition, const char* what)
{
    if (!condition) {
        std::printf("FAILED: %s\n", what);
        ++failures;
    }
}

template <class Function>
Function entryPoint(void* library, const char* name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace hostcheck
