// The web folder as a static host would serve it: under a sub-path (/games/playroom/) next to
// other sites. Every file the page asks for must come from inside that path, the offline worker
// must be scoped to it, a game must play there by touch, and after the first visit the page must
// load and play with the network gone.
//
//   node subpath_test.js SITE_DIR OUT_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const { checklist, sleep, startServer, launch, pageTools } = require('./page_kit');

const site = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web', 'site'));
const out = path.resolve(process.argv[3] || path.join(__dirname, '..', '..', 'build', 'web-test'));
const BASE = '/games/playroom/';
const VIEW = { width: 1024, height: 768 };

const { check, failed } = checklist();

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const { server, url } = await startServer(site, ['--base', BASE]);
  check(url.endsWith(BASE), 'the site is served at ' + url);
  const browser = await launch();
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
    const { state, until, load, tap, drag } = pageTools(page, cdp, url);
    const onScreen = (o) => o && o.pageX > 0 && o.pageY > 0 && o.pageX < VIEW.width && o.pageY < VIEW.height;
    const control = (s, call) => s.touchables.find((t) => (t.calls || []).some((c) => call.test(c)) && onScreen(t));
    // From the menu into a game, a piece onto its place: true when the score rose.
    async function playOnePiece() {
      let s = await state();
      const accept = (x) => x.touchables.find((t) => /^Privacy\/Block\/Card\/Accept$/.test(t.path) && onScreen(t));
      const yes = accept(s);
      if (yes) {
        await tap(yes.pageX, yes.pageY, 2200);
        await until('the consent to go', (x) => !accept(x), 5);
      }
      // The rate prompt may ask on a later start: a grown-up would close it.
      s = await state();
      const close = s.touchables.find((t) => /^RatePrompt\//.test(t.path) && (t.calls || []).includes('ClosePanel') && onScreen(t));
      if (close) {
        await tap(close.pageX, close.pageY, 80);
        await sleep(600);
      }
      s = await state();
      const start = control(s, /^ScrollToList$|^Scroll$/);
      if (start) {
        await tap(start.pageX, start.pageY, 80);
        await sleep(1800);
      }
      for (const game of [14, 2, 13, 9, 1]) {
        s = await until('the game buttons', (x) => x.touchables.some((t) => t.game !== undefined && onScreen(t)), 5);
        const button = s && s.touchables.find((t) => t.game === game && onScreen(t));
        if (!button) continue;
        await tap(button.pageX, button.pageY, 80);
        const ready = await until('a piece in game ' + game, (x) => x.scene === game && x.pieces.some((p) => p.set && p.grabbable && !p.collected &&
          p.place && onScreen(p) && onScreen(p.place)), 10);
        if (!ready) return false;
        const piece = ready.pieces.find((p) => p.set && p.grabbable && !p.collected && p.place && onScreen(p) && onScreen(p.place));
        const k = VIEW.width / ready.canvas.width;
        const grab = { x: (piece.grabX - piece.x) * k, y: (piece.grabY - piece.y) * k };
        await drag({ x: piece.pageX + grab.x, y: piece.pageY + grab.y },
          { x: piece.place.pageX + grab.x, y: piece.place.pageY + grab.y });
        return (await until('the score to rise', (x) => x.score > ready.score, 3)) !== null;
      }
      return false;
    }

    await load();
    const s = await until('the pictures', (x) => x.pictures.loaded + x.pictures.failed.length === x.pictures.total, 30);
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
      const off = await until('the pictures', (x) => x.pictures.loaded + x.pictures.failed.length === x.pictures.total, 30);
      check(off && off.pictures.failed.length === 0, 'offline, every picture is there');
      check(await playOnePiece(), 'offline, a game still plays');
      await page.screenshot({ path: path.join(out, 'subpath-offline.png') });
    }
    check(errors.length === 0, 'no script errors' + (errors.length ? ': ' + errors.join('; ') : ''));
  } finally {
    await browser.close();
    server.kill();
  }
  if (failed() > 0) {
    console.log(failed() + ' step(s) failed');
    process.exit(1);
  }
  console.log('the sub-path test passed');
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
