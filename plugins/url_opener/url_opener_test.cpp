#include <gtest/gtest.h>

#include <vector>

#include "engine/embedding/embedder_handles.h"
#include "engine/embedding/engine.h"
#include "url_opener/url_opener_plugin.h"
#include "plugins/url_opener/program/url_opener_client.h"
#include "plugins/url_opener/url_opener_handler.h"
#include "plugins/url_opener/url_validation.h"

namespace url_opener {
namespace {

TEST(UrlValidation, OpensOnlyAbsoluteWebAndMailUrls) {
  struct Case {
    const char* url;
    bool openable;
  };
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
  };
  for (const Case& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.openable) << c.url;
  EXPECT_FALSE(isOpenableUrl("https://example.org/" + std::string(9000, 'a')));
  EXPECT_FALSE(isOpenableUrl(std::string_view("https://a.org/\0x", 16)));
}

TEST(UrlOpenerHandler, AnswersCallsAndOpensOnlyValidUrls) {
  struct Case {
    ve::MethodCall call;
    bool systemSucceeds;
    ve::MethodResult expected;
    bool expectOpened;
  };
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
    SCOPED_TRACE(c.call.method + (c.call.arguments.empty() ? "" : " " + c.call.arguments[0]));
    std::vector<std::string> opened;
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
  UrlOpenerClient client(engine->messenger());
  auto answer = [&](ve::Future<bool> f) {
    engine->loop().runTurn();
    EXPECT_TRUE(f.isComplete() && !f.hasError());
    return f.isComplete() && f.value();
  };
  EXPECT_FALSE(answer(client.canLaunch("https://example.org"))) << "no native half registered yet";

  UrlOpenerPluginRegisterWithRegistrar(VeEngineGetPluginRegistrar(ve::toHandle(engine.get()), URL_OPENER_PLUGIN_NAME));
  EXPECT_TRUE(answer(client.canLaunch("https://example.org")));
  EXPECT_FALSE(answer(client.canLaunch("javascript:alert(1)")));
  EXPECT_FALSE(answer(client.launch("not a url")));

  // Garbage instead of a method call gets an error reply, not silence.
  ve::Future<ve::Bytes> raw = engine->messenger().send(URL_OPENER_CHANNEL, {1, 2, 3});
  engine->loop().runTurn();
  ASSERT_TRUE(raw.isComplete());
  std::optional<ve::MethodResult> result = ve::decodeMethodResult(raw.value());
  ASSERT_TRUE(result);
  EXPECT_EQ(result->errorCode, "bad-message");
}

}  // namespace
}  // namespace url_opener
