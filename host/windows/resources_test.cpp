// The program's embedded resources, read back from the built executable.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vorna_version.h"

namespace resources_test {

// The executable's path as Windows sees the build machine's file system (drive Z: is "/").
std::wstring executablePath() {
  // For example, "/build/app.exe" becomes "Z:\build\app.exe". Each byte is widened to one unit, so
  // the path has to be ASCII.
  std::string unixPath = VE_HOST_EXECUTABLE;
  std::wstring path = L"Z:";
  for (char c : unixPath) path += c == '/' ? L'\\' : wchar_t(c);
  return path;
}

std::string resourceText(HMODULE module, LPCWSTR name, LPCWSTR type) {
  HRSRC found = FindResourceW(module, name, type);
  if (!found) return {};
  // The pointer leads into the loaded module, so the bytes are copied out and stay usable after
  // FreeLibrary. The length comes from SizeofResource because resource data has no terminator to
  // rely on.
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
  return bytes ? std::string(bytes, SizeofResource(module, found)) : std::string();
}

TEST(HostResources, VersionBlockNamesTheProgram) {
  const std::wstring exe = executablePath();
  DWORD ignored = 0;
  // A size of 0 means that no version information could be read, so the test stops here.
  const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // MAKELONG takes the low word first, hence minor before major: version 1.2 gives 0x00010002.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(VE_VERSION_MINOR, VE_VERSION_MAJOR));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(VE_VERSION_BUILD, VE_VERSION_PATCH));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(VE_VERSION_MINOR, VE_VERSION_MAJOR));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(VE_VERSION_BUILD, VE_VERSION_PATCH));

  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                             &length));
  // Four bytes are exactly one pair of language and code page, so there is a single translation to
  // check.
  ASSERT_EQ(length, 4u);
  EXPECT_EQ(translation[0], 0x409);
  EXPECT_EQ(translation[1], 1252);

  // The L prefix makes the joined literal wide, although the version text itself is a narrow one.
  const std::pair<const wchar_t*, const wchar_t*> strings[] = {
      {L"CompanyName", L"Vorna Suite"},
      {L"FileDescription", L"Vorna Suite Remote Control"},
      {L"FileVersion", L"" VE_VERSION_TEXT},
      {L"InternalName", L"vorna_suite_remote_control"},
      {L"OriginalFilename", L"vorna_suite_remote_control.exe"},
      {L"ProductName", L"Vorna Suite Remote Control"},
      {L"ProductVersion", L"" VE_VERSION_TEXT},
  };
  for (const auto& [name, expected] : strings) {
    wchar_t* value = nullptr;
    // The block's name is the translation pair in hexadecimal: language 0409, then 04e4, which is
    // 1252.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    ASSERT_TRUE(VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length)) << name;
    EXPECT_STREQ(value, expected);
  }
}

TEST(HostResources, ManifestAndIconGroup101) {
  // Mapped as data, the executable is not run and its imports are not loaded, yet its resources
  // can be found.
  HMODULE exe = LoadLibraryExW(executablePath().c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(exe, nullptr);

  // Type 24 is RT_MANIFEST, and 1 is the name under which Windows looks for a program's own
  // manifest.
  const std::string manifest = resourceText(exe, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  for (const char* part : {"level=\"asInvoker\"", "uiAccess=\"false\"", ">PerMonitorV2<",
                           "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
  }

  // The group: one 256 x 256 (stored as 0 x 0) 32-bit image, which is a PNG.
  const std::string group = resourceText(exe, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14));
  // A 6-byte header, whose last word is the image count, followed by one 14-byte entry.
  ASSERT_EQ(group.size(), 6u + 14u);
  EXPECT_EQ(group[4], 1) << "one image";
  EXPECT_EQ(group[6], 0);
  EXPECT_EQ(group[7], 0);
  EXPECT_EQ(group[12], 32);
  // The image's id is the entry's last word, at 6 + 12 = 18, low byte first: bytes 05 01 give 5 +
  // 256 = 261. The casts keep a byte above 0x7F from turning negative.
  const int imageId = static_cast<unsigned char>(group[18]) | static_cast<unsigned char>(group[19]) << 8;
  const std::string image = resourceText(exe, MAKEINTRESOURCEW(imageId), MAKEINTRESOURCEW(3));
  EXPECT_EQ(image.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  FreeLibrary(exe);
}

}  // namespace resources_test
