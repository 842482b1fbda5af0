#include <cstdio>

int main() {
  std::puts("zq-client");
  return 0;
}
