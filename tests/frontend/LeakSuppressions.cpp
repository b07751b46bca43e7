// Sanitizer builds: SDL's session-bus library and Mesa's software driver
// keep a few blocks until the process ends. Both are pinned in memory so the
// leak checker can still name them at exit (SDL and the X connection unload
// them first), and their blocks are not reported.
#include <dlfcn.h>

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:swrast_dri.so\n"; }

#if defined(__SANITIZE_ADDRESS__)
namespace {
const bool kPinned = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NODELETE) != nullptr &&
                     dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE) != nullptr;
}
#endif
