#pragma once
// Whether a shared library file is whole enough to hand to the system loader. The loaders map
// a library's segments (ELF) or sections (PE) straight from the file; when the file was cut
// short (an interrupted copy or update), touching a page past its end kills the process with a
// bus error inside the loader instead of failing the load. So the parts the loader maps are
// checked to lie within the file first.
//
// Only files that start like an ELF or PE image are judged; anything else is left to the
// loader, which refuses it with its own message.
#include <filesystem>
#include <optional>
#include <string>

namespace ve {

// Why the library at `file` cannot be loaded safely, or nothing when it looks whole (or is no
// image this check reads, or cannot be opened: the loader reports that itself).
std::optional<std::string> findCutShortLibrary(const std::filesystem::path& file);

}  // namespace ve
