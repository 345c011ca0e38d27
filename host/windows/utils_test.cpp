/*
 * Checks the UTF-16 conversion and the argument splitting with fixed cases and with seeded random
 * input. For random text the expected value comes from referenceUtf8, an encoder that does not use
 * the Windows conversion. For argument lists, quoteArguments writes a command line,
 * fakeCommandLine supplies it through the system table, and CollectArguments has to return the
 * original list. The seed appears in the trace of a failure, so the failing input can be generated
 * again.
 */
#include "host/windows/utils.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host/windows/host_calls_testing.h"
#include "host/windows/project_description.h"

namespace utils_test {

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
  // Longer than the 32767 units that are converted, so the result must be cut there and not
  // rejected.
  std::wstring longText(40000, L'x');
  EXPECT_EQ(Utf16ToUtf8(longText.c_str()), std::string(32767, 'x'));
}

// Global because the system table takes a plain function pointer. It does not own the text: the
// string it points to must live until CollectArguments returns.
const wchar_t* commandLine = L"";
LPWSTR WINAPI fakeCommandLine() { return const_cast<LPWSTR>(commandLine); }

TEST(CollectArguments, SkipsTheProgramAndKeepsEveryPosition) {
  ScopedHostCalls restore;
  systemCalls().getCommandLine = fakeCommandLine;
  // The bad argument stands between two good ones, so dropping it would move "last" and fail the
  // comparison.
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

// ---- Seeded random properties ---------------------------------------------------------------

// Random UTF-16 text: ASCII (quotes, backslashes and blanks included), other BMP characters,
// surrogate pairs and, when allowed, lone surrogates.
std::wstring randomUtf16(std::mt19937& random, size_t maxUnits, bool loneSurrogates) {
  // No branch below adds a zero unit, which would end the text early when it is passed as a C
  // string. A surrogate pair adds two units at once, so the result can be one unit longer than the
  // drawn length.
  std::wstring out;
  const size_t length = std::uniform_int_distribution<size_t>(0, maxUnits)(random);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  while (out.size() < length) {
    switch (pick(0, loneSurrogates ? 5 : 4)) {
      case 0: out += L" \t\"\\ab"[pick(0, 5)]; break;
      case 1: out += wchar_t(pick(0x21, 0x7E)); break;
      case 2: out += wchar_t(pick(0x80, 0xD7FF)); break;
      case 3: out += wchar_t(pick(0xE000, 0xFFFF)); break;
      case 4: {
        // U+1F4F1, for example, leaves 0xF4F1; its upper bits give 0xD83D and its low ten bits
        // 0xDCF1.
        const char32_t c = char32_t(pick(0x10000, 0x10FFFF)) - 0x10000;
        out += wchar_t(0xD800 + (c >> 10));
        out += wchar_t(0xDC00 + (c & 0x3FF));
        break;
      }
      // Two of these in a row may happen to form a valid pair; referenceUtf8 then joins them just
      // as a correct conversion does.
      default: out += wchar_t(pick(0xD800, 0xDFFF)); break;
    }
  }
  return out;
}

// What a correct conversion gives: the UTF-8 of the code points, or nothing for a lone surrogate.
std::optional<std::string> referenceUtf8(const std::wstring& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = char32_t(text[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // The increment consumes the low half too, so the loop does not meet it again as a lone
      // surrogate.
      c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      return std::nullopt;
    }
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      // U+00E4, for example, gives 0xC0 | 3 = 0xC3 and 0x80 | 0x24 = 0xA4.
      out += char(0xC0 | (c >> 6)), out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12)), out += char(0x80 | ((c >> 6) & 0x3F)), out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18)), out += char(0x80 | ((c >> 12) & 0x3F)), out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

TEST(Utf16ToUtf8, RandomTextConvertsAsTheReferenceDoes) {
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    std::mt19937 random(seed);
    // Every third seed may contain lone surrogates; the text of the others is valid and has to
    // convert in full.
    const std::wstring text = randomUtf16(random, 40, seed % 3 == 0);
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(Utf16ToUtf8(text.c_str()), referenceUtf8(text).value_or(""));
  }
}

// The command line a program that starts another writes for these arguments, quoted by the
// rules CommandLineToArgvW reads: backslashes are literal unless they precede a quote.
std::wstring quoteArguments(const std::vector<std::wstring>& arguments) {
  std::wstring line = L"app.exe";
  for (const std::wstring& a : arguments) {
    line += L' ';
    // Only a non-empty argument without blanks or quotes can stand bare, and its backslashes are
    // then literal. An empty one needs the quotes, or it would vanish from the line.
    if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos) {
      line += a;
      continue;
    }
    line += L'"';
    size_t backslashes = 0;
    for (wchar_t c : a) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      // Before a quote, each backslash is doubled and one more escapes the quote itself, so one
      // backslash and a quote become three backslashes and a quote. Before any other character the
      // backslashes are written unchanged.
      line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
      backslashes = 0;
      line += c;
    }
    // Backslashes at the end stand before the closing quote, so they are doubled; otherwise the
    // last one would escape that quote and the argument would run on into the next.
    line.append(2 * backslashes, L'\\');
    line += L'"';
  }
  return line;
}

TEST(CollectArguments, RandomArgumentListsComeBackInOrder) {
  ScopedHostCalls restore;
  systemCalls().getCommandLine = fakeCommandLine;
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    std::mt19937 random(seed);
    std::vector<std::wstring> arguments(std::uniform_int_distribution<size_t>(0, 8)(random));
    std::vector<std::string> expected;
    for (std::wstring& a : arguments) {
      // At least a blank separates two arguments in the line, so a high surrogate ending one
      // cannot pair with a low one starting the next, and each can be converted on its own for the
      // expected list.
      a = randomUtf16(random, 12, seed % 4 == 0);
      expected.push_back(referenceUtf8(a).value_or(""));
    }
    const std::wstring line = quoteArguments(arguments);
    commandLine = line.c_str();
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(CollectArguments(), expected);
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

}  // namespace utils_test
