// korvane-cli: the game's code without a window, for designers, testers and tests.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    std::printf("usage: korvane-cli COMMAND [OPTIONS]\n");
    return argc < 2 ? 2 : 0;
  }
  std::fprintf(stderr, "korvane-cli: unknown command '%s'\nusage: korvane-cli COMMAND [OPTIONS]\n", argv[1]);
  return 2;
}
