/*
 * Checks the encoding of method calls and results from both sides: encoded values must decode to
 * equal ones, and malformed bytes must give nullopt instead of a partial value or an exception.
 * The bad input is partly a real encoding cut short or extended, partly written by hand.
 */
#include "vorna_engine/method_codec.h"

#include <gtest/gtest.h>

namespace ve {
namespace method_codec_test {

using Bytes = std::vector<uint8_t>;

TEST(MethodCodec, RoundTripsCallsAndResults) {
  // The string with a nul is built with its length, 3 + 1 + 6 = 10, since a plain literal would
  // stop at the nul.
  const MethodCall calls[] = {
      {"launch", {"https://example.org/a?b=c"}},
      {"noArguments", {}},
      {"", {"", "two", std::string("nul\0inside", 10)}},
  };
  for (const MethodCall& c : calls) EXPECT_EQ(decodeMethodCall(encodeMethodCall(c)), c);

  const MethodResult results[] = {
      MethodResult::ok(), MethodResult::ok("value"), MethodResult::ok(""),
      MethodResult::error("invalid-url", "not an absolute URL"),
  };
  for (const MethodResult& r : results) EXPECT_EQ(decodeMethodResult(encodeMethodResult(r)), r);
}

TEST(MethodCodec, RejectsMalformedInputWithoutReadingPastIt) {
  Bytes call = encodeMethodCall({"m", {"arg"}});
  Bytes truncated(call.begin(), call.end() - 1);
  Bytes trailing = call;
  trailing.push_back(0);
  // The length claims 0xffffffff bytes and one follows; a check adding it to an offset in 32 bits
  // would wrap around.
  Bytes hugeLength = {0xff, 0xff, 0xff, 0xff, 'm'};
  Bytes hugeCount = {1, 0, 0, 0, 'm', 0xff, 0xff, 0xff, 0x7f};
  for (const Bytes& b : {Bytes{}, truncated, trailing, hugeLength, hugeCount}) {
    EXPECT_EQ(decodeMethodCall(b), std::nullopt);
  }
  // A null pointer must be refused even though the size says there are 12 bytes to read.
  EXPECT_EQ(decodeMethodCall(nullptr, 12), std::nullopt);

  Bytes ok = encodeMethodResult(MethodResult::ok("v"));
  for (const Bytes& b : {Bytes{}, Bytes{2}, Bytes{0, 2}, Bytes(ok.begin(), ok.end() - 1), Bytes{1, 1, 0, 0, 0}}) {
    EXPECT_EQ(decodeMethodResult(b), std::nullopt);
  }
}

}  // namespace method_codec_test
}  // namespace ve
