#include "output/cairo_library.h"

#include <dlfcn.h>

namespace {

CairoLibrary load() {
    CairoLibrary lib;
    void* cairo = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
    void* fontconfig = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!cairo || !fontconfig) return CairoLibrary{};
    bool all = true;
#define ORRERIUM_LOAD(name)                                                           \
    lib.name = reinterpret_cast<decltype(&::name)>(dlsym(LIBRARY, #name));           \
    all = all && lib.name;
#define LIBRARY cairo
    ORRERIUM_CAIRO_FUNCTIONS(ORRERIUM_LOAD)
#undef LIBRARY
#define LIBRARY fontconfig
    ORRERIUM_FONTCONFIG_FUNCTIONS(ORRERIUM_LOAD)
#undef LIBRARY
#undef ORRERIUM_LOAD
    return all ? lib : CairoLibrary{};
}

}  // namespace

// fontconfig keeps its configuration and Cairo its font caches for the life
// of the program, and the libraries are never unloaded: the leak checker of
// the sanitizer builds is told so, quietly.  Unused in other builds.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libcairo.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
// Cairo hands memory from thread to thread through pools of its own that
// it guards with atomic operations; the libraries are not built for the
// thread checker, which sees neither those operations nor cairo's locks,
// so what the libraries themselves copy is not checked (each thread draws
// through its own surfaces and contexts; the fonts cairo locks itself).
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcairo.so.2\ncalled_from_lib:libpixman-1.so.0\ncalled_from_lib:libfreetype.so.6\n";
}

const CairoLibrary* cairo_library() {
    // Loaded once; the libraries stay for the life of the program.
    static const CairoLibrary lib = load();
    return lib.cairo_create ? &lib : nullptr;
}
