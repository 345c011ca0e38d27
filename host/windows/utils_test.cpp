#include "host/windows/utils.h"

#include <gtest/gtest.h>

#include "host/windows/host_calls_testing.h"
#include "host/windows/project_description.h"

namespace {

TEST(Utf16ToUtf8, ConvertsValidTextAndRejectsTheRest) {
  const wchar_t unpaired[] = {L'a', wchar_t(0xD800), L'b', 0};
  const wchar_t lowAlone[] = {wchar_t(0xDC00), 0};
  struct Case {
    const char* name;
    const wchar_t* text;
    std::string utf8;
  };
  const Case cases[] = {
      {"null", nullptr, ""},
      {"empty", L"", ""},
      {"ASCII", L"plain words", "plain words"},
      {"two-byte letter", L"\u00e4", "\xC3\xA4"},
      {"pair outside the BMP", L"\U0001F4F1", "\xF0\x9F\x93\xB1"},
      {"unpaired high surrogate", unpaired, ""},
      {"lone low surrogate", lowAlone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf16ToUtf8(c.text), c.utf8);
  }
}

TEST(Utf16ToUtf8, ConvertsAtMostTheLongestCommandLine) {
  std::wstring longText(40000, L'x');
  EXPECT_EQ(Utf16ToUtf8(longText.c_str()), std::string(32767, 'x'));
}

const wchar_t* commandLine = L"";
LPWSTR WINAPI fakeCommandLine() { return const_cast<LPWSTR>(commandLine); }

TEST(CollectArguments, SkipsTheProgramAndKeepsEveryPosition) {
  ScopedHostCalls restore;
  systemCalls().getCommandLine = fakeCommandLine;
  const std::wstring withSurrogate = std::wstring(L"app.exe first ") + wchar_t(0xD800) + L" last";
  struct Case {
    const char* name;
    std::wstring line;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"no arguments", L"\"C:\\Program Files\\app.exe\"", {}},
      {"word, quoted words, empty quotes", L"app.exe word \"two words\" \"\"", {"word", "two words", ""}},
      {"non-ASCII", L"app.exe \u00e4", {"\xC3\xA4"}},
      {"unconvertible argument", withSurrogate, {"first", "", "last"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    commandLine = c.line.c_str();
    EXPECT_EQ(CollectArguments(), c.arguments);
  }
}

TEST(ProjectDescription, NamesTheProgramsFilesInsideTheDataFolder) {
  ProjectDescription p = MakeProjectDescription(L"data");
  EXPECT_EQ(p.assetsPath, L"data\\engine_assets");
  EXPECT_EQ(p.icuDataPath, L"data\\icudtl.dat");
  EXPECT_EQ(p.aotLibraryPath, L"data\\app.so");
  EXPECT_TRUE(p.entryPoint.empty());
  EXPECT_TRUE(p.entryPointArguments.empty());
}

}  // namespace
