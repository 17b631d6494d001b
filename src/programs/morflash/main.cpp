#include <cstdio>

int main(int argc, char** argv) {
  std::printf("Usage: Morflash [/b<n>] [/d<target>] [/c<port>] [/x] [/z] file.mot\n");
  return 1;
}
