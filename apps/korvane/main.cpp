// The game's desktop entry point.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: korvane [--help]\n");
      return 0;
    }
  }
  std::printf("korvane: the desktop front end is not built yet; try korvane-cli --help\n");
  return 0;
}
