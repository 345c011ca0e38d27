#pragma once
// What the program shows until its component tree does: the app's title in the colour scheme's
// onSurface on its light surface, where the top bar's title will be.
#include <optional>

#include "engine/embedding/view_content.h"
#include "engine/text/paragraph.h"

namespace vorna_app {

inline constexpr ve::Color kSurface{0xFFFBF8FF};
inline constexpr ve::Color kOnSurface{0xFF1B1B21};
inline constexpr char kAppTitle[] = "Vorna Suite Remote Control";

class FirstFrame final : public ve::ViewContent {
 public:
  FirstFrame();
  void setMetrics(const ve::ViewMetrics& metrics) override;
  void handlePointer(const ve::PointerEvent&) override {}
  void handleKey(const ve::KeyEvent&) override {}
  // Paints only after the metrics changed; otherwise reports that nothing changed.
  bool paint(ve::PixelBuffer& target, ve::Rect* dirty) override;

  // Where the title sits, in logical pixels (for tests that look for it).
  ve::Rect titleBounds() const;

 private:
  ve::ViewMetrics metrics_;
  ve::Paragraph title_;
  bool needsPaint_ = true;
};

}  // namespace vorna_app
