// Sounds decoded by the browser, not by the program (linked in with --pre-js, after
// pictures.js). SDL's audio callback runs on the page's main thread, so MP3 music
// streamed through it is decoded there, a little in every frame, and an effect
// decoded by the program takes a frame's worth of a phone's main thread. Instead
// decodeAudioData (which decodes on the browser's own threads) turns the file into
// samples, a picture worker (decode_worker.js) packs them as a 16-bit WAV, and the
// program's mixer streams or loads that: the callback then only mixes, and loading
// an effect is a copy.
// web_main.cpp asks through Module.webSounds.decode(file, path, out, rate, channels) and hears
// back through web_soundDecoded(file, ok); until then its music waits and its effect
// is not decoded ahead. Music is written to a file, which it streams from; an effect's
// copy stays here, in memory, until the program takes it (copySize, copyInto) and lets
// it go (drop): on a phone-class main thread, writing, opening and deleting a file each
// cost milliseconds of a frame. ?nosoundcopies leaves every sound to the program's own decoder.
(function () {
  'use strict';
  if (typeof OfflineAudioContext === 'undefined' || typeof location === 'undefined') return;
  if (new URLSearchParams(location.search).has('nosoundcopies')) return;

  // The music is 44.1 kHz (the packer keeps the rate) and is left at it, so its loop's
  // seam stays as packed; effects are asked for at the mixer's own rate (the browser's)
  // and channel count (a mono effect written to both sides), so the program converts
  // nothing when it loads them.
  const kRate = 44100;
  // A decode that never settles must not keep the music waiting for ever.
  const kGiveUpMs = 20000;
  const contexts = new Map();  // rate -> the context that decodes at it
  const copies = new Map();  // file -> its WAV copy (Uint8Array) kept in memory

  Module.webSounds = {
    // Decodes the sound file at `path` into a WAV file at `out`, or kept in memory when
    // `out` is "" (at `rate`, or 44.1 kHz; mono up-mixed to `channels` when that is
    // given), then calls web_soundDecoded(file, ok). False when it cannot start (no workers).
    decode(file, path, out, rate, channels) {
      if (!Module.webWorkers) return false;
      rate = rate > 0 ? rate : kRate;
      let bytes;
      let context;
      try {
        context = contexts.get(rate);
        if (!context) contexts.set(rate, (context = new OfflineAudioContext(1, 1, rate)));
        bytes = Module.readAsset ? Module.readAsset(path) : FS.readFile(path);
      } catch (e) {
        return false;
      }
      let settled = false;
      const settle = (ok) => {
        if (settled) return;
        settled = true;
        clearTimeout(timer);
        Module.ccall('web_soundDecoded', null, ['string', 'number'], [file, ok ? 1 : 0]);
      };
      const timer = setTimeout(() => settle(false), kGiveUpMs);
      context
        .decodeAudioData(bytes.buffer)
        .then((audio) => {
          const planes = [];
          for (let c = 0; c < audio.numberOfChannels; c++) {
            const samples = new Float32Array(audio.length);
            audio.copyFromChannel(samples, c);
            planes.push(samples);
          }
          const message = { rate: audio.sampleRate, channels: planes, outChannels: channels > 0 ? channels : 0 };
          const job = Module.webWorkers.run(message, planes.map((a) => a.buffer));
          return job || null;
        })
        .then((answer) => {
          if (settled || !answer || !answer.wav) return settle(false);
          if (out) FS.writeFile(out, answer.wav, { canOwn: true });
          else copies.set(file, answer.wav);
          settle(true);
        })
        .catch(() => settle(false));
      return true;
    },
    // A copy kept in memory: its size in bytes (-1 when there is none), copied into the
    // program's memory at `at`, let go.
    copySize(file) {
      const copy = copies.get(file);
      return copy ? copy.length : -1;
    },
    copyInto(file, at, size) {
      const copy = copies.get(file);
      if (!copy || copy.length !== size) return false;
      HEAPU8.set(copy, at);
      return true;
    },
    drop(file) {
      copies.delete(file);
    },
  };
})();
