// Mesa's EGL and its llvmpipe driver keep allocations for the life of the process; they are not
// ours to free, so the leak checker of the sanitizer build is told to skip them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\n"
         "leak:libGLX_mesa\n"
         "leak:swrast_dri\n"
         "leak:libgallium\n"
         "leak:libLLVM\n";
}

// Those libraries are built without frame pointers: only the slow unwinder sees far enough up
// their stacks for the suppressions above to match.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
