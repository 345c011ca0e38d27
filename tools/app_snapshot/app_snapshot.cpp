/*
 * Parsed arguments become a SnapshotRequest, the request becomes a pixel buffer, and the buffer
 * becomes a PNG; runAppSnapshot calls these steps in that order and stops at the first failure.
 * Parsing and rendering share one error string, which it prints. Rendering hands a fake-clock
 * engine and an in-memory view to a controller, then steps the event loop by hand. Input is played
 * when the program has settled, and settling is awaited again after each step, so a click never
 * lands in the middle of an animation.
 */
#include "tools/app_snapshot/app_snapshot.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <memory>
#include <ostream>

#include "engine/embedding/engine.h"
#include "engine/embedding/headless_view.h"
#include "engine/embedding/view_controller.h"
#include "engine/graphics/png.h"
#include "engine/runtime/clock.h"

namespace ve::tools {
namespace {

constexpr int kMaxSide = 16384;
constexpr auto kFrameInterval = std::chrono::milliseconds(16);
// Quiet this long with no frame counts as settled; the theme's blend alone takes 200 ms.
constexpr auto kQuietTime = std::chrono::seconds(1);
// A program still drawing after this long animates for ever (a spinner): no picture to compare.
constexpr auto kGiveUpAfter = std::chrono::seconds(60);

// Succeeds when the number takes up the whole text: from_chars skips no leading space and stops at
// the first character it can't use, so "3 " and an empty text both fail. After a failure *value
// may still have changed, as "12a" stores 12 before the end check rejects it. For a double, "nan"
// and "inf" parse, so callers test for finite values themselves.
template <typename T>
bool parseNumber(std::string_view text, T* value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *value);
  return ec == std::errc() && ptr == end;
}

// Splits at the first 'x', so "3x4x5" leaves "4x5" for the height and fails. "0x4" is width 0 and
// height 4, not a hex number, and fails the lower bound. The outputs may be written even when this
// returns false.
bool parseSize(std::string_view text, int* width, int* height) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) && *width >= 1 &&
         *height >= 1 && *width <= kMaxSide && *height <= kMaxSide;
}

bool parsePoint(std::string_view text, Offset* at) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  double x = 0, y = 0;
  if (!parseNumber(text.substr(0, comma), &x) || !parseNumber(text.substr(comma + 1), &y)) return false;
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  *at = {x, y};
  return true;
}

std::optional<LogicalKey> keyNamed(std::string_view name) {
  if (name == "escape") return LogicalKey::escape;
  if (name == "tab") return LogicalKey::tab;
  if (name == "enter") return LogicalKey::enter;
  return std::nullopt;
}

// One event object is changed and sent again for each phase. The mouse hovers at the point before
// it presses, and the buttons are cleared before the release is sent. No event takes the pointer
// away afterwards, so hover effects at that point can be part of the picture.
void play(HeadlessView& view, const SnapshotInput& input) {
  if (input.kind == SnapshotInput::Kind::key) {
    KeyEvent key;
    key.key = input.key;
    key.phase = KeyPhase::down;
    view.dispatchKey(key);
    key.phase = KeyPhase::up;
    view.dispatchKey(key);
    return;
  }
  PointerEvent e;
  e.kind = PointerDeviceKind::mouse;
  e.position = input.at;
  e.phase = PointerPhase::hover;
  view.dispatchPointer(e);
  e.phase = PointerPhase::down;
  e.buttons = primaryButton;
  view.dispatchPointer(e);
  e.phase = PointerPhase::up;
  e.buttons = 0;
  view.dispatchPointer(e);
}

// Goes through u8string because a path built from plain char is read in the platform's narrow
// encoding, which on Windows need not be UTF-8. utf8Of is the way back for messages and the PNG
// writer.
std::filesystem::path pathOf(std::string_view utf8) { return std::u8string(utf8.begin(), utf8.end()); }

std::string utf8Of(const std::filesystem::path& path) {
  const std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

}  // namespace

std::optional<SnapshotRequest> parseSnapshotArguments(const std::vector<std::string_view>& arguments,
                                                      std::string* error) {
  SnapshotRequest request;
  bool sized = false;
  // Returns nullopt itself, so a caller can store the reason and leave the parser in a single
  // return statement.
  auto fail = [error](std::string message) {
    *error = std::move(message);
    return std::nullopt;
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view name = arguments[i];
    // Every option takes a value, so a lone last word gets this message even when its name is
    // unknown. The value isn't checked for dashes: in "--out --size 3x4" the file is "--size", and
    // "3x4" is then the name with no value.
    if (i + 1 >= arguments.size()) return fail("missing value after " + std::string(name));
    const std::string_view value = arguments[++i];
    if (name == "--bundle") {
      request.bundle = pathOf(value);
    } else if (name == "--program") {
      request.program = pathOf(value);
    } else if (name == "--out") {
      request.out = pathOf(value);
    } else if (name == "--size") {
      if (!parseSize(value, &request.width, &request.height))
        return fail("size '" + std::string(value) + "' is not WIDTHxHEIGHT with sides from 1 to 16384");
      sized = true;
    } else if (name == "--ratio") {
      // The finite test is needed beside the range: both comparisons are false for nan, which
      // would otherwise pass.
      if (!parseNumber(value, &request.devicePixelRatio) || !std::isfinite(request.devicePixelRatio) ||
          request.devicePixelRatio < 0.25 || request.devicePixelRatio > 8)
        return fail("ratio '" + std::string(value) + "' is not a number from 0.25 to 8");
    } else if (name == "--click") {
      SnapshotInput input;
      if (!parsePoint(value, &input.at)) return fail("click '" + std::string(value) + "' is not X,Y");
      // Clicks and keys share one list, which keeps their order on the command line; a repeated
      // single-value option such as --ratio just overwrites the earlier one.
      request.inputs.push_back(input);
    } else if (name == "--key") {
      const std::optional<LogicalKey> key = keyNamed(value);
      if (!key) return fail("key '" + std::string(value) + "' is not escape, tab or enter");
      request.inputs.push_back({SnapshotInput::Kind::key, Offset{}, *key});
    } else if (name == "--brightness") {
      if (value == "light") {
        request.brightness = Brightness::light;
      } else if (value == "dark") {
        request.brightness = Brightness::dark;
      } else {
        return fail("brightness '" + std::string(value) + "' is neither light nor dark");
      }
    } else {
      return fail("unknown option " + std::string(name));
    }
  }
  if (request.bundle.empty()) return fail("--bundle is missing");
  if (!sized) return fail("--size is missing");
  if (request.out.empty()) return fail("--out is missing");
  return request;
}

std::optional<PixelBuffer> renderSettledFrame(const SnapshotRequest& request, std::string* error) {
  // The same files the hosts name, resolved against the bundle instead of the executable.
  EngineProperties properties;
  properties.assetsPath = "data/engine_assets";
  properties.icuDataPath = "data/icudtl.dat";
  // A given program path is relative to the working directory, so it is made absolute before
  // baseFolder can apply to it.
  properties.aotLibraryPath = request.program.empty() ? "data/app.so" : std::filesystem::absolute(request.program);
  properties.baseFolder = std::filesystem::absolute(request.bundle);
  properties.clock = std::make_unique<FakeClock>();
  std::unique_ptr<Engine> engine = Engine::create(std::move(properties), error);
  if (!engine) return std::nullopt;

  ViewMetrics metrics;
  metrics.physicalSize = Size(request.width, request.height);
  metrics.devicePixelRatio = request.devicePixelRatio;
  metrics.platformBrightness = request.brightness;
  auto headless = std::make_unique<HeadlessView>(metrics);
  // The controller takes ownership of the view below, so this plain pointer is kept for
  // dispatching input and counting presents. It must not be used after the controller is gone.
  HeadlessView* view = headless.get();
  std::unique_ptr<ViewController> controller = ViewController::create(std::move(engine), std::move(headless));
  if (!controller) {
    *error = "the view could not be created";
    return std::nullopt;
  }
  EventLoop& loop = controller->engine().loop();
  loop.runTurn();
  // Draws frames until a whole quiet second passes; false when it never does.
  auto settle = [&] {
    // Quiet time starts from zero on each call and again after each step that presents or still
    // has a frame requested. At 16 ms a step, a full second takes 63 quiet steps (1008 ms), and
    // the loop gives up after 3750 steps.
    auto quiet = std::chrono::nanoseconds::zero();
    size_t presents = view->presents().size();
    for (auto elapsed = std::chrono::nanoseconds::zero(); elapsed < kGiveUpAfter; elapsed += kFrameInterval) {
      loop.advance(kFrameInterval);
      const bool drew = view->presents().size() != presents || loop.frameRequested();
      presents = view->presents().size();
      quiet = drew ? std::chrono::nanoseconds::zero() : quiet + kFrameInterval;
      if (quiet >= kQuietTime) return true;
    }
    return false;
  };
  bool settled = settle();
  for (const SnapshotInput& input : request.inputs) {
    if (!settled) break;
    play(*view, input);
    loop.runTurn();
    settled = settle();
  }
  if (!settled) {
    *error = "the program still draws new frames after a minute of its time";
    return std::nullopt;
  }
  // A program that never draws is quiet too and so counts as settled; this check tells it apart
  // from one with a picture.
  if (view->presents().empty()) {
    *error = "the program drew no frame";
    return std::nullopt;
  }
  return view->buffer();
}

int runAppSnapshot(const std::vector<std::string_view>& arguments, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<SnapshotRequest> request = parseSnapshotArguments(arguments, &error);
  if (!request) {
    err << "app_snapshot: " << error
        << "\nusage: app_snapshot --bundle DIR --size WIDTHxHEIGHT [--ratio R] [--brightness light|dark] "
           "[--program FILE] [--click X,Y | --key escape|tab|enter]... --out FILE.png\n";
    return 2;
  }
  const std::optional<PixelBuffer> frame = renderSettledFrame(*request, &error);
  if (!frame) {
    err << "app_snapshot: " << error << "\n";
    return 1;
  }
  if (!writePng(*frame, utf8Of(request->out))) {
    err << "app_snapshot: cannot write " << utf8Of(request->out) << "\n";
    return 1;
  }
  // The output stream gets this one line after a successful write; every failure goes to the error
  // stream instead.
  out << utf8Of(request->out) << " " << frame->width() << "x" << frame->height() << "\n";
  return 0;
}

}  // namespace ve::tools
