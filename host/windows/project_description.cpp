/*
 * Joins the data folder and the fixed file names with backslashes, leaving entry point and
 * arguments empty.
 */
#include "host/windows/project_description.h"

ProjectDescription MakeProjectDescription(const std::wstring& dataFolder) {
  ProjectDescription project;
  project.assetsPath = dataFolder + L"\\" VE_ASSETS_DIR_NAME;
  project.icuDataPath = dataFolder + L"\\icudtl.dat";
  project.aotLibraryPath = dataFolder + L"\\app.so";
  return project;
}
