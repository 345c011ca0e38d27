/*
 * Gives the process a console of its own and turns the wide command line into the UTF-8 arguments
 * that main passes to the engine. CollectArguments reads the line through the system table, splits
 * it and converts each piece with Utf16ToUtf8.
 */
#include "host/windows/utils.h"

#include <windows.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <iostream>

#include "host/windows/host_calls.h"

namespace {

// The longest string Windows keeps in a command line (and the longest we convert).
constexpr size_t kMaxUtf16Units = 32767;

}  // namespace

void OpenDebugConsole() {
  // Fails when the process already has a console; the streams then stay as they are.
  if (!AllocConsole()) return;
  FILE* unused = nullptr;
  if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0) _dup2(_fileno(stdout), 1);
  if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0) _dup2(_fileno(stdout), 2);
  std::ios::sync_with_stdio(true);
  engineCalls().resyncOutputStreams();
}

std::vector<std::string> CollectArguments() {
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(systemCalls().getCommandLine(), &count);
  if (!argv) return {};
  std::vector<std::string> arguments;
  // A failed conversion still adds an empty string, so later arguments keep their positions.
  for (int i = 1; i < count; ++i) arguments.push_back(Utf16ToUtf8(argv[i]));
  // The array and its strings are one allocation, so it is freed only after the last conversion.
  LocalFree(argv);
  return arguments;
}

std::string Utf16ToUtf8(const wchar_t* text) {
  if (!text) return {};
  const int length = int(wcsnlen(text, kMaxUtf16Units));
  // The first call only measures. The explicit length keeps the terminator out of the count, and a
  // length of 0 makes the call return 0, which ends in the empty result below.
  const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0, nullptr, nullptr);
  std::string out;
  if (bytes == 0 || size_t(bytes) > out.max_size()) return {};
  out.resize(size_t(bytes));
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, out.data(), bytes, nullptr, nullptr) == 0) {
    return {};
  }
  return out;
}
