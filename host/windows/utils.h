#pragma once
// Process set-up helpers of the entry point.
#include <string>
#include <vector>

// Opens a console of the process's own and points stdout and stderr at it (for a process started
// by a debugger, which has no parent console to attach to).
void OpenDebugConsole();

// The command-line arguments after the program's name, as UTF-8, in order. An argument that
// cannot be converted is an empty string in its place.
std::vector<std::string> CollectArguments();

// UTF-8 of a NUL-terminated UTF-16 string (at most 32 767 units of it); empty for null, for
// empty input and for anything that is not valid UTF-16 (an unpaired surrogate).
std::string Utf16ToUtf8(const wchar_t* text);
