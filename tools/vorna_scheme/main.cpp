// vorna_scheme SEED: prints the Material 3 tonal-spot scheme of SEED as JSON (see scheme_tool.h).
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/vorna_scheme/scheme_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return ve::tools::runSchemeTool(arguments, std::cout, std::cerr);
}
