// One of the page's picture decoders (pictures.js starts a few): gets a picture
// file's bytes, answers with its RGBA pixels (transferred, not copied), decoded by
// picture_decoder.wasm so they are the pixels the program's own decoder makes.
//   in:  { module: WebAssembly.Module } first, then { id, bytes: Uint8Array }, and
//        { spare: ArrayBuffer }: an answer's buffer handed back once copied, reused
//   out: { id, ok: true, width, height, pixels: Uint8Array } or { id, ok: false }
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

self.onmessage = async (event) => {
  if (event.data.module) return moduleArrived(event.data.module);
  if (event.data.spare) return keepSpare(event.data.spare);
  const { id, bytes } = event.data;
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
