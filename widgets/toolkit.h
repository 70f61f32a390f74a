// Calls of the toolkit the program already runs on, found at run time, so that no toolkit
// header is needed to build. Null when the toolkit has no such call.
#pragma once
#include <dlfcn.h>

template <class F>
F ToolkitCall(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}
