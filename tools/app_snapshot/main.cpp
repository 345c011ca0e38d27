// app_snapshot: a bundle's program drawn in memory and settled, as a PNG (see app_snapshot.h).
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/app_snapshot/app_snapshot.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return ve::tools::runAppSnapshot(arguments, std::cout, std::cerr);
}
