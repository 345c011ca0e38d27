// Measuring text: one 40-character label with warm caches and with a face whose advance,
// character-map and kerning caches are empty, and the measuring the hints overlay does for one
// layout (100 badge texts at up to four sizes).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/text/font_collection.h"
#include "engine/text/paragraph.h"

namespace {

using namespace ve;

constexpr const char* kLabel = "Remote control needs the other person ok";  // 40 characters

FontCollection& bundled() {
  static FontCollection* fonts = [] {
    auto* c = new FontCollection();
    c->loadDirectory(VE_TEST_FONTS_DIR);
    return c;
  }();
  return *fonts;
}

bool fontsMissing(benchmark::State& state) {
  if (!bundled().resolve("Roboto", 700)->isFallback()) return false;
  state.SkipWithError("the bundle's fonts were not found; build the ve_fonts target");
  return true;
}

const ParagraphStyle kBadge{.maxLines = 3, .ellipsis = "\u2026", .textAlign = TextAlign::center};

void BM_MeasureLabelWarm(benchmark::State& state) {
  if (fontsMissing(state)) return;
  const TextStyle style{.fontSize = 16, .fontWeight = FontWeight::w700};
  for (auto _ : state) {
    Paragraph p(kLabel, style, kBadge, {}, bundled());
    p.layout(236);
    benchmark::DoNotOptimize(p.width());
  }
}
BENCHMARK(BM_MeasureLabelWarm);

void BM_MeasureLabelCold(benchmark::State& state) {
  std::ifstream in(std::string(VE_TEST_FONTS_DIR) + "/Roboto-Bold.ttf", std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!FontFace::fromBytes(bytes)) {
    state.SkipWithError("Roboto-Bold.ttf was not found in the bundle");
    return;
  }
  const TextStyle style{.fontSize = 16, .fontWeight = FontWeight::w700};
  for (auto _ : state) {
    state.PauseTiming();
    FontCollection fonts;
    fonts.addFace(FontFace::fromBytes(bytes));  // a fresh face: nothing looked up yet
    state.ResumeTiming();
    Paragraph p(kLabel, style, kBadge, {}, fonts);
    p.layout(236);
    benchmark::DoNotOptimize(p.width());
  }
}
BENCHMARK(BM_MeasureLabelCold);

// What the hints overlay measures for one layout when every attempt runs: 100 badges at four
// text sizes, each laid out at the badge width.
void BM_MeasureHintBadges(benchmark::State& state) {
  if (fontsMissing(state)) return;
  std::vector<std::string> texts;
  for (int i = 0; i < 100; ++i)
    texts.push_back("Hint number " + std::to_string(i) + (i % 3 ? " opens the menu" : " shows remote control help"));
  for (auto _ : state) {
    double total = 0;
    for (double size : {16.0, 14.4, 12.8, 11.2}) {
      const TextStyle style{.fontSize = size, .fontWeight = FontWeight::w700};
      for (const auto& t : texts) {
        Paragraph p(t, style, kBadge, {}, bundled());
        p.layout(236);
        total += p.width() + p.height();
      }
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_MeasureHintBadges)->Unit(benchmark::kMicrosecond);


// One unbreakable run (a pasted URL or base64) far wider than the line, broken between characters
// at a width of 10: the time grows linearly with the run's length (compare the two lengths).
void BM_BreakLongWord(benchmark::State& state) {
  if (fontsMissing(state)) return;
  const std::string word(size_t(state.range(0)), 'x');
  Paragraph p(word, TextStyle{.fontSize = 14}, {}, {}, bundled());
  for (auto _ : state) {
    p.layout(10);
    benchmark::DoNotOptimize(p.lineCount());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_BreakLongWord)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
