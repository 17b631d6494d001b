#include <cstdio>

int main() {
  std::printf("RadioEmulator: not available yet\n");
  return 1;
}
