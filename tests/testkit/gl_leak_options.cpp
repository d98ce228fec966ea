// LeakSanitizer, when the tests are built with it. The system GL driver (Mesa) keeps
// allocations it never frees; they are suppressed by the driver's module names and by
// nothing else, so every other leak still fails this binary. The driver would unload at
// teardown and leave its frames as "<unknown module>", where no name matches, so its
// libraries are pinned (RTLD_NODELETE) before SDL opens them.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:kms_swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n";
}

namespace {

const bool kDriverPinned = [] {
    for (const char* lib :
         {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);  // absent on other machines: nothing to pin
    return true;
}();

}  // namespace
