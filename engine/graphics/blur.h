#pragma once
// A Gaussian blur of an 8-bit coverage image, approximated by three box blurs per axis (the
// classic choice of box sizes for a given standard deviation). Integer arithmetic only, so
// the result is the same on every platform.
#include <cstdint>
#include <vector>

namespace ve {

// The standard deviation, in logical pixels, of the blur a box shadow's blur radius asks for.
double shadowSigmaForBlurRadius(double blurRadius);

// Blurs `pixels` (width x height, rows packed) in place with standard deviation sigmaX across
// and sigmaY down. Values outside the image count as zero. A sigma under 0.5 leaves that axis.
//
// Shapes such as rounded rects have a band of identical columns (the straight part between
// the corners); passing it as [uniformColumnsBegin, uniformColumnsEnd) lets the blur compute
// one of them and copy it. Runs of identical rows are found without help. Either way the
// result is the same as without the shortcut.
void gaussianBlurA8(std::vector<uint8_t>& pixels, int width, int height, double sigmaX, double sigmaY,
                    int uniformColumnsBegin = 0, int uniformColumnsEnd = 0);

// How far (in pixels) a blur of `sigma` spreads coverage: the margin to leave around a shape.
int blurExtent(double sigma);

}  // namespace ve
