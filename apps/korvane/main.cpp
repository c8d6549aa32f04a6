// The game's desktop entry point.
#include <cstdio>
#include <cstring>

#include "platform/AssetDatabase.h"

int main(int argc, char** argv) {
  if (!Ostrel::Framework::AssetDatabase::ApplyCommandLine(argc, argv)) {
    std::fprintf(stderr, "korvane: --assets needs a folder\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: korvane [--assets DIR] [--help]\n");
      return 0;
    }
  }
  std::printf("korvane: the desktop front end is not built yet; try korvane-cli --help\n");
  return 0;
}
