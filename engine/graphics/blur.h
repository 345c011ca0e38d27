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
void gaussianBlurA8(std::vector<uint8_t>& pixels, int width, int height, double sigmaX, double sigmaY);

// How far (in pixels) a blur of `sigma` spreads coverage: the margin to leave around a shape.
int blurExtent(double sigma);

}  // namespace ve
