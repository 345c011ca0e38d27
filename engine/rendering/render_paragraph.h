#pragma once
// A box showing a paragraph of text in one style. It is as wide as its widest line (within the
// constraints) and as tall as its lines. Changing the style lays it out again; the text layer
// shapes and measures it.
//
// New text that lays out to the size the old had, under the same constraints and with the same
// intrinsic sizes for a parent that read them, only repaints: nothing around it moves, so a
// ticking number in tabular figures repaints its own few pixels rather than its whole row.
#include <memory>
#include <string>

#include "engine/rendering/render_box.h"
#include "engine/rendering/semantics/semantics_configuration.h"
#include "engine/text/paragraph.h"

namespace ve {

struct TextLayoutStyle {
  TextStyle style;
  ParagraphStyle paragraph;
  TextScaler scaler;
  bool operator==(const TextLayoutStyle& o) const {
    return style == o.style && scaler == o.scaler && paragraph.maxLines == o.paragraph.maxLines &&
           paragraph.ellipsis == o.paragraph.ellipsis && paragraph.textAlign == o.paragraph.textAlign &&
           paragraph.textDirection == o.paragraph.textDirection;
  }
};

class RenderParagraph : public RenderBox {
 public:
  RenderParagraph(std::string text, TextLayoutStyle style);
  ~RenderParagraph() override;

  const std::string& text() const { return text_; }
  const TextLayoutStyle& style() const { return style_; }
  void setText(std::string text);
  void setStyle(const TextLayoutStyle& style);
  // The laid-out paragraph (after layout).
  const Paragraph& paragraph() const { return *paragraph_; }

  void paint(PaintingContext& context, Offset offset) override;
  // Says its text, as a label.
  void describeSemanticsConfiguration(SemanticsConfiguration& config) const override;
  // Glyphs may reach past the line box (accents, italics, swashes), by up to a fraction of
  // the font size.
  Rect paintBounds() const override;

 protected:
  void performLayout() override;
  bool hitTestSelf(Offset) override { return true; }
  // Widths: the widest word and the widest hard line. Heights: the lines' at that width.
  double computeMinIntrinsicWidth(double) override;
  double computeMaxIntrinsicWidth(double) override;
  double computeMinIntrinsicHeight(double width) override { return heightAt(width); }
  double computeMaxIntrinsicHeight(double width) override { return heightAt(width); }

 private:
  Paragraph& shaped();
  double heightAt(double width);
  // Whether the current text, shaped afresh, keeps the size and intrinsic sizes of the last
  // layout (which then stands, with the new lines).
  bool keepsLayout();

  std::string text_;
  TextLayoutStyle style_;
  std::unique_ptr<Paragraph> paragraph_;
};

}  // namespace ve
