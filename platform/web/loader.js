// The page's side of the game: downloads the packed assets (assets.json) in the
// order the screens need them, holds main() back until the title's files are in
// and the player has tapped (the tap also unlocks sound), streams the rest in
// while the game runs, and shows the gate, the end page, the failure message
// and the small progress ring. Also registers the service worker (sw.js) that
// keeps the whole game for offline play.
//
// Console lines (the browser tests wait for them; a frame's lines come as one
// message, one line each):
//   web: title files in (<bytes> bytes)      the game may start
//   web: all files in (<bytes> bytes)        every pack arrived
//   web: cached for offline play             the service worker holds them all
//   web: download failed: <url> (<reason>)   retries used up; the page says so
//   web: update ready                        a newer build is whole in the cache
//
// Loaded as a plain script before the program's index.js; under node it only
// exports the pure helpers, for the packer and the tests.
(function (root) {
  'use strict';

  // The page's and the program's lines, in order: those of one task (a frame)
  // go to the console as one message of lines. Each console call takes a stack
  // trace and, with DevTools attached, a message of its own: a tap's frame
  // printing a dozen lines spent ~10 ms of a phone-class CPU on them.
  const logged = [];
  function flushLog() {
    if (logged.length) console.log(logged.splice(0).join('\n'));
  }
  function log(text) {
    if (!logged.length) queueMicrotask(flushLog);
    logged.push(String(text));
  }

  let crcTable = null;
  function crc32(bytes) {
    if (!crcTable) {
      crcTable = new Int32Array(256);
      for (let n = 0; n < 256; n++) {
        let c = n;
        for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        crcTable[n] = c;
      }
    }
    let crc = -1;
    for (let i = 0; i < bytes.length; i++) crc = crcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
    return (crc ^ -1) >>> 0;
  }
  const hex = (n) => n.toString(16).padStart(8, '0');

  // Attempts of one download and the pause before each retry.
  const RETRY_DELAYS_MS = [0, 500, 1500, 3000];
  // A download that gets no bytes for this long is given up and retried
  // (?stallms=N for the tests).
  const STALL_MS = 10000;
  // Packs downloaded at the same time.
  const PARALLEL = 3;

  // "name width height bytes" lines, 0 0 for a file that is not a picture: what the
  // program may wait for (web_assets.h).
  function fileList(manifest) {
    return manifest.files.map((f) => `${f.name} ${f.width || 0} ${f.height || 0} ${f.size}\n`).join('');
  }

  // The manifest as the loader uses it, checked whole before it is kept: an
  // empty text when it is sound, else what is wrong.
  const isCount = (n) => Number.isSafeInteger(n) && n >= 0;
  const isCrc = (c) => typeof c === 'string' && /^[0-9a-f]{8}$/.test(c);
  function checkManifest(m) {
    if (!m || typeof m !== 'object' || !Array.isArray(m.packs) || !Array.isArray(m.files)) return 'not a manifest';
    if (!m.packs.length || !m.files.length) return 'no files';
    for (let i = 0; i < m.packs.length; i++) {
      const p = m.packs[i];
      if (!p || typeof p !== 'object') return `pack ${i} is not a pack`;
      if (typeof p.url !== 'string' || !/^packs\/[\w.-]+\.bin$/.test(p.url)) return `pack ${i}: bad url`;
      if (typeof p.group !== 'string' || !p.group) return `pack ${i}: no group`;
      if (!isCount(p.size) || !p.size) return `pack ${i}: bad size`;
      if (!isCrc(p.crc)) return `pack ${i}: bad checksum`;
    }
    const names = new Set();
    for (let i = 0; i < m.files.length; i++) {
      const f = m.files[i];
      if (!f || typeof f !== 'object') return `file ${i} is not a file`;
      // Written as /assets/<name>: one plain name, never a path.
      if (typeof f.name !== 'string' || !/^[\w-][\w.-]*$/.test(f.name)) return `file ${i}: bad name`;
      if (names.has(f.name)) return `${f.name} listed twice`;
      names.add(f.name);
      if (!isCount(f.pack) || f.pack >= m.packs.length) return `${f.name}: no such pack`;
      if (!isCount(f.offset) || !isCount(f.size) || f.offset + f.size > m.packs[f.pack].size) return `${f.name}: outside its pack`;
      if (!isCrc(f.crc)) return `${f.name}: bad checksum`;
      if ((f.width !== undefined && !isCount(f.width)) || (f.height !== undefined && !isCount(f.height))) return `${f.name}: bad size`;
      if (f.format !== undefined && (typeof f.format !== 'string' || !/^[a-z0-9]+$/.test(f.format))) return `${f.name}: bad format`;
    }
    return '';
  }

  // What the failure page tells the player about the last reason.
  function plainReason(reason) {
    if (reason === 'stalled') return 'The connection stopped sending.';
    if (/^HTTP \d+/.test(reason)) return `The server could not send a file (error ${reason.slice(5)}).`;
    if (/damaged|bytes, expected/.test(reason)) return 'A file arrived damaged.';
    if (/^manifest: /.test(reason)) return "The game's file list on the server is damaged.";
    return 'There is no connection to the server.';
  }

  if (typeof module === 'object' && module.exports) {
    module.exports = { crc32, fileList, checkManifest, plainReason, RETRY_DELAYS_MS, STALL_MS };
  }
  if (typeof window === 'undefined') return;

  const $ = (id) => document.getElementById(id);
  const body = document.body;
  const canvas = $('canvas');
  const params = new URLSearchParams(location.search);
  const stallMs = Number(params.get('stallms')) || STALL_MS;

  let manifest = null;
  let fsReady = false; // preRun has run: the program's file system exists
  let started = false; // main() has run
  let tapped = false;
  let gated = false;
  let titleIn = false;
  let failed = false;
  // The rest waits until the title is on screen (or the program is in and
  // waits for the tap), so it never slows the way there.
  let streaming = false;
  let startStreaming = null;
  const streamingAllowed = new Promise((resolve) => (startStreaming = resolve));
  const waitingFiles = []; // [name, bytes] that came before the file system
  const placed = new Map(); // path -> the bytes written there
  const packDone = [];
  let bytesIn = 0;
  let bytesAll = 0;
  let gateUrl = null;
  let allIn = false; // every pack is in: the page needs nothing more
  let kept = false; // the worker has answered this page's keep
  let update = null; // a newer build's worker, installed whole and waiting
  // Bytes on their way, counted as they arrive: every pack's, and the title's
  // (what the gate waits for).
  const arriving = new Map(); // pack index -> bytes so far
  let titleAll = 0;
  let lastByteAt = 0;
  let fetching = 0;
  // No byte for this long while downloading: the gate says it waits on the network.
  const QUIET_MS = 2000;

  function setProgress() {
    let all = 0;
    let title = 0;
    if (manifest) {
      const first = manifest.packs[0].group;
      manifest.packs.forEach((p, i) => {
        const n = packDone[i] ? p.size : Math.min(p.size, arriving.get(i) || 0);
        all += n;
        if (p.group === first) title += n;
      });
    }
    const share = bytesAll ? Math.min(1, all / bytesAll) : 0;
    const titleShare = titleAll ? Math.min(1, title / titleAll) : 0;
    const style = root.document.documentElement.style;
    style.setProperty('--progress', String(titleIn ? share : titleShare));
    const percent = Math.floor(100 * titleShare);
    const bar = $('loading');
    bar.setAttribute('aria-valuenow', String(percent));
    const quiet = fetching > 0 && Date.now() - lastByteAt > QUIET_MS;
    $('status').textContent = titleIn || failed ? '' : quiet ? `Waiting for the network\u2026 ${percent} %` : `Loading\u2026 ${percent} %`;
  }
  setInterval(() => {
    if (!titleIn && !failed) setProgress();
  }, 500);

  // --------------------------------------------------------------- download
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

  // The whole body of `url`, or an exception; a stall (no byte for stallMs)
  // aborts it. onBytes(n) hears how much has arrived.
  async function fetchBytes(url, onBytes) {
    const abort = new AbortController();
    let timer = setTimeout(() => abort.abort(), stallMs);
    const poke = () => {
      clearTimeout(timer);
      timer = setTimeout(() => abort.abort(), stallMs);
    };
    fetching++;
    lastByteAt = Date.now();
    try {
      const response = await fetch(url, { signal: abort.signal, credentials: 'same-origin' });
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      if (!response.body || !response.body.getReader) return new Uint8Array(await response.arrayBuffer());
      const reader = response.body.getReader();
      const parts = [];
      let length = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        poke();
        parts.push(value);
        length += value.length;
        lastByteAt = Date.now();
        if (onBytes) onBytes(length);
      }
      const out = new Uint8Array(length);
      let at = 0;
      for (const p of parts) {
        out.set(p, at);
        at += p.length;
      }
      return out;
    } catch (e) {
      throw new Error(abort.signal.aborted ? 'stalled' : e.message || String(e));
    } finally {
      fetching--;
      clearTimeout(timer);
    }
  }

  // Downloads with retries; `check(bytes)` returns an error text for bad bytes.
  // A retry asks past the service worker's copy (?fresh), which may be the damaged one.
  async function download(url, check, onBytes) {
    let reason = '';
    for (let attempt = 0; attempt < RETRY_DELAYS_MS.length; attempt++) {
      if (RETRY_DELAYS_MS[attempt]) await sleep(RETRY_DELAYS_MS[attempt]);
      try {
        const bytes = await fetchBytes(attempt ? `${url}?fresh=${attempt}` : url, onBytes);
        reason = check(bytes);
        if (!reason) return bytes;
      } catch (e) {
        reason = e.message;
      }
      log(`web: retrying ${url} (${reason})`);
    }
    const error = new Error(reason);
    error.url = url;
    throw error;
  }

  // Kept only once it is checked whole: a broken one is asked for again (past
  // the worker's copy) on every retry and every Try again.
  async function loadManifest() {
    let parsed = null;
    await download('assets.json', (bytes) => {
      try {
        parsed = JSON.parse(new TextDecoder().decode(bytes));
      } catch (e) {
        return 'manifest: not JSON';
      }
      const wrong = checkManifest(parsed);
      return wrong ? `manifest: ${wrong}` : '';
    });
    manifest = parsed;
    bytesAll = manifest.packs.reduce((s, p) => s + p.size, 0);
    titleAll = manifest.packs.filter((p) => p.group === manifest.packs[0].group).reduce((s, p) => s + p.size, 0);
    manifest.packs.forEach((p) => (p.files = []));
    manifest.files.forEach((f) => manifest.packs[f.pack].files.push(f));
  }

  function checkPack(pack) {
    return (bytes) => {
      if (bytes.length !== pack.size) return `${bytes.length} bytes, expected ${pack.size}`;
      if (hex(crc32(bytes)) !== pack.crc) return 'damaged (checksum)';
      for (const f of pack.files) {
        const part = bytes.subarray(f.offset, f.offset + f.size);
        if (part.length !== f.size || hex(crc32(part)) !== f.crc) return `${f.name} damaged`;
      }
      return '';
    };
  }

  function placeFile(name, bytes) {
    if (!fsReady) {
      waitingFiles.push([name, bytes]);
      return;
    }
    // The file system keeps these bytes themselves (no copy), and the page's own
    // readers find them by path without walking the file system's tree.
    const path = `/assets/${name}`;
    Module.FS.writeFile(path, bytes, { canOwn: true });
    placed.set(path, bytes);
    if (started) Module.ccall('web_assetArrived', null, ['string'], [name]);
  }

  // A title picture that came before main(): the page's picture workers decode
  // it now (pictures.js, or once that script has run), so the first frame does
  // not wait for them after the program starts.
  function decodeEarly(name, bytes) {
    const path = `/assets/${name}`;
    const pictures = Module.webPictures;
    if (pictures && pictures.early) pictures.early(path, bytes);
    else if (!pictures) (Module.earlyPictures = Module.earlyPictures || []).push([path, bytes]);
  }

  function packArrived(index, bytes) {
    const pack = manifest.packs[index];
    const title = pack.group === manifest.packs[0].group;
    for (const f of pack.files) {
      const part = bytes.slice(f.offset, f.offset + f.size);
      if (index === 0 && !gateUrl) showGatePicture(part, f.format);
      placeFile(f.name, part);
      if (title && !started && f.format === 'webp') decodeEarly(f.name, part.slice());
    }
    packDone[index] = true;
    bytesIn += pack.size;
    keepPack(pack.url, bytes);
    setProgress();
    const firstGroup = manifest.packs[0].group;
    if (!titleIn && manifest.packs.every((p, i) => p.group !== firstGroup || packDone[i])) {
      titleIn = true;
      log(`web: title files in (${bytesIn} bytes)`);
      maybeStart();
      requestAnimationFrame(() => setTimeout(prepareCanvas, 0));
    }
    if (manifest.packs.every((p, i) => packDone[i])) {
      log(`web: all files in (${bytesIn} bytes)`);
      allIn = true;
      keepOffline();
      checkForUpdate();
    }
  }

  // Packs in order, a few at a time; every pack of the first group is asked for
  // at once, ahead of the rest.
  async function downloadAll() {
    failed = false;
    body.classList.remove('failed');
    try {
      if (!manifest) await loadManifest();
      if (fsReady) writeSizes();
      const first = manifest.packs[0].group;
      const todo = manifest.packs.map((p, i) => i).filter((i) => !packDone[i]);
      const run = async (list, width) => {
        let next = 0;
        const worker = async () => {
          while (next < list.length && !failed) {
            const i = list[next++];
            const bytes = await download(manifest.packs[i].url, checkPack(manifest.packs[i]), (n) => {
              arriving.set(i, n);
              setProgress();
            });
            packArrived(i, bytes);
          }
        };
        await Promise.all(Array.from({ length: Math.min(width, list.length) }, worker));
      };
      const title = todo.filter((i) => manifest.packs[i].group === first);
      await run(title, title.length);
      await streamingAllowed;
      await run(todo.filter((i) => manifest.packs[i].group !== first), PARALLEL);
    } catch (e) {
      if (failed) return;
      failed = true;
      log(`web: download failed: ${e.url || 'assets.json'} (${e.message})`);
      $('why').textContent = plainReason(e.message);
      checkForUpdate();
      setProgress();
      body.classList.add('failed');
    }
  }

  // The program's wasm compiles while it downloads, from the page's first
  // moment: index.js (an async script) would ask for it only once it has itself
  // arrived and run. A failed stream is downloaded again with the packs' retries.
  const PROGRAM = 'index.wasm';
  let program = null; // Promise of the compiled module
  let programFailed = false;
  function compileProgram() {
    // An early tap (shell.html) may have started it already.
    const streamed = root.dressupProgram
      ? root.dressupProgram
      : WebAssembly.compileStreaming
        ? WebAssembly.compileStreaming(fetch(PROGRAM, { credentials: 'same-origin' }))
        : Promise.reject(new Error('no streaming compilation'));
    program = streamed.catch((e) => {
      log(`web: retrying ${PROGRAM} (${e.message || e})`);
      return download(PROGRAM, () => '').then((bytes) => WebAssembly.compile(bytes));
    });
    program.catch((e) => {
      if (failed) return;
      failed = true;
      programFailed = true;
      log(`web: download failed: ${PROGRAM} (${e.message || e})`);
      $('why').textContent = plainReason(e.message || String(e));
      setProgress();
      body.classList.add('failed');
    });
  }

  // The canvas's WebGL context, made while the program still downloads: made by
  // main(), it cost 50-350 ms of a phone-class main thread after the last byte
  // (a page's first WebGL context opens its channel to the GPU). The attributes
  // are those SDL's renderer asks for through EGL with SDL's defaults (no alpha,
  // no stencil, a depth buffer, no antialiasing), so nothing is drawn
  // differently. At 1x1, the size SDL first gives the canvas to see whether the
  // page sizes it: its drawing buffer is made once, at the size SDL sets next.
  // Not before the gate's picture is painted: that would wait for it.
  const CONTEXT_ATTRIBUTES = { alpha: false, depth: true, stencil: false, antialias: false };
  function prepareCanvas() {
    if (started || Module.preinitializedWebGLContext || params.has('nopreparedgl')) return;
    canvas.width = 1;
    canvas.height = 1;
    const gl = canvas.getContext('webgl', CONTEXT_ATTRIBUTES);
    if (gl) Module.preinitializedWebGLContext = gl;
  }

  function writeSizes() {
    const { FS } = Module;
    if (!FS.analyzePath('/web').exists) FS.mkdir('/web');
    // Encoded natively: the file system's own encoder walks the text in script.
    FS.writeFile('/web/files.txt', new TextEncoder().encode(fileList(manifest)), { canOwn: true });
  }

  // --------------------------------------------------------------- the page
  function showGatePicture(bytes, format) {
    gateUrl = URL.createObjectURL(new Blob([bytes], { type: `image/${format}` }));
    root.document.documentElement.style.setProperty('--art', `url("${gateUrl}")`);
    body.classList.add('art');
    // The canvas's context once that picture is decoded, so it is painted first
    // (a frame asked for on a busy phone-class page came 0.2-0.5 s later); else a
    // frame after the title's files are in.
    const art = new Image();
    art.src = gateUrl;
    if (art.decode) art.decode().then(() => setTimeout(prepareCanvas, 0), () => {});
  }

  function allowStreaming() {
    if (streaming) return;
    streaming = true;
    startStreaming();
  }

  // main() runs once the title's files are in and the player has tapped.
  function maybeStart() {
    if (tapped && titleIn && gated) {
      gated = false;
      Module.removeRunDependency('tap-to-play');
    }
  }

  function play(event) {
    if (event) event.preventDefault();
    if (tapped) return;
    tapped = true;
    body.classList.add('tapped');
    // Made inside the gesture, so it may play; SDL takes this one.
    try {
      const Context = root.AudioContext || root.webkitAudioContext;
      const context = root.dressupAudio || (Context && event ? new Context() : null);
      if (context) {
        context.resume();
        Module.SDL2 = Module.SDL2 || {};
        Module.SDL2.audioContext = context;
      }
    } catch (e) {
      log(`web: no audio context (${e.message})`);
    }
    canvas.focus();
    maybeStart();
  }

  // The worker keeps the pack as it is (so it is not downloaded a second time
  // for the cache). Nothing to do when it came from the worker's cache anyway.
  function keepPack(url, bytes) {
    if (!('serviceWorker' in navigator) || params.has('nosw')) return;
    navigator.serviceWorker.ready.then((registration) => {
      if (registration.active) registration.active.postMessage({ type: 'put', url, bytes }, [bytes.buffer]);
    });
  }

  function keepOffline() {
    if (!('serviceWorker' in navigator) || params.has('nosw')) return;
    navigator.serviceWorker.ready.then((registration) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (e) => {
        // The worker answers once its whole build is in its cache.
        if (e.data && e.data.cached) log('web: cached for offline play');
        else log(`web: not cached for offline play (${e.data && e.data.error})`);
        kept = true;
        takeUpdate();
      };
      registration.active.postMessage({ type: 'keep' }, [channel.port2]);
    });
  }

  // ---------------------------------------------------------------- updates
  // A newer build's worker has filled its cache whole and waits. It takes over
  // once this page needs nothing more from the older one (every file in and
  // kept), so no page ever mixes two builds; the next visit is the new build.
  function watchUpdates(registration) {
    registered = registration;
    if (allIn || failed) checkForUpdate();
    const follow = (worker) => {
      if (!worker) return;
      const check = () => {
        if (worker.state !== 'installed' || !navigator.serviceWorker.controller || update === worker) return;
        update = worker;
        log('web: update ready');
        takeUpdate();
      };
      worker.addEventListener('statechange', check);
      check();
    };
    follow(registration.waiting);
    registration.addEventListener('updatefound', () => follow(registration.installing));
  }

  // Every visit asks the server for a newer build once it has all it needs (or
  // cannot go on), a little after: the browser's own check comes at a time of
  // its choosing, and one asked for while the page still loads may be dropped.
  const UPDATE_CHECK_MS = 2000;
  let registered = null;
  let checked = false;
  function checkForUpdate() {
    if (!registered || checked || !navigator.serviceWorker.controller) return;
    checked = true;
    setTimeout(() => registered.update().catch(() => {}), UPDATE_CHECK_MS);
  }

  function takeUpdate() {
    if (update && allIn && kept) update.postMessage({ type: 'activate' });
  }

  // Try again when a newer build waits: this build's files may be gone from the
  // server, so the page starts over as the new one.
  function retry() {
    // Without its program the page starts over.
    if (programFailed) {
      location.reload();
      return;
    }
    if (!update || !('serviceWorker' in navigator)) {
      downloadAll();
      return;
    }
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
    update.postMessage({ type: 'activate' });
  }

  // ------------------------------------------------------------------ sound
  // A hidden page is silent: the game pauses itself (the app's background), and
  // the sound's context is suspended with it, resumed when the page shows again.
  function soundFollowsPage(event) {
    const context = root.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (!context || context.state === 'closed') return;
    const hidden = document.hidden || (event && event.type === 'pagehide');
    if (hidden) context.suspend().catch(() => {});
    else if (tapped && !body.classList.contains('ended')) context.resume().catch(() => {});
  }
  document.addEventListener('visibilitychange', soundFollowsPage);
  window.addEventListener('pagehide', soundFollowsPage);
  window.addEventListener('pageshow', soundFollowsPage);

  root.Module = {
    canvas,
    // A copy of a file's bytes (the caller may hand it on): those the page wrote, else the
    // file system's.
    readAsset: (path) => (placed.has(path) ? placed.get(path).slice() : Module.FS.readFile(path)),
    print: log,
    printErr: (text) => {
      flushLog();
      console.error(text);
    },
    preRun: [
      () => {
        Module.FS.mkdir("/assets");
        fsReady = true;
        if (manifest) writeSizes();
        for (const [name, bytes] of waitingFiles.splice(0)) placeFile(name, bytes);
        if (!(tapped && titleIn)) {
          gated = true;
          Module.addRunDependency('tap-to-play');
        }
      },
    ],
    setStatus: () => {},
    // index.js instantiates the module compiled above (asynchronously: {} now,
    // the instance through `receive`).
    instantiateWasm: (imports, receive) => {
      program
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((e) => {
          if (!programFailed) console.error(`web: the program cannot start (${e.message || e})`);
        });
      return {};
    },
    // Only the tap is left: the program and the title's files are in, and the
    // wait for the player is free time for the rest.
    monitorRunDependencies: (left) => {
      if (gated && left <= 1 && !tapped) allowStreaming();
    },
    onFirstFrame: () => allowStreaming(),
    // Right before main(): the gate goes.
    onRuntimeInitialized: () => {
      started = true;
      // No picture workers (?nodecodeworkers, no Worker): the program decodes them.
      delete Module.earlyPictures;
      body.classList.add('started');
      armBack();
    },
    onGameEnded: () => body.classList.add('ended'),
    // The game draws a picture that has not arrived: the ring shows over it.
    onWaiting: (waiting) => body.classList.toggle('waiting', !!waiting),
  };

  const gate = $('start');
  gate.addEventListener('click', play);
  gate.addEventListener('touchend', play);
  gate.addEventListener('keydown', (e) => {
    if (e.key === 'Enter' || e.key === ' ') play(e);
  });
  $('play').focus();
  $('retry').addEventListener('click', retry);
  $('again').addEventListener('click', () => {
    // A new game from the start; the files come from the cache. The sound
    // starts at the first tap in the game.
    sessionStorage.setItem('dressup-again', '1');
    location.reload();
  });
  if (root.dressupEarlyTap) play(null);
  if (sessionStorage.getItem('dressup-again') === '1') {
    sessionStorage.removeItem('dressup-again');
    play(null);
  }
  window.addEventListener('error', (e) => console.error(`page error: ${e.message || e}`));

  // The outfit photo: the camera button over the canvas's top-right corner, shown
  // only while the game has an outfit on show. The program draws the picture (raw
  // RGBA in its file system); the page encodes it and hands it to the share sheet,
  // or downloads it where sharing files is missing.
  //   web: photo shared (<name>)         the share sheet took it
  //   web: photo downloaded (<name>)     no sharing of files: a download
  const camera = $('photo');
  const PHOTO_WIDTH = 1536;
  function placeCamera() {
    const r = canvas.getBoundingClientRect();
    const size = Math.max(44, Math.round(r.width * 0.085));
    const inset = Math.round(r.width * 0.015);
    camera.style.width = camera.style.height = `${size}px`;
    camera.style.left = `${Math.round(r.right - size - inset)}px`;
    camera.style.top = `${Math.round(r.top + inset)}px`;
  }
  window.addEventListener('resize', placeCamera);
  root.Module.onPhotoAvailable = (on) => {
    if (on) placeCamera();
    body.classList.toggle('photo', !!on);
  };
  function photoName(d) {
    const p = (n) => String(n).padStart(2, '0');
    return `outfit-${d.getFullYear()}${p(d.getMonth() + 1)}${p(d.getDate())}-${p(d.getHours())}${p(d.getMinutes())}${p(d.getSeconds())}.png`;
  }
  function downloadPhoto(file) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(file);
    a.download = file.name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    log(`web: photo downloaded (${file.name})`);
  }
  async function takePhoto(e) {
    e.preventDefault();
    if (!started || !Module._web_takePhoto()) return;
    const rgba = Module.FS.readFile('/tmp/photo.rgba');
    Module.FS.unlink('/tmp/photo.rgba');
    const height = rgba.length / 4 / PHOTO_WIDTH;
    const c = document.createElement('canvas');
    c.width = PHOTO_WIDTH;
    c.height = height;
    c.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), PHOTO_WIDTH, height), 0, 0);
    const blob = await new Promise((resolve) => c.toBlob(resolve, 'image/png'));
    if (!blob) {
      log('web: no photo: the browser cannot encode it');
      return;
    }
    const file = new File([blob], photoName(new Date()), { type: 'image/png' });
    if (navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
      try {
        await navigator.share({ files: [file], title: document.title });
        log(`web: photo shared (${file.name})`);
      } catch (err) {
        // Closing the sheet is the player's choice; any other refusal still keeps the picture.
        if (err && err.name === 'AbortError') log('web: photo not shared (closed)');
        else downloadPhoto(file);
      }
    } else {
      downloadPhoto(file);
    }
  }
  camera.addEventListener('click', takePhoto);
  // Enter or Space on the button is the button's, not the game's focus ring.
  camera.addEventListener('keydown', (e) => e.stopPropagation());

  // The browser's back button (an installed app's Android back too) is the game's
  // back key, as on a phone: one history entry of the page's own catches it. Once the
  // game has ended, back leaves the page.
  const armBack = () => history.pushState({ dressupBack: true }, '');
  window.addEventListener('popstate', () => {
    if (!started || body.classList.contains('ended')) return;
    Module._web_backKey();
    armBack();
  });

  if ('serviceWorker' in navigator && !params.has('nosw')) {
    navigator.serviceWorker
      .register('sw.js')
      .then(watchUpdates)
      .catch((e) => log(`web: no service worker (${e.message})`));
  }
  compileProgram();
  downloadAll();
})(typeof window !== 'undefined' ? window : globalThis);
