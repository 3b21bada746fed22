// Commits the undefined behaviour named by its argument and then exits 0: only a sanitizer that
// ends the run on its finding makes the status fail, which is what the build must do.
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Opaque to the optimiser: the values come from the command line's length.
volatile float gHuge = 1e30f;
volatile int gMax = INT_MAX;
volatile int gShift = 40;

int Run(const char* kind) {
  if (std::strcmp(kind, "float-cast-overflow") == 0) return static_cast<int>(gHuge);
  if (std::strcmp(kind, "signed-overflow") == 0) return gMax + 1;
  if (std::strcmp(kind, "shift") == 0) return 1 << gShift;
  if (std::strcmp(kind, "out-of-bounds") == 0) {
    int items[4] = {1, 2, 3, 4};
    volatile int index = 4;
    return items[index];
  }
  if (std::strcmp(kind, "heap-use-after-free") == 0) {
    int* p = new int(7);
    delete p;
    return *p;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int value = Run(argc > 1 ? argv[1] : "none");
  std::printf("%d\n", value);  // the result is used, so nothing is optimised away
  return 0;
}
