// Mesa's GL drivers (EGL for the offscreen window, GLX under Xvfb, with llvmpipe's compiler)
// keep allocations for the life of the process, and their stacks cannot be unwound to tell them
// from ours. A test process that loaded one skips the leak check at exit; the sanitizers' other
// checks stay on, and every test without a window keeps its leak check.
#include <dlfcn.h>

#include <initializer_list>

// NOLINTNEXTLINE(bugprone-reserved-identifier): the name LeakSanitizer looks up.
extern "C" int __lsan_is_turned_off() {
  for (const char* driver : {"libEGL_mesa.so.0", "libGLX_mesa.so.0"}) {
    if (dlopen(driver, RTLD_NOW | RTLD_NOLOAD)) return 1;
  }
  return 0;
}
