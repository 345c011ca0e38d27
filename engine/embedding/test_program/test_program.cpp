// A small UI program for the engine's tests. It paints a background with a 10 x 10 box in the
// top-left corner whose colour flips on every pointer down, counts a 250 ms periodic timer,
// and answers questions about itself on message channels:
//   test/log    -> what ran, in order ("register,main")
//   test/args   -> the program's arguments joined by '|'
//   test/ticks  -> how often the periodic timer has fired
//   test/keys   -> the keys it received, by character or name
//   test/echo   -> the message itself
#include <chrono>
#include <memory>
#include <string>

#include "engine/embedding/engine.h"
#include "engine/embedding/program_entry.h"
#include "engine/runtime/weak_callback.h"

namespace {

using namespace std::chrono_literals;

constexpr ve::Color kBackground{0xFF2040A0};
constexpr ve::Color kBoxA{0xFFFF0000};
constexpr ve::Color kBoxB{0xFF00FF00};
constexpr ve::Rect kBox{0, 0, 10, 10};

std::string g_log;  // lives as long as the library is loaded

ve::Bytes bytesOf(const std::string& s) { return ve::Bytes(s.begin(), s.end()); }

class TestContent final : public ve::ViewContent {
 public:
  explicit TestContent(ve::Engine& engine) : engine_(engine) {
    ticker_ = engine.loop().startPeriodicTimer(250ms, weak_.bind([](TestContent& c) { ++c.ticks_; }));
    engine.messenger().setHandler("test/ticks", weak_.bind([](TestContent& c, const ve::Bytes&, ve::MessageReply r) {
      r.send(bytesOf(std::to_string(c.ticks_)));
    }));
    engine.messenger().setHandler("test/keys", weak_.bind([](TestContent& c, const ve::Bytes&, ve::MessageReply r) {
      r.send(bytesOf(c.keys_));
    }));
  }

  void setMetrics(const ve::ViewMetrics& m) override {
    if (m.physicalSize != size_) repaintAll_ = true;
    size_ = m.physicalSize;
  }
  void handlePointer(const ve::PointerEvent& e) override {
    if (e.phase != ve::PointerPhase::down) return;
    boxIsA_ = !boxIsA_;
    boxChanged_ = true;
    engine_.loop().requestFrame();
  }
  void handleKey(const ve::KeyEvent& e) override {
    if (e.phase != ve::KeyPhase::down) return;
    keys_ += e.key == ve::LogicalKey::escape ? "<esc>" : e.character;
  }
  bool paint(ve::PixelBuffer& target, ve::Rect* dirty) override {
    const uint32_t box = ve::premultiply(boxIsA_ ? kBoxA : kBoxB);
    if (repaintAll_) {
      target.clear(kBackground);
      fillBox(target, box);
      *dirty = ve::Rect(0, 0, target.width(), target.height());
    } else if (boxChanged_) {
      fillBox(target, box);
      *dirty = kBox;
    } else {
      return false;
    }
    repaintAll_ = boxChanged_ = false;
    return true;
  }

 private:
  static void fillBox(ve::PixelBuffer& target, uint32_t value) {
    for (int y = 0; y < std::min(10, target.height()); ++y)
      for (int x = 0; x < std::min(10, target.width()); ++x) target.row(y)[x] = value;
  }

  ve::Engine& engine_;
  ve::Size size_;
  bool repaintAll_ = true;
  bool boxChanged_ = false;
  bool boxIsA_ = true;
  int ticks_ = 0;
  std::string keys_;
  ve::Timer ticker_;
  ve::WeakFactory<TestContent> weak_{this};
};

}  // namespace

VE_PROGRAM_ENTRY void VeProgramRegisterPlatformServices(ve::Engine* engine) {
  g_log = "register";
  engine->messenger().setHandler("test/echo", [](const ve::Bytes& m, ve::MessageReply r) { r.send(m); });
  engine->messenger().setHandler("test/log", [](const ve::Bytes&, ve::MessageReply r) { r.send(bytesOf(g_log)); });
}

VE_PROGRAM_ENTRY void VeProgramMain(ve::Engine* engine) {
  g_log += ",main";
  engine->messenger().setHandler("test/args", [engine](const ve::Bytes&, ve::MessageReply r) {
    std::string joined;
    for (const std::string& a : engine->arguments()) joined += (joined.empty() ? "" : "|") + a;
    r.send(bytesOf(joined));
  });
  engine->setContent(std::make_unique<TestContent>(*engine));
}

// An alternative entry: no content at all.
VE_PROGRAM_ENTRY void VeTestProgramHeadlessMain(ve::Engine*) { g_log += ",headlessMain"; }
