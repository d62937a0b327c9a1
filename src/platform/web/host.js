// The page side of Playroom: a canvas that fills the screen, the frame loop, pictures, touches,
// sound and the offline worker. The game itself is the C++ program in playroom.js / .wasm; this
// script drives it through a handful of exported functions (see src/app/web_main.cpp).
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const ctx = canvas.getContext('2d', { alpha: false });
  const HEADER = 4;   // floats before the first draw command
  const COMMAND = 16; // floats per draw command
  const TEXT = -2;                 // the picture index of a line of text
  const MAX_SETTINGS = 64 * 1024;  // a larger settings.txt is refused, as on the desktop
  // The canvas's own fonts: the page downloads none.
  const FONT = 'system-ui, "Noto Sans", "DejaVu Sans", "Helvetica Neue", Arial, "PingFang SC", ' +
    '"Hiragino Sans", "Microsoft YaHei", "Yu Gothic", sans-serif';

  const logLines = [];
  const opened = [];
  let ready = false;
  let fault = null;
  let pictures = [];
  let lastTime = null;
  let audio = null;

  function remember(text, error) {
    logLines.push((error ? 'error: ' : '') + text);
    if (logLines.length > 300) logLines.shift();
  }

  // ---- the program

  const Module = {
    canvas: canvas,
    print: (t) => { remember(t, false); console.log(t); },
    printErr: (t) => { remember(t, true); console.warn(t); },
    playroomLog: (t, error) => { remember(t, error); if (error) console.error(t); else console.log(t); },
    playroomOpen: (address) => {
      opened.push(address);
      window.open(address, '_blank', 'noopener');
    },
    playroomFont: FONT,
    onAbort: (what) => { fault = String(what); },
    postRun: [start],
  };
  window.Module = Module;

  function text(ptr) { return ptr ? Module.UTF8ToString(ptr) : 'null'; }

  // settings.txt beside index.html, read only when it is there and small; null when it is not.
  async function fetchSettings() {
    try {
      const r = await fetch('settings.txt', { cache: 'no-store' });
      if (!r.ok || !r.body) return null;
      const reader = r.body.getReader();
      const parts = [];
      let size = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        size += value.length;
        // Stop reading past the limit: the game says why and keeps its defaults.
        if (size > MAX_SETTINGS) { reader.cancel(); break; }
        parts.push(value);
      }
      const bytes = new Uint8Array(Math.min(size, MAX_SETTINGS + 1));
      let at = 0;
      for (const p of parts) { bytes.set(p.subarray(0, bytes.length - at), at); at += p.length; }
      if (size > MAX_SETTINGS) return 'x'.repeat(MAX_SETTINGS + 1);
      return new TextDecoder('utf-8').decode(bytes);
    } catch (e) {
      return null;
    }
  }

  function withString(s, fn) {
    const n = Module.lengthBytesUTF8(s) + 1;
    const p = Module._malloc(n);
    Module.stringToUTF8(s, p, n);
    try { fn(p); } finally { Module._free(p); }
  }

  function start() {
    if (fault) return;
    fetchSettings().then((settings) => {
      const langs = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''])
        .join(',');
      withString(settings === null ? '' : settings, (t) =>
        withString(langs, (l) => Module._playroom_settings(t, settings === null ? 0 : 1, l)));
      begin();
    });
  }

  function begin() {
    if (fault) return;
    ready = true;
    document.body.classList.add('playing');
    const names = JSON.parse(text(Module._playroom_images()));
    pictures = names.map(newPicture);
    fitCanvas();
    requestAnimationFrame(frame);
  }

  // ---- pictures

  // A picture is fetched the first time it is drawn: the menu's come first and each game's when it
  // opens. Once every picture asked for is there, the rest follow in the background, a few at a
  // time, so that every game plays at once (and offline) later; then the offline worker starts,
  // and keeps what the page has fetched rather than downloading the site a second time.
  const BACKGROUND_AT_ONCE = 4;
  let waiting = 0;        // pictures on their way
  let backgroundFrom = 0; // the next picture the background pass looks at
  let workerStarted = false;

  function newPicture(name) {
    return { name: name, img: null, raster: null, ok: false, failed: false, tints: new Map() };
  }

  function wantPicture(pic) {
    if (pic.img) return;
    ++waiting;
    const img = new Image();
    pic.img = img;
    img.decoding = 'async';
    img.onload = () => {
      // Drawn once into a bitmap at the picture's own size: the screen copies pixels from then on
      // instead of drawing the shapes again every frame.
      const c = document.createElement('canvas');
      c.width = Math.max(1, img.naturalWidth);
      c.height = Math.max(1, img.naturalHeight);
      c.getContext('2d').drawImage(img, 0, 0, c.width, c.height);
      pic.raster = c;
      pic.ok = true;
      arrived();
    };
    img.onerror = () => {
      pic.failed = true;
      remember('picture missing: ' + pic.name, true);
      arrived();
    };
    img.src = 'pictures/' + encodeURIComponent(pic.name) + '.svg';
  }

  function arrived() {
    --waiting;
    if (waiting > 0) return;
    // Everything on screen is there: the rest, while nothing else is waited for.
    setTimeout(fetchTheRest, 0);
  }

  function fetchTheRest() {
    while (waiting < BACKGROUND_AT_ONCE && backgroundFrom < pictures.length) wantPicture(pictures[backgroundFrom++]);
    if (waiting === 0 && backgroundFrom >= pictures.length) startOfflineWorker();
  }

  // Place outlines are the only tinted pictures: each tint is made once, on a copy of the picture
  // multiplied by the colour and cut back to the picture's own shape.
  function tinted(pic, r, g, b) {
    const key = ((r * 255) | 0) + ',' + ((g * 255) | 0) + ',' + ((b * 255) | 0);
    let copy = pic.tints.get(key);
    if (copy) return copy;
    if (pic.tints.size > 8) pic.tints.clear();
    const img = pic.raster;
    copy = document.createElement('canvas');
    copy.width = img.width;
    copy.height = img.height;
    const c = copy.getContext('2d');
    c.drawImage(img, 0, 0);
    c.globalCompositeOperation = 'multiply';
    c.fillStyle = 'rgb(' + key + ')';
    c.fillRect(0, 0, copy.width, copy.height);
    c.globalCompositeOperation = 'destination-in';
    c.drawImage(img, 0, 0);
    pic.tints.set(key, copy);
    return copy;
  }

  // ---- screen

  // Sharp on every tablet, but no more than twice the page's pixels: a phone's third pixel row
  // costs drawing time and shows nothing a child would miss.
  function fitCanvas() {
    const dpr = Math.min(window.devicePixelRatio || 1, 2);
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (w !== canvas.width || h !== canvas.height) {
      canvas.width = w;
      canvas.height = h;
    }
    Module._playroom_resize(canvas.width, canvas.height);
    tellScreen(canvas.width / Math.max(1, canvas.clientWidth));
  }

  // The corner controls keep their size on the glass and stay clear of a notch: the game learns
  // how many canvas pixels make a CSS pixel, and the safe-area insets, whenever they change.
  let safeProbe = null, lastScreen = '';
  function tellScreen(scale) {
    if (!safeProbe) {
      safeProbe = document.createElement('div');
      safeProbe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;left:0;top:0;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
      document.body.appendChild(safeProbe);
    }
    const cs = getComputedStyle(safeProbe);
    const px = (v) => (parseFloat(v) || 0) * scale;
    const inset = [px(cs.paddingLeft), px(cs.paddingTop), px(cs.paddingRight), px(cs.paddingBottom)];
    const key = scale + ':' + inset.join(',');
    if (key === lastScreen) return;
    lastScreen = key;
    Module._playroom_screen(scale, inset[0], inset[1], inset[2], inset[3]);
  }

  // Played full screen or as an installed app, the browser may hold the screen sideways; where it
  // will not (an ordinary tab), an upright phone shows the game's own turn picture instead.
  function lockLandscape() {
    const o = screen.orientation;
    const standalone = window.matchMedia && (matchMedia('(display-mode: fullscreen)').matches ||
      matchMedia('(display-mode: standalone)').matches);
    if (!o || !o.lock || !(document.fullscreenElement || standalone)) return;
    o.lock('landscape').catch(() => {});
  }
  document.addEventListener('fullscreenchange', lockLandscape);

  function frame(now) {
    if (fault) return;
    requestAnimationFrame(frame);
    let dt = lastTime === null ? 1 / 60 : (now - lastTime) / 1000;
    lastTime = now;
    if (!(dt >= 0)) dt = 0;
    try {
      fitCanvas();
      draw(Module._playroom_frame(dt));
      pumpSound();
    } catch (e) {
      fault = String(e && e.stack || e);
      remember('the game stopped: ' + fault, true);
      console.error(e);
    }
  }

  function draw(ptr) {
    if (!ptr) return;
    const heap = Module.HEAPF32;
    const base = ptr >> 2;
    const count = heap[base];
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = 'rgb(' + ((heap[base + 1] * 255) | 0) + ',' + ((heap[base + 2] * 255) | 0) + ',' +
      ((heap[base + 3] * 255) | 0) + ')';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    // The pictures are drawn near their own size, where plain bilinear filtering is enough.
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'low';
    let texts = null;
    for (let i = 0, p = base + HEADER; i < count; ++i, p += COMMAND) {
      if (heap[p] === TEXT) {
        // A line of text for grown-ups, drawn by the canvas in the page's own fonts.
        if (!texts) texts = JSON.parse(text(Module._playroom_texts()));
        ctx.setTransform(heap[p + 5], heap[p + 6], heap[p + 7], heap[p + 8], heap[p + 9], heap[p + 10]);
        ctx.globalAlpha = heap[p + 14];
        ctx.fillStyle = 'rgb(' + ((heap[p + 11] * 255) | 0) + ',' + ((heap[p + 12] * 255) | 0) + ',' +
          ((heap[p + 13] * 255) | 0) + ')';
        ctx.font = (heap[p + 3] ? 'bold ' : '') + heap[p + 2].toFixed(2) + 'px ' + FONT;
        ctx.textBaseline = 'middle';
        ctx.textAlign = 'left';
        ctx.fillText(texts[heap[p + 1]] || '', 0, 0);
        continue;
      }
      const pic = pictures[heap[p]];
      const sw = heap[p + 3], sh = heap[p + 4];
      ctx.setTransform(heap[p + 5], heap[p + 6], heap[p + 7], heap[p + 8], heap[p + 9], heap[p + 10]);
      ctx.globalAlpha = heap[p + 14];
      if (pic && !pic.img) wantPicture(pic);
      if (pic && pic.ok) {
        const src = heap[p + 15] ? tinted(pic, heap[p + 11], heap[p + 12], heap[p + 13]) : pic.raster;
        ctx.drawImage(src, heap[p + 1], heap[p + 2], sw, sh, 0, 0, sw, sh);
      } else if (!pic || pic.failed) {
        ctx.fillStyle = '#FF99FF'; // a missing picture: a light magenta box, as on the desktop
        ctx.fillRect(0, 0, sw, sh);
      }
    }
  }

  // ---- touches: every pointer (finger, pen, mouse) becomes an engine touch, numbered from 0

  const fingers = new Map(); // pointerId -> finger number

  function freeFinger() {
    const used = new Set(fingers.values());
    let f = 0;
    while (used.has(f)) ++f;
    return f;
  }

  function where(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * canvas.width / (r.width || 1), (e.clientY - r.top) * canvas.height / (r.height || 1)];
  }

  function send(kind, finger, e) {
    if (!ready || fault) return;
    const [x, y] = e ? where(e) : [0, 0];
    Module._playroom_pointer(kind, finger, x, y);
  }

  canvas.addEventListener('pointerdown', lockLandscape, { once: true });
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    startSound();
    if (touchedAt.length < 64) touchedAt.push(e.timeStamp);
    if (e.pointerType === 'mouse' && e.button !== 0) return;
    if (fingers.has(e.pointerId)) send(3, fingers.get(e.pointerId));
    const f = freeFinger();
    fingers.set(e.pointerId, f);
    try { canvas.setPointerCapture(e.pointerId); } catch (_) { /* not capturable: moves still come */ }
    send(0, f, e);
  }, { passive: false });

  canvas.addEventListener('pointermove', (e) => {
    if (fingers.has(e.pointerId)) send(1, fingers.get(e.pointerId), e);
  });

  function lift(e) {
    if (!fingers.has(e.pointerId)) return;
    if (touchedAt.length < 64) touchedAt.push(e.timeStamp);
    send(2, fingers.get(e.pointerId), e);
    fingers.delete(e.pointerId);
    startSound();
  }
  canvas.addEventListener('pointerup', lift);

  function cancel(e) {
    if (!fingers.has(e.pointerId)) return;
    send(3, fingers.get(e.pointerId));
    fingers.delete(e.pointerId);
  }
  canvas.addEventListener('pointercancel', cancel);
  canvas.addEventListener('lostpointercapture', cancel);

  // Nothing of the browser's own: no scrolling, zooming, long-press menus or double-tap zoom.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'gesturechange', 'dblclick', 'contextmenu'])
    document.addEventListener(type, (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });

  function loseTouches() {
    fingers.clear();
    if (ready && !fault) Module._playroom_lose_touches();
  }
  window.addEventListener('blur', loseTouches);
  window.addEventListener('pagehide', loseTouches);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      loseTouches();
      if (audio) audio.ctx.suspend().catch(() => {});
    } else if (audio) {
      audio.ctx.resume().catch(() => {});
    }
  });

  // ---- sound: the game's mixer, made a frame's worth at a time on the main thread and played by
  // an AudioWorklet from a short queue (a sound asked for in a frame starts one frame after the
  // sound of the frame before); where the worklet is missing, a small ScriptProcessorNode plays
  // from the same kind of queue, and mixes itself only what a stalled page left out. Browsers
  // allow sound only after a touch.

  const SOUND_QUEUE_FRAMES = 1024;  // about 23 ms at 44100: what each frame tops the queue up to...
  const SOUND_QUEUE_MOST = 4096;    // ...or, while frames come slowly, a little over the longest of late
  const SCRIPT_FRAMES = 1024;       // the ScriptProcessorNode's block
  const LIMITER_FRAMES = 87;        // the mixer's limiter looks this far ahead: its sound is that late
  const touchedAt = [];             // touches not yet answered by a frame's sound (event times)
  const soundTimes = [];            // the last touches: how long until their frame's sound is heard
  const SOUND_WORKLET = `
    class PlayroomSound extends AudioWorkletProcessor {
      constructor() {
        super();
        this.chunks = [];
        this.at = 0;
        this.port.onmessage = (e) => { this.chunks.push(e.data); };
      }
      process(inputs, outputs) {
        const left = outputs[0][0], right = outputs[0][1] || outputs[0][0];
        for (let i = 0; i < left.length; ++i) {
          const c = this.chunks[0];
          if (!c) { left[i] = 0; right[i] = 0; continue; }  // the page stopped making sound: silence
          left[i] = c[this.at];
          right[i] = c[this.at + 1];
          this.at += 2;
          if (this.at >= c.length) { this.chunks.shift(); this.at = 0; }
        }
        return true;
      }
    }
    registerProcessor('playroom-sound', PlayroomSound);`;

  function soundFrames(n) {
    const p = Module._playroom_audio(n, audio.ctx.sampleRate) >> 2;
    audio.mixed += n;
    return Module.HEAPF32.slice(p, p + 2 * n);
  }

  // Frames made but not yet played, ahead of what the page makes next.
  function soundQueued() {
    if (audio.kind === 'script') return audio.queued;
    const played = Math.floor((audio.ctx.currentTime - audio.since) * audio.ctx.sampleRate);
    let queued = audio.sent - played;
    if (queued < 0) {  // it ran dry (a hidden page, a long frame): start counting afresh
      audio.since = audio.ctx.currentTime;
      audio.sent = 0;
      queued = 0;
    }
    return queued;
  }

  // When the sound of this frame is heard, for the touches it has just handled: the frames
  // ahead of it, the processor's own block, and the context's own latency.
  function timeTouches(queued) {
    if (!touchedAt.length) return;
    const ac = audio.ctx, now = performance.now();
    const block = audio.kind === 'script' ? SCRIPT_FRAMES : 128;
    const ahead = (queued + LIMITER_FRAMES + block) / ac.sampleRate * 1000 +
      ((ac.baseLatency || 0) + (ac.outputLatency || 0)) * 1000;
    for (const t of touchedAt) {
      soundTimes.push({ wait: now - t, ahead, total: now - t + ahead });
    }
    touchedAt.length = 0;
    if (soundTimes.length > 100) soundTimes.splice(0, soundTimes.length - 100);
  }

  // From every frame: keeps SOUND_QUEUE_FRAMES waiting in the processor's queue.
  function pumpSound() {
    if (!audio || (!audio.worklet && audio.kind !== 'script') || audio.ctx.state !== 'running' || !ready || fault) {
      touchedAt.length = 0;
      return;
    }
    const queued = soundQueued();
    timeTouches(queued);
    // The worklet has nobody to make sound when the page is late: while frames come slowly (a
    // busy tablet), the queue holds a little more than the longest recent frame, so it never runs
    // dry between two; at 60 frames a second that is still SOUND_QUEUE_FRAMES.
    const now = performance.now();
    let target = SOUND_QUEUE_FRAMES;
    if (audio.worklet) {
      const gap = audio.lastPump ? (now - audio.lastPump) / 1000 * audio.ctx.sampleRate : 0;
      audio.slowest = Math.max(gap, (audio.slowest || 0) * 0.98);
      target = Math.min(SOUND_QUEUE_MOST, Math.max(SOUND_QUEUE_FRAMES, Math.ceil(audio.slowest * 1.25)));
    }
    audio.lastPump = now;
    const n = target - queued;
    if (n <= 0) return;
    try {
      const chunk = soundFrames(n);
      if (audio.worklet) {
        audio.worklet.port.postMessage(chunk, [chunk.buffer]);
        audio.sent += n;
      } else {
        audio.chunks.push(chunk);
        audio.queued += n;
      }
    } catch (e) { /* no sound this frame; the game goes on */ }
  }

  function startScriptProcessor(ac) {
    // One (unconnected) input: some browsers never call a processor that has none.
    const node = ac.createScriptProcessor(SCRIPT_FRAMES, 1, 2);
    audio.chunks = [];
    audio.at = 0;
    audio.queued = 0;
    node.onaudioprocess = (ev) => {
      const left = ev.outputBuffer.getChannelData(0), right = ev.outputBuffer.getChannelData(1);
      const n = left.length;
      if (!ready || fault) { left.fill(0); right.fill(0); return; }
      try {
        // What the frames left waiting, then (only if the page stalled) the rest mixed now.
        if (audio.queued < n) {
          audio.chunks.push(soundFrames(n - audio.queued));
          audio.queued = n;
        }
        for (let i = 0; i < n; ++i) {
          const c = audio.chunks[0];
          left[i] = c[audio.at];
          right[i] = c[audio.at + 1];
          audio.at += 2;
          if (audio.at >= c.length) { audio.chunks.shift(); audio.at = 0; }
        }
        audio.queued -= n;
      } catch (e) {
        left.fill(0);
        right.fill(0);
      }
    };
    node.connect(ac.destination);
    audio.node = node;
    audio.kind = 'script';
  }

  async function startWorklet(ac) {
    const url = URL.createObjectURL(new Blob([SOUND_WORKLET], { type: 'application/javascript' }));
    try {
      await ac.audioWorklet.addModule(url);
    } finally {
      URL.revokeObjectURL(url);
    }
    const node = new AudioWorkletNode(ac, 'playroom-sound', { numberOfInputs: 0, outputChannelCount: [2] });
    node.connect(ac.destination);
    audio.node = node;
    audio.worklet = node;
    audio.kind = 'worklet';
    audio.since = ac.currentTime;
    audio.sent = 0;
  }

  function startSound() {
    if (!ready || fault) return;
    if (!audio) {
      const AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return;
      let ac;
      try { ac = new AC({ sampleRate: 44100, latencyHint: 'interactive' }); } catch (_) {
        try { ac = new AC({ latencyHint: 'interactive' }); } catch (_) { ac = new AC(); }
      }
      audio = { ctx: ac, node: null, worklet: null, kind: 'starting', since: 0, sent: 0, mixed: 0 };
      if (ac.audioWorklet && typeof AudioWorkletNode === 'function') {
        startWorklet(ac).catch(() => startScriptProcessor(ac));
      } else {
        startScriptProcessor(ac);
      }
    }
    if (audio.ctx.state !== 'running' && !document.hidden) audio.ctx.resume().catch(() => {});
  }

  // ---- offline: the worker keeps a copy of the site (only on https or this machine itself)

  // Started once the page has every picture, so that the worker's copy comes out of what the
  // browser has just fetched and the first screen never waits behind it.
  function startOfflineWorker() {
    if (workerStarted) return;
    workerStarted = true;
    if ('serviceWorker' in navigator && window.isSecureContext) navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  // ---- a small debug hook for tests and curious developers

  // Screen pixels of the canvas to page (CSS) coordinates.
  function toPage(o) {
    if (!o || typeof o.x !== 'number') return o;
    const r = canvas.getBoundingClientRect();
    o.pageX = r.left + o.x * r.width / canvas.width;
    o.pageY = r.top + o.y * r.height / canvas.height;
    return o;
  }

  window.playroom = {
    ready: () => ready && !fault,
    fault: () => fault,
    // The way the sound goes and, for the last touches, milliseconds from the touch to the end of
    // the frame that handled it (wait), from there to the speaker (ahead), and both (total).
    sound: () => audio && {
      path: audio.kind,
      state: audio.ctx.state,
      rate: audio.ctx.sampleRate,
      baseLatency: audio.ctx.baseLatency || 0,
      outputLatency: audio.ctx.outputLatency || 0,
      frames: audio.mixed,
      times: soundTimes.slice(),
    },
    state: () => {
      if (!ready || fault) return null;
      const s = JSON.parse(text(Module._playroom_state()));
      s.touchables.forEach(toPage);
      s.pieces.forEach((p) => { toPage(p); toPage(p.place); });
      s.audio = audio ? audio.ctx.state : 'off';
      s.audioPath = audio ? audio.kind : 'off';
      s.audioFrames = audio ? audio.mixed : 0;
      s.pictures = {
        total: pictures.length,
        asked: pictures.filter((p) => p.img).length,
        loaded: pictures.filter((p) => p.ok).length,
        failed: pictures.filter((p) => p.failed).map((p) => p.name),
      };
      s.canvas = { width: canvas.width, height: canvas.height };
      return s;
    },
    piece: (path) => {
      if (!ready || fault) return null;
      const n = Module.lengthBytesUTF8(path) + 1;
      const p = Module._malloc(n);
      try {
        Module.stringToUTF8(path, p, n);
        return toPage(JSON.parse(text(Module._playroom_object(p))));
      } finally {
        Module._free(p);
      }
    },
    log: () => logLines.slice(),
    opened: () => opened.slice(),
  };
})();
