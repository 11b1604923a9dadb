// Decoding the program's pictures off the page's main thread (linked in with
// --pre-js, so it sees Module, FS and HEAPU8). A few workers (decode_worker.js)
// start with the page, so their decoder compiles while the program downloads.
// web_decoder.cpp asks through Module.webPictures.decode(id, path, urgent); each answer
// is copied into a buffer the program gives (web_pictureBuffer) and reported
// with web_pictureDecoded(id, ok) in a frame (deliver), within a budget of bytes a
// frame: a few answers coming together are copied over a few frames rather than all
// between two. Pictures on screen go first; those decoded ahead only in the time a
// frame has to spare, and only a few wait here at a time (the workers are asked for
// more as they are taken), so a busy frame is not made longer by screens to come.
// Without workers (or with ?nodecodeworkers) decode() says no and the program
// decodes the picture itself. The page hands
// over the title's pictures as their pack arrives (early), before main() runs:
// the program's first ask for one then takes the answer already made.
(function () {
  'use strict';
  if (typeof Worker === 'undefined' || typeof location === 'undefined') return;
  if (new URLSearchParams(location.search).has('nodecodeworkers')) return;

  const count = Math.max(1, Math.min(3, (navigator.hardwareConcurrency || 2) - 1));
  const workers = [];

  function answer(id, data) {
    urgentIds.delete(id);
    let ok = 0;
    if (data && data.ok) {
      const at = Module._web_pictureBuffer(id, data.width, data.height);
      if (at) {
        HEAPU8.set(data.pixels, at);
        ok = 1;
      }
    }
    Module._web_pictureDecoded(id, ok);
  }

  // A worker that cannot decode hands back what it holds as failures; the
  // program then decodes those itself.
  function retire(worker) {
    if (worker.dead) return;
    worker.dead = true;
    const ids = [...worker.jobs];
    worker.jobs.clear();
    try {
      worker.terminate();
    } catch (e) {
      // gone already
    }
    for (const id of ids) (id < 0 ? settle : answer)(id, null, worker);
    // (no destructuring in for-of: emscripten's minifier drops it)
    jobs.forEach((entry, job) => {
      if (entry.worker === worker) finishJob(job, null);
    });
    if (!workers.some((w) => !w.dead)) for (const job of queue.splice(0)) (job.id < 0 ? settle : answer)(job.id, null, worker);
    else pump();
  }

  for (let i = 0; i < count; i++) {
    let worker;
    try {
      worker = new Worker('decode_worker.js');
    } catch (e) {
      break;
    }
    worker.jobs = new Set();
    worker.spares = []; // answers' buffers, copied: they go back with the next job
    worker.dead = false;
    worker.onmessage = (event) => {
      const data = event.data;
      if (data.ready !== undefined) {
        if (!data.ready) retire(worker);
        return;
      }
      if (data.job !== undefined) return finishJob(data.job, data);
      if (!worker.jobs.delete(data.id)) return;
      settle(data.id, data, worker);
      pump();
    };
    worker.onerror = (event) => {
      if (event.preventDefault) event.preventDefault();
      retire(worker);
    };
    workers.push(worker);
  }

  // Other work for the same workers (sounds.js): job number -> { worker, resolve }.
  const jobs = new Map();
  let lastJob = 0;
  function finishJob(job, data) {
    const entry = jobs.get(job);
    if (!entry) return;
    jobs.delete(job);
    entry.resolve(data);
  }

  // One picture per worker at a time: the rest wait here, pictures on screen first.
  const queue = [];
  const counts = new Map();
  let held = false;
  const answers = [];
  const arrived = []; // answers waiting for the next frame
  const urgentIds = new Set(); // the program's pictures on screen, decoded or decoding
  // Answers decoded ahead that may wait here: more are not asked for until some are taken.
  const kAheadWaiting = 4;
  // A frame with no time to spare still takes one answer decoded ahead every few frames.
  const kStarvedFrames = 8;
  let starved = 0;
  const kSpareBytes = 256 * 1024; // smaller answers are not worth handing back

  // Early decodes (negative ids) by path, until the program asks for them.
  const early = new Map(); // path -> { id, claim: the program's id, result: [data, worker] }
  const earlyJobs = new Map(); // early id -> its entry
  let earlyIds = 0;

  // An answer for the program (in the next frame), or one kept for a program's ask to come.
  function settle(id, data, worker) {
    if (id >= 0) {
      (held ? answers : arrived).push([id, data, worker]);
      return;
    }
    const entry = earlyJobs.get(id);
    if (!entry) return;
    earlyJobs.delete(id);
    if (entry.claim) {
      early.delete(entry.path);
      settle(entry.claim, data, worker);
    } else {
      entry.result = [data, worker];
    }
  }

  // The program asks for a picture decoded (or decoding) early: that answer is its.
  function claim(id, path, urgent) {
    const entry = early.get(path);
    if (!entry || entry.claim) return false;
    entry.claim = id;
    if (entry.result) {
      early.delete(path);
      settle(id, entry.result[0], entry.result[1]);
    } else if (urgent) {
      const at = queue.findIndex((job) => job.id === entry.id);
      if (at > 0) queue.unshift(...queue.splice(at, 1));
    }
    return true;
  }

  // Answers and jobs decoded ahead (not on screen) that nothing has taken yet.
  const aheadWaiting = () =>
    [...arrived, ...answers].reduce((n, a) => n + (urgentIds.has(a[0]) ? 0 : 1), 0) +
    workers.reduce((n, w) => n + [...w.jobs].filter((id) => id >= 0 && !urgentIds.has(id)).length, 0);

  function pump() {
    let room = kAheadWaiting - aheadWaiting();
    for (const worker of workers) {
      if (worker.dead || worker.jobs.size || !queue.length) continue;
      const { id, path } = queue[0];
      // Screens to come wait until the frames have taken what already came for them.
      const ahead = id >= 0 && !urgentIds.has(id);
      if (ahead && room <= 0) break;
      if (ahead) room--;
      let bytes = queue.shift().bytes;
      try {
        if (!bytes) bytes = Module.readAsset ? Module.readAsset(path) : FS.readFile(path);
      } catch (e) {
        answer(id, null);
        continue;
      }
      counts.set(path, (counts.get(path) || 0) + 1);
      worker.jobs.add(id);
      // Buffers of its answers copied since its last job go back with this one: one
      // message a picture, not two.
      const spares = worker.spares.splice(0);
      worker.postMessage({ id, bytes, spares }, [bytes.buffer, ...spares]);
    }
    if (!queue.length) workers.forEach(giveSpares);
  }

  // A worker's buffers held here go back now: no job is waiting to take them.
  function giveSpares(worker) {
    if (worker.dead || !worker.spares.length) return;
    const spares = worker.spares.splice(0);
    worker.postMessage({ spares }, spares);
  }

  // Fetched and compiled once for all the workers.
  if (workers.length) {
    const url = 'picture_decoder.wasm';
    const compile = () =>
      fetch(url, { credentials: 'same-origin' })
        .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(`HTTP ${r.status}`))))
        .then((bytes) => WebAssembly.compile(bytes));
    const streaming = WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(fetch(url, { credentials: 'same-origin' })).catch(compile)
      : compile();
    streaming.then(
      (module) => workers.forEach((w) => w.postMessage({ module })),
      () => workers.forEach(retire),
    );
  }

  // A message for the least busy worker; a promise of its answer (null if the worker
  // failed), or null when no worker is left.
  Module.webWorkers = {
    run(message, transfer) {
      const live = workers.filter((w) => !w.dead);
      if (!live.length) return null;
      const worker = live.reduce((a, b) => (b.jobs.size < a.jobs.size ? b : a));
      const job = ++lastJob;
      return new Promise((resolve) => {
        jobs.set(job, { worker, resolve });
        worker.postMessage(Object.assign({}, message, { job }), transfer);
      });
    },
  };

  Module.webPictures = {
    // True when the workers take the picture; its answer comes later. `urgent`:
    // a picture on screen, ahead of those decoded for screens to come.
    decode(id, path, urgent) {
      if (!workers.some((w) => !w.dead)) return false;
      if (urgent) urgentIds.add(id);
      if (claim(id, path, urgent)) return true;
      if (urgent) queue.unshift({ id, path });
      else queue.push({ id, path });
      pump();
      return true;
    },
    // Pictures decoded ahead, "<id> <path>" a line, in one call (web_decoder.cpp's sendAhead).
    decodeAll(lines) {
      if (!workers.some((w) => !w.dead)) return false;
      for (const line of lines.split('\n')) {
        const space = line.indexOf(' ');
        if (space <= 0) continue;
        const id = Number(line.slice(0, space));
        const path = line.slice(space + 1);
        if (!claim(id, path, false)) queue.push({ id, path });
      }
      pump();
      return true;
    },
    // A picture the page has just written, before the program runs (the title's):
    // decoded now, its answer kept for the program's first ask. `bytes` are the
    // file's, handed over (transferred to a worker).
    early(path, bytes) {
      if (!workers.some((w) => !w.dead) || early.has(path)) return;
      const id = --earlyIds;
      const entry = { id, path, claim: 0, result: null };
      early.set(path, entry);
      earlyJobs.set(id, entry);
      queue.push({ id, path, bytes });
      pump();
    },
    // A picture decoded ahead is now on screen.
    hurry(id) {
      urgentIds.add(id);
      for (const entry of early.values()) if (entry.claim === id) id = entry.id;
      const at = queue.findIndex((job) => job.id === id);
      if (at > 0) queue.unshift(...queue.splice(at, 1));
      pump();
    },
    // Hands the program the answers that came, as long as the bytes of pixels copied
    // stay within `budget` (all of them for a budget below 0): a frame that has copied
    // a little takes no 3 MB answer on top. Pictures on screen first, at least one;
    // then, with `ahead` (the page's clock, performance.now()), those decoded ahead
    // until that time, at least one when it has not passed (and one every few frames
    // when it has, so they still come). `ahead` below 0: all of them; 0: none.
    // Returns the bytes copied.
    deliver(budget, ahead) {
      let bytes = 0;
      const size = (data) => (data && data.pixels ? data.pixels.byteLength || 1 : 1);
      const fits = (data) => budget < 0 || bytes === 0 || bytes + size(data) <= budget;
      const take = (at) => {
        const [id, data, worker] = arrived.splice(at, 1)[0];
        answer(id, data);
        bytes += size(data);
        // Copied: the buffer goes back to its worker for a next answer, with its next job,
        // or now when no job is waiting (so no buffer stays here).
        if (data && data.pixels && data.pixels.buffer.byteLength >= kSpareBytes && !worker.dead) {
          worker.spares.push(data.pixels.buffer);
          if (!queue.length) giveSpares(worker);
        }
      };
      for (let at = 0; at < arrived.length; ) {
        if (!urgentIds.has(arrived[at][0])) at++;
        else if (fits(arrived[at][1])) take(at);
        else break;
      }
      const all = ahead === undefined || ahead < 0;
      if (all || ahead > 0) {
        const before = bytes;
        const late = () => !all && performance.now() >= ahead;
        if (!late()) {
          while (arrived.length && fits(arrived[0][1]) && !late()) take(0);
        } else if (arrived.length && ++starved >= kStarvedFrames && fits(arrived[0][1])) {
          take(0);
        }
        if (bytes > before) starved = 0;
      }
      if (bytes) pump();
      return bytes;
    },
    // Tests: how often each file was decoded; how many answers decoded ahead wait in
    // the page and how many pictures wait for a worker; hold(true) keeps answers back
    // until hold(false).
    counts: () => Object.fromEntries(counts),
    waiting: () => ({ ahead: aheadWaiting(), queued: queue.length }),
    hold(on) {
      held = !!on;
      if (!held) arrived.push(...answers.splice(0));
    },
  };
  // Pictures the page wrote before this script ran.
  (Module.earlyPictures || []).splice(0).forEach((picture) => Module.webPictures.early(picture[0], picture[1]));
})();
