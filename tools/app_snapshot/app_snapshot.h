#pragma once
// app_snapshot: draws a bundle's UI program (data/app.so) in memory, as the bundle's host would
// show it in a window of the given client size, pixel ratio and system brightness, lets every
// animation finish on a fake clock and writes the last frame as a PNG. The end-to-end tests
// compare a real window's pixels with it.
//
// Usage: app_snapshot --bundle DIR --size WIDTHxHEIGHT [--ratio R] [--brightness light|dark]
//                     [--program FILE] [--click X,Y | --key escape|tab|enter]... --out FILE.png
// DIR is the bundle's folder (its data/ holds app.so, engine_assets and icudtl.dat); --program
// loads another program with the bundle's assets. Sizes are physical pixels, from 1 to 16384.
// Each --click (a mouse click at a physical point, the pointer staying there) and --key (one key
// pressed and released) is played in order once the program has settled, and the program settles
// again after each, so the picture shows what a user sees after the same input.
// Exit codes: 0 written, 1 the program could not be loaded, did not settle or the file could not
// be written, 2 a usage error (one line on the error stream, nothing written).
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/input_event.h"
#include "engine/base/view_metrics.h"
#include "engine/graphics/pixel_buffer.h"

namespace ve::tools {

// One step of input played before the picture is taken.
struct SnapshotInput {
  enum class Kind { click, key };
  Kind kind = Kind::click;
  Offset at;                         // click: physical pixels
  LogicalKey key = LogicalKey::other;  // key
};

struct SnapshotRequest {
  std::filesystem::path bundle;
  std::filesystem::path program;  // empty: the bundle's data/app.so
  int width = 0;
  int height = 0;
  double devicePixelRatio = 1.0;
  Brightness brightness = Brightness::light;
  std::vector<SnapshotInput> inputs;
  std::filesystem::path out;
};

// The request the arguments describe, or none with the reason in *error.
std::optional<SnapshotRequest> parseSnapshotArguments(const std::vector<std::string_view>& arguments,
                                                      std::string* error);

// The program's settled frame: frames are drawn on a fake clock, 16 ms apart, until a whole
// second passes with no new frame. None (reason in *error) when the program cannot be loaded
// or still draws after a minute of its time.
std::optional<PixelBuffer> renderSettledFrame(const SnapshotRequest& request, std::string* error);

// The whole tool: parses, renders, writes. Returns the exit code.
int runAppSnapshot(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err);

}  // namespace ve::tools
