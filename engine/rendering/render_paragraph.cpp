/*
 * Shapes text into a Paragraph on demand, breaks it into lines under the box's constraints and
 * paints those same lines. New text or a new style drops the shaped paragraph, and the next call
 * of shaped() builds it again. Layout, intrinsic sizes and painting share that one object, so
 * whichever measures at another width must leave it with the lines of the real layout.
 */
#include "engine/rendering/render_paragraph.h"

#include <cmath>

#include "engine/rendering/painting_context.h"
#include "engine/rendering/pipeline_owner.h"
#include "engine/text/text_resources.h"
#include "engine/text/paragraph_paint.h"

namespace ve {

RenderParagraph::RenderParagraph(std::string text, TextLayoutStyle style)
    : text_(std::move(text)), style_(std::move(style)) {}

RenderParagraph::~RenderParagraph() = default;

void RenderParagraph::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Dropped before keepsLayout(), which has to measure the new text.
  paragraph_.reset();
  if (keepsLayout()) {
    markNeedsPaint();
    markNeedsSemanticsUpdate();
    return;
  }
  markNeedsLayout();
}

bool RenderParagraph::keepsLayout() {
  // Shaping needs the owner's fonts, and there must be a valid last layout to compare with.
  if (!attached() || !hasSize() || needsLayout()) return false;
  const BoxConstraints& c = constraints();
  Paragraph& paragraph = shaped();
  // When the answer is true no layout follows, so the lines broken here are the ones that get
  // painted.
  paragraph.layout(c.maxWidth, c.minWidth);
  if (c.constrain({paragraph.boxWidth(), paragraph.height()}) != size()) return false;
  // The intrinsic heights lay the paragraph out at other widths; heightAt() puts back the
  // lines of the constraints' width.
  return readIntrinsicsStillHold();
}

void RenderParagraph::setStyle(const TextLayoutStyle& style) {
  if (style == style_) return;
  style_ = style;
  paragraph_.reset();
  markNeedsLayout();
}

void RenderParagraph::describeSemanticsConfiguration(SemanticsConfiguration& config) const {
  config.properties.label = text_;
}

Paragraph& RenderParagraph::shaped() {
  if (!paragraph_) {
    paragraph_ = std::make_unique<Paragraph>(text_, style_.style, style_.paragraph, style_.scaler,
                                             owner()->textResources().fonts);
  }
  return *paragraph_;
}

// The fonts come from the owner, so a detached box cannot shape and answers 0.
double RenderParagraph::computeMinIntrinsicWidth(double) { return attached() ? shaped().minIntrinsicWidth() : 0; }
double RenderParagraph::computeMaxIntrinsicWidth(double) { return attached() ? shaped().maxIntrinsicWidth() : 0; }

double RenderParagraph::heightAt(double width) {
  if (!attached()) return 0;
  Paragraph& p = shaped();
  p.layout(width);
  double height = p.height();
  // The same paragraph paints: put back the lines of the last layout, which a layout with
  // unchanged constraints would not redo.
  if (hasSize()) p.layout(constraints().maxWidth, constraints().minWidth);
  return height;
}

void RenderParagraph::performLayout() {
  Paragraph& paragraph = shaped();
  const BoxConstraints& c = constraints();
  paragraph.layout(c.maxWidth, c.minWidth);
  setSize(c.constrain({paragraph_->boxWidth(), paragraph_->height()}));
}

Rect RenderParagraph::paintBounds() const {
  // A font size of 14 gives 2 + ceil(3.5) = 6 on each side. Before the text is shaped the default
  // font size stands in.
  double fontSize = paragraph_ ? paragraph_->fontSize() : TextStyle::kDefaultFontSize;
  return RenderBox::paintBounds().inflate(2 + std::ceil(fontSize * 0.25));
}

void RenderParagraph::paint(PaintingContext& context, Offset offset) {
  if (paragraph_) paintParagraph(context.canvas(), *paragraph_, offset, owner()->textResources().glyphs);
}

}  // namespace ve
