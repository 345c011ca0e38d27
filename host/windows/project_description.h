#pragma once
// What the UI engine is created from.
#include <string>
#include <vector>

struct ProjectDescription {
  std::wstring assetsPath;   // the engine's assets folder
  std::wstring icuDataPath;  // the Unicode data file
  std::wstring aotLibraryPath;  // the compiled UI program
  std::string entryPoint;  // empty: the program's default entry point
  std::vector<std::string> entryPointArguments;  // UTF-8, in command-line order
};

// The description of the program installed in `dataFolder` (relative to the executable's folder):
// its assets, "icudtl.dat" and "app.so" inside it. No arguments yet.
ProjectDescription MakeProjectDescription(const std::wstring& dataFolder);
