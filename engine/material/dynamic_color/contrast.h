#pragma once
// Contrast ratios between tones (the WCAG ratio of relative luminances), and the tones that
// reach a ratio against a given one. Tones are L* values, 0-100.
namespace ve::dynamic_color {

// 1 (same tone) to 21 (black on white). Tones are clamped to 0-100 first.
double contrastRatioOfTones(double a, double b);

// The tone lighter (darker) than `tone` that reaches `ratio`, or none when no tone within
// 0-100 does. The result errs 0.4 towards more contrast, to survive rounding to 8 bits.
double lighterTone(double tone, double ratio);    // -1 for none
double darkerTone(double tone, double ratio);     // -1 for none
double lighterToneOrWhite(double tone, double ratio);  // 100 for none
double darkerToneOrBlack(double tone, double ratio);   // 0 for none

}  // namespace ve::dynamic_color
