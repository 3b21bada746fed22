// Mesa's EGL and its llvmpipe driver keep allocations for the life of the process (one of them
// made inside the sanitizer runtime on the driver's behalf); they are not ours to free, so the
// leak checker of the sanitizer build is told to skip them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa\n"
         "leak:libGLX_mesa\n"
         "leak:swrast_dri\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libubsan\n";
}
