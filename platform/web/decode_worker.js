// One of the page's picture decoders (pictures.js starts a few): gets a picture
// file's bytes, answers with its RGBA pixels (transferred, not copied), decoded by
// picture_decoder.wasm so they are the pixels the program's own decoder makes.
//   in:  { module: WebAssembly.Module } first, then { id, bytes: Uint8Array, spares }
//        or { spares } alone; spares: [ArrayBuffer], answers' buffers handed back once
//        copied, reused
//   out: { id, ok: true, width, height, pixels: Uint8Array } or { id, ok: false }
// It also turns decoded sound into a WAV file for the program's mixer (sounds.js):
//   in:  { job, rate, channels: [Float32Array, ...], outChannels }  out: { job, wav: Uint8Array }
//   (a mono sound is written to every one of `outChannels` when that is above 1)
'use strict';
importScripts('picture_decoder.js');

// The page compiles picture_decoder.wasm once and sends the module to every worker.
let moduleArrived = null;
const compiled = new Promise((resolve) => (moduleArrived = resolve));
const ready = compiled.then(
  (module) =>
    new Promise((resolve, reject) => {
      createPictureDecoder({
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(module, imports).then((instance) => receive(instance), reject);
          return {};
        },
      }).then(resolve, reject);
    }),
);
let failed = false;
ready.then(
  () => postMessage({ ready: true }),
  () => {
    failed = true;
    postMessage({ ready: false });
  },
);

// Answer buffers the page has handed back: reused, so a screen's pictures do not
// leave megabytes of garbage a picture for the page's collector.
const spares = [];
const kSpares = 3;

function keepSpare(buffer) {
  spares.push(buffer);
  spares.sort((a, b) => a.byteLength - b.byteLength);
  if (spares.length > kSpares) spares.shift();
}

// A view of `size` bytes: on the smallest spare that holds them, or new.
function pixelView(size) {
  const at = spares.findIndex((b) => b.byteLength >= size);
  if (at < 0) return new Uint8Array(size);
  return new Uint8Array(spares.splice(at, 1)[0], 0, size);
}

// Planar float samples as a 16-bit PCM WAV, interleaved (what the mixer streams as it is);
// one channel is written `outChannels` times, so a mono effect needs no up-mixing at load.
function wavFile(rate, planes, outChannels) {
  const channels = planes.length === 1 && outChannels > 1 ? Array(outChannels).fill(planes[0]) : planes;
  const count = channels.length;
  const frames = count ? channels[0].length : 0;
  const bytes = new ArrayBuffer(44 + frames * count * 2);
  const head = new DataView(bytes);
  const text = (at, s) => [...s].forEach((ch, i) => head.setUint8(at + i, ch.charCodeAt(0)));
  text(0, 'RIFF');
  head.setUint32(4, 36 + frames * count * 2, true);
  text(8, 'WAVEfmt ');
  head.setUint32(16, 16, true);
  head.setUint16(20, 1, true);
  head.setUint16(22, count, true);
  head.setUint32(24, rate, true);
  head.setUint32(28, rate * count * 2, true);
  head.setUint16(32, count * 2, true);
  head.setUint16(34, 16, true);
  text(36, 'data');
  head.setUint32(40, frames * count * 2, true);
  const pcm = new Int16Array(bytes, 44);
  for (let c = 0; c < count; c++) {
    const from = channels[c];
    for (let i = 0, k = c; i < frames; i++, k += count) {
      const v = from[i];
      pcm[k] = v >= 1 ? 32767 : v <= -1 ? -32767 : Math.round(v * 32767);
    }
  }
  return new Uint8Array(bytes);
}

self.onmessage = async (event) => {
  if (event.data.job !== undefined) {
    const { job, rate, channels, outChannels } = event.data;
    let wav = null;
    try {
      wav = wavFile(rate, channels, outChannels);
    } catch (e) {
      // out of memory: the program plays the file itself
    }
    return wav ? postMessage({ job, wav }, [wav.buffer]) : postMessage({ job, wav: null });
  }
  if (event.data.module) return moduleArrived(event.data.module);
  for (const spare of event.data.spares || []) keepSpare(spare);
  const { id, bytes } = event.data;
  if (id === undefined) return;
  if (failed) return postMessage({ id, ok: false });
  let m;
  try {
    m = await ready;
  } catch {
    return postMessage({ id, ok: false });
  }
  let pixels;
  let width;
  let height;
  try {
    const source = m._pd_alloc(bytes.length);
    if (!source) return postMessage({ id, ok: false });
    m.HEAPU8.set(bytes, source);
    const out = m._pd_decode(source, bytes.length);
    m._pd_free(source);
    if (!out) return postMessage({ id, ok: false });
    width = m._pd_width();
    height = m._pd_height();
    pixels = pixelView(width * height * 4);
    pixels.set(m.HEAPU8.subarray(out, out + width * height * 4));
    m._pd_free(out);
  } catch (e) {
    // Out of memory or a decoder fault: an answer all the same, the page decodes it itself.
    return postMessage({ id, ok: false });
  }
  postMessage({ id, ok: true, width, height, pixels }, [pixels.buffer]);
};
