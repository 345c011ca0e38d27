#include "engine/material/dynamic_color/hct_solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/material/dynamic_color/color_space.h"
#include "engine/material/dynamic_color/viewing_conditions.h"
#include "engine/material/dynamic_color/color_math.h"

namespace ve::dynamic_color {
namespace {

// Linear RGB straight to the CAT16 cone responses, already discounted by the degree of
// adaptation and scaled by FL / 100 under the standard viewing conditions, and its inverse.
// Folding the three steps into one matrix keeps the solver's inner loop short.
constexpr double kScaledDiscountFromLinearRgb[3][3] = {
    {0.001200833568784504, 0.002389694492170889, 0.0002795742885861124},
    {0.0005891086651375999, 0.0029785502573438758, 0.0003270666104008398},
    {0.00010146692491640572, 0.0005364214359186694, 0.0032979401770712076},
};
constexpr double kLinearRgbFromScaledDiscount[3][3] = {
    {1373.2198709594231, -1100.4251190754821, -7.278681089101213},
    {-271.815969077903, 559.6580465940733, -32.46047482791194},
    {1.9622899599665666, -57.173814538844006, 308.7233197812385},
};

// The linear values (0-100) at which an 8-bit sRGB channel steps from i to i + 1: the planes
// across which the rounded colour changes, so bisecting between them finds the last
// representable colour.
const std::array<double, 255>& criticalPlanes() {
  static const std::array<double, 255> planes = [] {
    std::array<double, 255> p{};
    for (int i = 0; i < 255; ++i) {
      const double normalized = (i + 0.5) / 255.0;
      p[size_t(i)] = normalized <= 0.040449936 ? normalized / 12.92 * 100.0
                                               : std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
    }
    return p;
  }();
  return planes;
}

double chromaticAdaptation(double component) {
  const double af = std::pow(std::abs(component), 0.42);
  return signum(component) * 400.0 * af / (af + 27.13);
}

double inverseChromaticAdaptation(double adapted) {
  const double adaptedAbs = std::abs(adapted);
  const double base = std::max(0.0, 27.13 * adaptedAbs / (400.0 - adaptedAbs));
  return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// CAM16 hue, in radians (-pi, pi], of a linear RGB colour.
double hueOf(const Vec3& linear) {
  const Vec3 scaled = times(kScaledDiscountFromLinearRgb, linear);
  const double rA = chromaticAdaptation(scaled[0]);
  const double gA = chromaticAdaptation(scaled[1]);
  const double bA = chromaticAdaptation(scaled[2]);
  const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
  const double b = (rA + gA - 2.0 * bA) / 9.0;
  return std::atan2(b, a);
}

double sanitizeRadians(double angle) { return std::fmod(angle + std::numbers::pi * 8, std::numbers::pi * 2); }

// True when, going round the circle from a, b comes before c.
bool inCyclicOrder(double a, double b, double c) { return sanitizeRadians(b - a) < sanitizeRadians(c - a); }

bool inUnitRange(double x) { return 0.0 <= x && x <= 100.0; }

constexpr Vec3 kNoVertex = {-1.0, -1.0, -1.0};

// The n-th (0-11) intersection of the plane of constant Y with an edge of the RGB cube, or
// kNoVertex when that edge does not reach the plane. Edges are taken by which channel varies
// (red for 0-3, green for 4-7, blue for 8-11) and which corners the other two sit at.
Vec3 nthVertex(double y, int n) {
  const double kR = kLuminanceFromLinearRgb[0], kG = kLuminanceFromLinearRgb[1], kB = kLuminanceFromLinearRgb[2];
  const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
  const double coordB = n % 2 == 0 ? 0.0 : 100.0;
  if (n < 4) {
    const double g = coordA, b = coordB;
    const double r = (y - g * kG - b * kB) / kR;
    return inUnitRange(r) ? Vec3{r, g, b} : kNoVertex;
  }
  if (n < 8) {
    const double b = coordA, r = coordB;
    const double g = (y - r * kR - b * kB) / kG;
    return inUnitRange(g) ? Vec3{r, g, b} : kNoVertex;
  }
  const double r = coordA, g = coordB;
  const double b = (y - r * kR - g * kG) / kB;
  return inUnitRange(b) ? Vec3{r, g, b} : kNoVertex;
}

// The two vertices of the constant-Y polygon whose hues bracket the target hue.
std::array<Vec3, 2> bisectToSegment(double y, double targetHue) {
  Vec3 left = kNoVertex, right = kNoVertex;
  double leftHue = 0.0, rightHue = 0.0;
  bool initialized = false;
  bool uncut = true;
  for (int n = 0; n < 12; ++n) {
    const Vec3 mid = nthVertex(y, n);
    if (mid[0] < 0) continue;
    const double midHue = hueOf(mid);
    if (!initialized) {
      left = right = mid;
      leftHue = rightHue = midHue;
      initialized = true;
      continue;
    }
    if (uncut || inCyclicOrder(leftHue, midHue, rightHue)) {
      uncut = false;
      if (inCyclicOrder(leftHue, targetHue, midHue)) {
        right = mid;
        rightHue = midHue;
      } else {
        left = mid;
        leftHue = midHue;
      }
    }
  }
  return {left, right};
}

Vec3 pointAlong(const Vec3& source, double t, const Vec3& target) {
  return {source[0] + (target[0] - source[0]) * t, source[1] + (target[1] - source[1]) * t,
          source[2] + (target[2] - source[2]) * t};
}

// The point of segment source-target whose coordinate on `axis` is `coordinate`.
Vec3 atCoordinate(const Vec3& source, double coordinate, const Vec3& target, int axis) {
  const double t = (coordinate - source[size_t(axis)]) / (target[size_t(axis)] - source[size_t(axis)]);
  return pointAlong(source, t, target);
}

double planeBelow(double x) { return std::floor(x - 0.5); }
double planeAbove(double x) { return std::ceil(x - 0.5); }

// On the gamut's surface at luminance y, the colour of the target hue: narrows the bracketing
// segment plane by plane along each axis until the rounding can no longer change.
Vec3 bisectToLimit(double y, double targetHue) {
  const auto segment = bisectToSegment(y, targetHue);
  Vec3 left = segment[0];
  double leftHue = hueOf(left);
  Vec3 right = segment[1];
  for (int axis = 0; axis < 3; ++axis) {
    const size_t ax = size_t(axis);
    if (left[ax] == right[ax]) continue;
    double lPlane, rPlane;
    if (left[ax] < right[ax]) {
      lPlane = planeBelow(delinearizedExact(left[ax]));
      rPlane = planeAbove(delinearizedExact(right[ax]));
    } else {
      lPlane = planeAbove(delinearizedExact(left[ax]));
      rPlane = planeBelow(delinearizedExact(right[ax]));
    }
    for (int i = 0; i < 8; ++i) {
      if (std::abs(rPlane - lPlane) <= 1) break;
      const double mPlane = std::floor((lPlane + rPlane) / 2.0);
      const Vec3 mid = atCoordinate(left, criticalPlanes()[size_t(std::clamp(mPlane, 0.0, 254.0))], right, axis);
      const double midHue = hueOf(mid);
      if (inCyclicOrder(leftHue, targetHue, midHue)) {
        right = mid;
        rPlane = mPlane;
      } else {
        left = mid;
        leftHue = midHue;
        lPlane = mPlane;
      }
    }
  }
  return {(left[0] + right[0]) / 2, (left[1] + right[1]) / 2, (left[2] + right[2]) / 2};
}

// Newton's method on J for the colour of this hue and chroma whose luminance is y. Returns
// nothing when the colour falls outside sRGB, where only the surface search can answer.
std::optional<Color> findByJ(double hueRadians, double chroma, double y) {
  const ViewingConditions& vc = ViewingConditions::standard();
  double j = std::sqrt(y) * 11.0;  // a close first guess
  const double tInnerCoeff = 1 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
  const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
  const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
  const double hSin = std::sin(hueRadians);
  const double hCos = std::cos(hueRadians);
  for (int round = 0; round < 5; ++round) {
    const double jNormalized = j / 100.0;
    const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
    const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
    const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
    const double p2 = ac / vc.nbb;
    const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11 * t * hCos + 108.0 * t * hSin);
    const double a = gamma * hCos;
    const double b = gamma * hSin;
    const double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
    const double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
    const double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
    const Vec3 linear = times(kLinearRgbFromScaledDiscount, {inverseChromaticAdaptation(rA),
                                                             inverseChromaticAdaptation(gA),
                                                             inverseChromaticAdaptation(bA)});
    if (linear[0] < 0 || linear[1] < 0 || linear[2] < 0) return std::nullopt;
    const double fnj = kLuminanceFromLinearRgb[0] * linear[0] + kLuminanceFromLinearRgb[1] * linear[1] +
                       kLuminanceFromLinearRgb[2] * linear[2];
    if (fnj <= 0) return std::nullopt;
    if (round == 4 || std::abs(fnj - y) < 0.002) {
      if (linear[0] > 100.01 || linear[1] > 100.01 || linear[2] > 100.01) return std::nullopt;
      return colorFromLinearRgb(linear);
    }
    // Y grows roughly with J squared, hence the factor 2 in the derivative.
    j = j - (fnj - y) * j / (2 * fnj);
  }
  return std::nullopt;
}

}  // namespace

Color solveHct(double hueDegrees, double chroma, double tone) {
  if (!std::isfinite(hueDegrees) || !std::isfinite(chroma) || !std::isfinite(tone)) return colors::black;
  if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999) return colorFromLstar(tone);
  hueDegrees = std::fmod(hueDegrees, 360.0);
  if (hueDegrees < 0) hueDegrees += 360.0;
  const double hueRadians = hueDegrees / 180 * std::numbers::pi;
  const double y = yFromLstar(tone);
  if (auto exact = findByJ(hueRadians, chroma, y)) return *exact;
  return colorFromLinearRgb(bisectToLimit(y, hueRadians));
}

}  // namespace ve::dynamic_color
