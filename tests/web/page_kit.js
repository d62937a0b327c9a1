// What the browser tests share: a checklist of steps, the site served by scripts/serve-web.js,
// a headless Chromium, and a page driven by real touch events through the DevTools protocol and
// read through the game's debug hook (window.playroom).
'use strict';

const { spawn, execFileSync } = require('child_process');
const path = require('path');
const { chromium } = require('playwright-core');

const serveScript = path.join(__dirname, '..', '..', 'scripts', 'serve-web.js');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Each step prints "ok" or "FAIL"; failed() says how many failed.
function checklist() {
  let failures = 0;
  return {
    check(ok, what) {
      console.log((ok ? 'ok   ' : 'FAIL ') + what);
      if (!ok) failures += 1;
      return ok;
    },
    failed: () => failures,
  };
}

function findChromium() {
  if (process.env.PLAYROOM_CHROMIUM) return process.env.PLAYROOM_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name], { encoding: 'utf8' }).trim();
    } catch (_) { /* next */ }
  }
  throw new Error('no chromium on PATH');
}

// serve-web.js on a free port; resolves with the server and the address it printed.
function startServer(site, extra = []) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [serveScript, '--port', '0', '--dir', site, ...extra],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let buffer = '';
    server.stdout.on('data', (d) => {
      buffer += d;
      const m = /served at (http:\/\/\S+)/.exec(buffer);
      if (m) resolve({ server, url: m[1] });
    });
    server.on('exit', (code) => reject(new Error('serve-web.js stopped with ' + code)));
    setTimeout(() => reject(new Error('serve-web.js did not start')), 10000);
  });
}

// A headless Chromium without its background traffic; the sandbox is left out only for root.
function launch() {
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

// The game on one page: its state, waits on it, loading it, and a finger on the screen.
function pageTools(page, cdp, url) {
  const state = () => page.evaluate(() => window.playroom.state());
  async function until(what, test, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const s = await state();
      if (s && test(s)) return s;
      if (Date.now() > end) {
        console.log('  gave up waiting for ' + what);
        return null;
      }
      await sleep(100);
    }
  }
  async function load() {
    await page.goto(url);
    await page.waitForFunction(() => window.playroom && window.playroom.ready() && window.playroom.state().frame > 3,
      null, { timeout: 60000 });
  }
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  // A finger down and up again; held for `ms`, long enough for a grown-up's hold when asked.
  async function tap(x, y, ms = 80) {
    await touch('touchStart', [{ x, y, id: 1 }]);
    await sleep(ms);
    await touch('touchEnd', []);
    await sleep(80);
  }
  async function drag(from, to) {
    await touch('touchStart', [{ x: from.x, y: from.y, id: 1 }]);
    await sleep(100);
    const steps = 12;
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await touch('touchMove', [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }]);
      await sleep(40);
    }
    await sleep(150); // the last move is drawn before the finger lifts
    await touch('touchEnd', []);
  }
  return { state, until, load, touch, tap, drag };
}

// A store file as the game writes it, from [type, key, value] entries ('i' a number, 's' words),
// sealed with the checksum of everything above its last line.
function crc32(text) {
  let crc = 0xFFFFFFFF;
  for (const byte of Buffer.from(text, 'utf8')) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xEDB88320 & -(crc & 1));
  }
  return (~crc >>> 0).toString(16).padStart(8, '0');
}
function storeFile(entries) {
  let body = 'playroom-store 1\n';
  for (const [t, k, v] of entries) body += t + '\t' + k + '\t' + v + '\n';
  return body + 'end\t' + entries.length + '\t' + crc32(body) + '\n';
}

// The page's local calendar day, in days since 1970, as the game counts its days.
const localDay = (page) =>
  page.evaluate(() => Math.floor((Date.now() - new Date().getTimezoneOffset() * 60000) / 86400000));

module.exports = { checklist, sleep, startServer, launch, pageTools, storeFile, localDay };
