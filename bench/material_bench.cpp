// What an animated light/dark switch costs: the schemes and themes are built once when the
// app starts (or the seed changes); every frame of the switch blends two themes and reads
// state-dependent values from the blend.
#include <benchmark/benchmark.h>

#include "engine/material/dynamic_color/tonal_spot_scheme.h"
#include "engine/material/theme_data.h"

namespace ve {
namespace {

constexpr Color kSeeds[] = {Color(0xff3d5afe), Color(0xff6750a4), Color(0xffff0000), Color(0xff808000),
                            Color(0xff1da27d), Color(0xfffff8e1), Color(0xff000000), Color(0xff9a3d6c)};

void BM_TonalSpotSchemeFromSeed(benchmark::State& state) {
  const auto brightness = state.range(0) ? Brightness::dark : Brightness::light;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tonalSpotScheme(kSeeds[i++ % std::size(kSeeds)], brightness));
  }
}
BENCHMARK(BM_TonalSpotSchemeFromSeed)->ArgName("dark")->Arg(0)->Arg(1);

void BM_ThemeFromSeed(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ThemeData::fromSeed(kSeeds[i++ % std::size(kSeeds)], Brightness::light));
  }
}
BENCHMARK(BM_ThemeFromSeed);

void BM_ThemeLerp(benchmark::State& state) {
  const ThemeData light = ThemeData::fromSeed(kSeeds[0], Brightness::light);
  const ThemeData dark = ThemeData::fromSeed(kSeeds[0], Brightness::dark);
  double t = 0.1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ThemeData::lerp(light, dark, t));
    t = t > 0.85 ? 0.1 : t + 0.1;
  }
}
BENCHMARK(BM_ThemeLerp);

// A frame of the switch: the blend, then the state-dependent values a screen of buttons,
// fields and switches reads from it.
void BM_ThemeLerpAndResolve(benchmark::State& state) {
  const ThemeData light = ThemeData::fromSeed(kSeeds[0], Brightness::light);
  const ThemeData dark = ThemeData::fromSeed(kSeeds[0], Brightness::dark);
  const ControlStates hovered{ControlState::hovered};
  for (auto _ : state) {
    const ThemeData mid = ThemeData::lerp(light, dark, 0.5);
    benchmark::DoNotOptimize(mid.filledButton.backgroundColor->resolve({}));
    benchmark::DoNotOptimize(mid.filledButton.foregroundColor->resolve(hovered));
    benchmark::DoNotOptimize(mid.filledButton.overlayColor->resolve(hovered));
    benchmark::DoNotOptimize(mid.outlinedButton.side->resolve({}));
    benchmark::DoNotOptimize(mid.inputDecoration.outlineSide->resolve({ControlState::focused}));
    benchmark::DoNotOptimize(mid.switchTheme.trackColor->resolve({ControlState::selected}));
    benchmark::DoNotOptimize(mid.scrollbar.thumbColor->resolve(hovered));
  }
}
BENCHMARK(BM_ThemeLerpAndResolve);

}  // namespace
}  // namespace ve
