/*
 * Tests the URL opener from the inside out: first the validator on its own, then the handler with
 * a recording opener in place of the system's, and last the client and the plugin joined by a real
 * engine's messenger. The last test also checks that client, handler and validator agree on the
 * same URLs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/embedding/embedder_handles.h"
#include "engine/embedding/engine.h"
#include "url_opener/url_opener_plugin.h"
#include "plugins/url_opener/program/url_opener_client.h"
#include "plugins/url_opener/url_opener_handler.h"
#include "plugins/url_opener/validation/url_validation.h"

namespace url_opener {
namespace url_opener_test {

TEST(UrlValidation, OpensOnlyAbsoluteWebAndMailUrls) {
  struct Case {
    const char* url;
    bool openable;
  };
  // Some literals are split in two because a hex escape takes in every hex digit that follows it:
  // without the break after \xBC, the "c" of "cher" would become part of the escape.
  const Case cases[] = {
      {"https://example.org", true},
      {"HTTP://Example.org/path?q=1#top", true},
      {"https://user@example.org:8080/", true},
      {"https://[::1]/", true},
      {"mailto:someone@example.org?subject=Hi", true},
      {"", false},
      {"example.org", false},                      // relative: no scheme
      {"://example.org", false},
      {"https:example.org", false},                // no authority
      {"https://", false},                         // no host
      {"https://user@:80/", false},
      {"mailto:", false},
      {"file:///etc/passwd", false},               // other schemes are refused
      {"javascript:alert(1)", false},
      {"-e https://example.org", false},
      {"https://example.org/a b", false},          // whitespace
      {"https://example.org/\"&calc", false},      // quotes
      {"https://example.org\\..\\x", false},
      {"https://example.org/\r\nX: y", false},     // control characters
      // Outside ASCII: what shows nothing or reorders what is shown, and broken UTF-8.
      {"https://b\xC3\xBC" "cher.example/\xE6\x96\x87", true},  // letters of any script
      {"https://example.org/\xC2\x85x", false},          // C1 control (next line)
      {"https://example.org/\xC2\x9B" "31m", false},     // C1 control (CSI)
      {"https://example.org/\xE2\x80\xAE" "fdp.exe", false},  // right-to-left override
      {"https://example.org/\xE2\x81\xA6x", false},     // left-to-right isolate
      {"https://exa\xE2\x80\x8Bmple.org", false},       // zero-width space
      {"https://example.org/\xC2\xA0x", false},          // no-break space
      {"https://example.org/\xE3\x80\x80x", false},     // ideographic space
      {"https://example.org/\xE2\x80\xA8x", false},     // line separator
      {"https://example.org/\xEF\xBB\xBF", false},      // byte order mark
      {"https://example.org/\xF3\xA0\x80\x81", false},  // language tag
      {"https://example.org/\xE3\x85\xA4", false},      // Hangul filler
      {"https://example.org/\xFF", false},                // invalid UTF-8
      {"https://example.org/\xC0\xAF", false},           // overlong "/"
      {"https://example.org/\xED\xA0\x80", false},      // surrogate
      {"https://example.org/\xE2\x82", false},           // truncated sequence
      // Hosts: bracketed IPv6 literals are parsed, ports are numbers.
      {"http://[", false},
      {"http://[]/", false},
      {"http://[::1", false},
      {"http://[::1]x/", false},
      {"http://[example.org]/", false},
      {"http://[1:2:3:4:5:6:7:8]:443/", true},
      {"http://[::ffff:192.0.2.1]/", true},
      {"http://[1::2::3]/", false},
      {"http://[1:2:3:4:5:6:7:8:9]/", false},
      {"http://[12345::1]/", false},
      {"http://[::ffff:192.0.2.256]/", false},
      {"http://[fe80::1%25eth0]/", false},
      {"http://example.org:80a/", false},
      {"http://example.org:65536/", false},
      {"http://example.org:65535/", true},
      {"http://exa[mple.org/", false},
      {"http://user:pw@example.org/", true},
  };
  for (const Case& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.openable) << c.url;
  // 9020 plain characters in an otherwise good URL, so its length is the only thing left to
  // refuse.
  EXPECT_FALSE(isOpenableUrl("https://example.org/" + std::string(9000, 'a')));
  // The explicit length of 16 keeps the zero byte and the "x" after it in the view. Built from the
  // bare literal, the view would stop after 14 characters and the zero byte would go untested.
  EXPECT_FALSE(isOpenableUrl(std::string_view("https://a.org/\0x", 16)));
}

// expectOpened tells whether the opener was called, not whether it succeeded: with "open-failed"
// it was called once and returned false. "canLaunch" must not call it even for a good URL.
TEST(UrlOpenerHandler, AnswersCallsAndOpensOnlyValidUrls) {
  struct Case {
    ve::MethodCall call;
    bool systemSucceeds;
    ve::MethodResult expected;
    bool expectOpened;
  };
  // The error texts are left empty because only success, value and error code are compared. An
  // empty URL and a missing one are different cases: the first fails validation, the second the
  // argument count.
  const Case cases[] = {
      {{"launch", {"https://example.org"}}, true, ve::MethodResult::ok("true"), true},
      {{"launch", {"https://example.org"}}, false, ve::MethodResult::error("open-failed", ""), true},
      {{"launch", {"file:///etc/passwd"}}, true, ve::MethodResult::error("invalid-url", ""), false},
      {{"launch", {""}}, true, ve::MethodResult::error("invalid-url", ""), false},
      {{"launch", {}}, true, ve::MethodResult::error("bad-arguments", ""), false},
      {{"canLaunch", {"mailto:a@b.org"}}, true, ve::MethodResult::ok("true"), false},
      {{"canLaunch", {"ftp://b.org"}}, true, ve::MethodResult::ok("false"), false},
      {{"format", {"c:"}}, true, ve::MethodResult::error("unknown-method", ""), false},
  };
  for (const Case& c : cases) {
    // The argument is added to the trace only when there is one, since one case has none.
    SCOPED_TRACE(c.call.method + (c.call.arguments.empty() ? "" : " " + c.call.arguments[0]));
    std::vector<std::string> opened;
    // Stands in for the system: it records the URL and returns the outcome the case asks for, so
    // nothing is really opened.
    ve::MethodResult r = handleUrlOpenerCall(c.call, [&](const std::string& url) {
      opened.push_back(url);
      return c.systemSucceeds;
    });
    EXPECT_EQ(r.success, c.expected.success);
    EXPECT_EQ(r.value, c.expected.value);
    EXPECT_EQ(r.errorCode, c.expected.errorCode);
    EXPECT_EQ(opened.size(), c.expectOpened ? 1u : 0u);
  }
}

// Both halves through a real engine; only calls that open nothing are made.
TEST(UrlOpenerPlugin, ProgramHalfReachesTheRegisteredNativeHalf) {
  ve::EngineProperties p;
  p.aotLibraryPath = VE_TEST_PROGRAM;
  p.clock = std::make_unique<ve::FakeClock>();
  std::unique_ptr<ve::Engine> engine = ve::Engine::create(std::move(p));
  ASSERT_NE(engine, nullptr);
  // Built directly instead of through registerWith(), so the client that instance() returns for
  // the whole process stays untouched.
  UrlOpenerClient client(engine->messenger());
  // One turn of the loop has to be enough to complete the future, and without an error. The value
  // is read only from a completed future, so one that is still pending fails the expectation and
  // counts as false.
  auto answer = [&](ve::Future<bool> f) {
    engine->loop().runTurn();
    EXPECT_TRUE(f.isComplete() && !f.hasError());
    return f.isComplete() && f.value();
  };
  EXPECT_FALSE(answer(client.canLaunch("https://example.org"))) << "no native half registered yet";

  // Registered only after the first question, which shows that the existing client reaches the
  // native half as soon as there is one.
  UrlOpenerPluginRegisterWithRegistrar(VeEngineGetPluginRegistrar(ve::toHandle(engine.get()), URL_OPENER_PLUGIN_NAME));
  // Both halves answer alike, the program half without a round trip for a refused URL.
  for (const char* url : {"https://example.org", "javascript:alert(1)", "http://[", "https://a.org/\xE2\x80\xAEx",
                          "http://[::1]:8080/", "https://a.org/\xC2\x85"}) {
    SCOPED_TRACE(url);
    // Asks the handler directly for the native answer. Its opener can return anything, because
    // "canLaunch" doesn't call it.
    const bool native = handleUrlOpenerCall({"canLaunch", {url}}, [](const std::string&) { return false; }).value ==
                        "true";
    EXPECT_EQ(answer(client.canLaunch(url)), native);
    EXPECT_EQ(native, isOpenableUrl(url));
  }
  // The client refuses this text itself, so no "launch" message is sent and the system opener
  // stays out of the test.
  EXPECT_FALSE(answer(client.launch("not a url")));

  // Garbage instead of a method call gets an error reply, not silence.
  ve::Future<ve::Bytes> raw = engine->messenger().send(URL_OPENER_CHANNEL, {1, 2, 3});
  engine->loop().runTurn();
  ASSERT_TRUE(raw.isComplete());
  std::optional<ve::MethodResult> result = ve::decodeMethodResult(raw.value());
  // Stops the test if the reply doesn't decode, as the next line reads through the optional.
  ASSERT_TRUE(result);
  EXPECT_EQ(result->errorCode, "bad-message");
}

}  // namespace url_opener_test
}  // namespace url_opener
