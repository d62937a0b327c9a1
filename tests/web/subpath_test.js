// The web folder as a static host would serve it: under a sub-path (/games/playroom/) next to
// other sites. Every file the page asks for must come from inside that path, the offline worker
// must be scoped to it, a game must play there by touch, and after the first visit the page must
// load and play with the network gone.
//
//   node subpath_test.js SITE_DIR OUT_DIR
'use strict';

const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const site = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web', 'site'));
const out = path.resolve(process.argv[3] || path.join(__dirname, '..', '..', 'build', 'web-test'));
const serveScript = path.join(__dirname, '..', '..', 'scripts', 'serve-web.js');
const BASE = '/games/playroom/';
const VIEW = { width: 1024, height: 768 };

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures += 1;
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function findChromium() {
  if (process.env.PLAYROOM_CHROMIUM) return process.env.PLAYROOM_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser || command -v google-chrome'],
    { encoding: 'utf8' }).trim();
}

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [serveScript, '--port', '0', '--dir', site, '--base', BASE],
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

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const { server, url } = await startServer();
  check(url.endsWith(BASE), 'the site is served at ' + url);
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
  try {
    const context = await browser.newContext({ viewport: VIEW, deviceScaleFactor: 1, hasTouch: true });
    const page = await context.newPage();
    const outside = [];
    const errors = [];
    page.on('request', (r) => {
      const u = new URL(r.url());
      if (u.protocol.startsWith('http') && !u.pathname.startsWith(BASE)) outside.push(u.pathname);
    });
    page.on('pageerror', (e) => errors.push(String(e)));
    page.on('popup', (p) => p.close().catch(() => {}));
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const state = () => page.evaluate(() => window.playroom.state());
    async function until(test, seconds) {
      const end = Date.now() + seconds * 1000;
      for (;;) {
        const s = await state();
        if (s && test(s)) return s;
        if (Date.now() > end) return null;
        await sleep(100);
      }
    }
    async function load() {
      await page.goto(url);
      await page.waitForFunction(() => window.playroom && window.playroom.ready() && window.playroom.state().frame > 3,
        null, { timeout: 60000 });
    }
    const onScreen = (o) => o && o.pageX > 0 && o.pageY > 0 && o.pageX < VIEW.width && o.pageY < VIEW.height;
    const control = (s, call) => s.touchables.find((t) => (t.calls || []).some((c) => call.test(c)) && onScreen(t));
    // A press held for a while: a tap for a button, and long enough for a grown-up's hold.
    async function press(x, y, ms) {
      await touch('touchStart', [{ x, y, id: 1 }]);
      await sleep(ms);
      await touch('touchEnd', []);
      await sleep(100);
    }
    async function drag(from, to) {
      await touch('touchStart', [{ x: from.x, y: from.y, id: 1 }]);
      await sleep(100);
      for (let i = 1; i <= 12; ++i) {
        const t = i / 12;
        await touch('touchMove', [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }]);
        await sleep(40);
      }
      await sleep(150);
      await touch('touchEnd', []);
    }
    // From the menu into a game, a piece onto its place: true when the score rose.
    async function playOnePiece() {
      let s = await state();
      const yes = control(s, /^ClickYes$/);
      if (yes) {
        await press(yes.pageX, yes.pageY, 2200);
        await until((x) => !control(x, /^ClickYes$/), 5);
      }
      // The rate prompt may ask on a later start: a grown-up would close it.
      s = await state();
      const close = s.touchables.find((t) => /^RatePrompt\//.test(t.path) && (t.calls || []).includes('ClosePanel') && onScreen(t));
      if (close) {
        await press(close.pageX, close.pageY, 80);
        await sleep(600);
      }
      s = await state();
      const start = control(s, /^ScrollToList$|^Scroll$/);
      if (start) {
        await press(start.pageX, start.pageY, 80);
        await sleep(1800);
      }
      for (const game of [14, 2, 13, 9, 1]) {
        s = await until((x) => x.touchables.some((t) => t.game !== undefined && onScreen(t)), 5);
        const button = s && s.touchables.find((t) => t.game === game && onScreen(t));
        if (!button) continue;
        await press(button.pageX, button.pageY, 80);
        const ready = await until((x) => x.scene === game && x.pieces.some((p) => p.set && p.grabbable && !p.collected &&
          p.place && onScreen(p) && onScreen(p.place)), 10);
        if (!ready) return false;
        const piece = ready.pieces.find((p) => p.set && p.grabbable && !p.collected && p.place && onScreen(p) && onScreen(p.place));
        const k = VIEW.width / ready.canvas.width;
        const grab = { x: (piece.grabX - piece.x) * k, y: (piece.grabY - piece.y) * k };
        await drag({ x: piece.pageX + grab.x, y: piece.pageY + grab.y },
          { x: piece.place.pageX + grab.x, y: piece.place.pageY + grab.y });
        return (await until((x) => x.score > ready.score, 3)) !== null;
      }
      return false;
    }

    await load();
    const s = await until((x) => x.pictures.loaded + x.pictures.failed.length === x.pictures.total, 30);
    check(s && s.pictures.failed.length === 0, 'every picture loads under ' + BASE);
    const scope = await page.evaluate(async () => (await navigator.serviceWorker.ready).scope);
    check(new URL(scope).pathname === BASE, 'the offline worker is scoped to its folder (' + scope + ')');
    check(await playOnePiece(), 'a game plays there: a piece dragged onto its place raises the score');
    check(outside.length === 0, 'the page asks for nothing outside its folder' + (outside.length ? ': ' + outside.join(' ') : ''));

    await context.setOffline(true);
    let loaded = true;
    try {
      await load();
    } catch (_) {
      loaded = false;
    }
    check(loaded, 'without a network the page loads from the worker\'s copy');
    if (loaded) {
      const off = await until((x) => x.pictures.loaded + x.pictures.failed.length === x.pictures.total, 30);
      check(off && off.pictures.failed.length === 0, 'offline, every picture is there');
      check(await playOnePiece(), 'offline, a game still plays');
      await page.screenshot({ path: path.join(out, 'subpath-offline.png') });
    }
    check(errors.length === 0, 'no script errors' + (errors.length ? ': ' + errors.join('; ') : ''));
  } finally {
    await browser.close();
    server.kill();
  }
  if (failures > 0) {
    console.log(failures + ' step(s) failed');
    process.exit(1);
  }
  console.log('the sub-path test passed');
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
