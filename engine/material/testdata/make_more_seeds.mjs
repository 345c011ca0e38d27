// Writes tonal_spot_more_seeds.json with the published package as the oracle:
//   npm install @material/material-color-utilities@0.4.0   (in a scratch folder)
//   node make_more_seeds.mjs > tonal_spot_more_seeds.json  (run from that folder)
// Nothing in the build or the tests runs this; it documents where the file came from.
import {Hct, SchemeTonalSpot} from '@material/material-color-utilities';

const roles = ('primary onPrimary primaryContainer onPrimaryContainer secondary onSecondary secondaryContainer ' +
               'onSecondaryContainer tertiary onTertiary tertiaryContainer onTertiaryContainer error onError ' +
               'errorContainer onErrorContainer surface onSurface surfaceVariant onSurfaceVariant surfaceDim ' +
               'surfaceBright surfaceContainerLowest surfaceContainerLow surfaceContainer surfaceContainerHigh ' +
               'surfaceContainerHighest outline outlineVariant shadow scrim inverseSurface inverseOnSurface ' +
               'inversePrimary surfaceTint').split(' ');
const hex = (x) => '0x' + (x >>> 0).toString(16).toUpperCase().padStart(8, '0');

function entry(seed, contrastLevel) {
  const hct = Hct.fromInt(seed);
  const out = {seed: hex(seed)};
  if (contrastLevel !== 0) out.contrastLevel = contrastLevel;
  out.seedHct = {hue: +hct.hue.toFixed(6), chroma: +hct.chroma.toFixed(6), tone: +hct.tone.toFixed(6)};
  for (const isDark of [false, true]) {
    const scheme = new SchemeTonalSpot(hct, isDark, contrastLevel);
    out[isDark ? 'dark' : 'light'] = Object.fromEntries(roles.map((r) => [r, hex(scheme[r])]));
  }
  return out;
}

// Pure primaries and secondaries, black, white, greys, a disliked olive, near-black and
// near-white, then random seeds from a fixed generator, then the contrast levels.
const extremes = [0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00, 0xff00ffff, 0xffff00ff, 0xff000000,
                  0xffffffff, 0xff808080, 0xff7f7f7f, 0xff808000, 0xff010101, 0xfffefefe, 0xfffff8e1];
let state = 20240613;
const random = [];
for (let i = 0; i < 24; i++) {
  state = (Math.imul(state, 1103515245) + 12345) >>> 0;
  random.push((0xff000000 | (state >>> 5)) >>> 0);
}
const schemes = [...extremes, ...random].map((s) => entry(s, 0));
for (const level of [-1, -0.5, 0.5, 1]) {
  for (const s of [0xff3d5afe, 0xff6750a4, 0xffff0000, 0xff808000]) schemes.push(entry(s, level));
}
console.log(JSON.stringify({
  note: 'Tonal-spot schemes written by the published package 0.4.0 (make_more_seeds.mjs); contrastLevel 0 when absent.',
  schemes,
}, null, 2));
