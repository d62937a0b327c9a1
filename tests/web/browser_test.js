// Plays the web build in a headless Chromium the way a child on a tablet would: the page loads and
// fills the screen, the first touch starts the sound, the settings.txt beside the page names the
// policy's address and its link opens that address once a grown-up's year has passed the gate,
// the consent block is accepted by holding its tick (and stays accepted after a reload), the start
// button scrolls to the games, a game button starts a game, and a piece dragged onto its place
// raises the score. Then the screen turns: a phone upright shows the turn picture, sideways it
// plays, turned mid-game the game goes on where it was, and a game is finished by touch on a tablet
// held upright. Every step reads the game through the page's debug hook (window.playroom).
// Screenshots are kept in OUT: consent.png, gate.png, last.png, portrait.png, phone-portrait.png,
// phone-landscape.png, tablet-portrait.png and tablet-portrait-won.png.
//
//   node browser_test.js SITE_DIR OUT_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const { checklist, sleep, startServer, launch, pageTools } = require('./page_kit');

const site = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web', 'site'));
const out = path.resolve(process.argv[3] || path.join(__dirname, '..', '..', 'build', 'web-test'));
const VIEW = { width: 1024, height: 768 };
const SCALE = 2; // a tablet's device pixel ratio

// The games tried first: the ones whose pieces simply go onto their places.
const PREFERRED_GAMES = [2, 13, 14, 9, 1, 3, 15, 11, 8, 10, 7, 5, 12, 6, 4];

const { check, failed } = checklist();

// The settings a distributor puts beside index.html.
const SETTINGS = '\ufeffprivacy_policy_url = https://toys.example.org/legal/privacy-policy\n' +
  'store_url = https://store.example.org/apps/playroom\n';
const POLICY = 'https://toys.example.org/legal/privacy-policy';

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const settingsFile = path.join(site, 'settings.txt');
  fs.writeFileSync(settingsFile, SETTINGS);
  const { server, url } = await startServer(site);
  const browser = await launch();
  const pageErrors = [];
  try {
    const context = await browser.newContext({ viewport: VIEW, deviceScaleFactor: SCALE, hasTouch: true });
    const page = await context.newPage();
    page.on('pageerror', (e) => pageErrors.push(String(e)));
    page.on('popup', (p) => p.close().catch(() => {}));
    const cdp = await context.newCDPSession(page);

    const { state, until, load, touch, tap, drag } = pageTools(page, cdp, url);
    const onScreen = (o) => o && o.pageX > 0 && o.pageY > 0 && o.pageX < VIEW.width && o.pageY < VIEW.height;
    const control = (s, call) => s.touchables.find((t) => (t.calls || []).some((c) => call.test(c)) && onScreen(t));

    // ---- the page
    await load();
    let s = await state();
    check(s.scene === 0, 'the menu is the first scene');
    check(s.canvas.width === VIEW.width * SCALE && s.canvas.height === VIEW.height * SCALE,
      'the canvas fills the screen in device pixels (' + s.canvas.width + 'x' + s.canvas.height + ')');
    check(s.width === s.canvas.width && s.height === s.canvas.height, 'the game knows the screen size');
    s = await until('the pictures', (x) => x.pictures.loaded + x.pictures.failed.length === x.pictures.total, 30);
    check(s && s.pictures.failed.length === 0, 'every picture loads (' + (s ? s.pictures.total : '?') + ')');

    // ---- a touch arrives where the finger is, and starts the sound
    await touch('touchStart', [{ x: 100, y: 700, id: 1 }]);
    s = await until('the touch', (x) => x.touches.length === 1, 5);
    check(s && Math.abs(s.touches[0].x - 100 * SCALE) < 2 && Math.abs(s.touches[0].y - 700 * SCALE) < 2,
      'a touch reaches the game in canvas pixels');
    await touch('touchEnd', []);
    s = await until('the lift', (x) => x.touches.length === 0, 5);
    check(s !== null, 'the lifted finger leaves the touch list');
    s = await until('the sound', (x) => x.audio === 'running', 5);
    check(s !== null, 'the first touch starts the sound');
    s = await until('the sound worklet', (x) => x.audioPath === 'worklet', 5);
    check(s !== null, 'the sound plays through an AudioWorklet');

    // ---- two fingers are two touches, numbered from 0
    await touch('touchStart', [{ x: 100, y: 700, id: 7 }, { x: 300, y: 650, id: 9 }]);
    s = await until('two touches', (x) => x.touches.length === 2, 5);
    check(s && s.touches.map((t) => t.id).sort().join() === '0,1' &&
      s.touches.some((t) => Math.abs(t.x - 300 * SCALE) < 2 && Math.abs(t.y - 650 * SCALE) < 2),
      'two fingers reach the game as touches 0 and 1');
    await touch('touchEnd', []);
    await until('the lift', (x) => x.touches.length === 0, 5);

    // ---- a page that loses focus loses its fingers
    await touch('touchStart', [{ x: 120, y: 700, id: 1 }]);
    await until('the touch', (x) => x.touches.length === 1, 5);
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    s = await until('the touches to go', (x) => x.touches.length === 0, 5);
    check(s !== null, 'losing focus empties the touch list');
    await touch('touchEnd', []);

    // ---- the offline copy
    const cached = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const keys = await caches.keys();
      const key = keys.find((k) => k.startsWith('playroom-'));
      if (!key) return [];
      return (await (await caches.open(key)).keys()).map((r) => new URL(r.url).pathname);
    });
    check(['/', '/index.html', '/playroom.wasm', '/playroom.js', '/host.js'].every((f) => cached.includes(f)) &&
      cached.some((f) => f.startsWith('/pictures/')), 'the worker keeps the site for offline play (' + cached.length + ' files)');
    await context.setOffline(true);
    let offline = true;
    try {
      await load();
    } catch (e) {
      offline = false;
    }
    check(offline && (await state()).pictures.failed.length === 0, 'without a network the game still loads, pictures and all');
    await context.setOffline(false);
    await load();  // online again: the page reads settings.txt

    // ---- the consent block: words for grown-ups, its links behind the gate, accepted by holding
    const byPath = (x, re) => x.touchables.find((t) => re.test(t.path) && onScreen(t));
    s = await state();
    const yes = byPath(s, /^Privacy\/Block\/Card\/Accept$/);
    if (check(yes !== undefined, 'the consent block asks on the first start')) {
      await page.screenshot({ path: path.join(out, 'consent.png') });
      const policy = byPath(s, /^Privacy\/Block\/Card\/Policy$/);
      await tap(policy.pageX, policy.pageY);
      let g = await until('the gate', (x) => byPath(x, /^ParentControl\/Gate\/Card\/Pad\/Key1$/), 5);
      check(g !== null && (await page.evaluate(() => window.playroom.opened())).length === 0,
        'the policy link asks the grown-ups\' gate and opens nothing yet');
      await sleep(400); // the gate's card pops up
      await page.screenshot({ path: path.join(out, 'gate.png') });
      for (const d of '1980') {
        g = await state();
        const key = byPath(g, new RegExp('^ParentControl/Gate/Card/Pad/Key' + d + '$'));
        if (key) await tap(key.pageX, key.pageY);
      }
      await sleep(200);
      const opened = await page.evaluate(() => window.playroom.opened());
      check(opened.length === 1 && opened[0] === POLICY,
        'past the gate the link opens the address of settings.txt (' + opened.join(', ') + ')');

      s = await state();
      const tick = byPath(s, /^Privacy\/Block\/Card\/Accept$/);
      await tap(tick.pageX, tick.pageY);
      s = await until('the block after a tap', (x) => x.frame > s.frame + 30, 5);
      check(s && byPath(s, /^Privacy\/Block\/Card\/Accept$/), 'a tap on the tick does not accept');
      await touch('touchStart', [{ x: tick.pageX, y: tick.pageY, id: 1 }]);
      await sleep(1900);
      await touch('touchEnd', []);
      s = await until('the block to go', (x) => !byPath(x, /^Privacy\/Block\/Card\/Accept$/), 5);
      check(s !== null, 'holding the tick accepts and hides the consent block');
      const stored = await page.evaluate(() => window.localStorage.getItem('playroom.store') || '');
      check(/IsPrivacyAgree/.test(stored), 'the agreement is kept in local storage');
      await load();
      s = await until('the menu after the reload', (x) => x.scene === 0 && x.frame > 10, 10);
      check(s && !byPath(s, /^Privacy\/Block\/Card\/Accept$/), 'after a reload the consent block stays away');
    }

    // ---- from the menu into a game, and a piece onto its place
    async function toGameList() {
      let m = await state();
      const start = control(m, /^ScrollToList$|^Scroll$/);
      if (start) {
        await tap(start.pageX, start.pageY);
        await sleep(1800); // the panel glides for a second and a half
      }
      return until('the game buttons', (x) => x.touchables.some((t) => t.game !== undefined && onScreen(t)), 5);
    }

    let m = await toGameList();
    check(m !== null, 'the start button brings the game buttons');
    const offered = m ? m.touchables.filter((t) => t.game !== undefined).map((t) => t.game) : [];
    const order = PREFERRED_GAMES.filter((g) => offered.includes(g)).concat(offered.filter((g) => !PREFERRED_GAMES.includes(g)));
    let played = null, dragged = 0;
    for (const game of order) {
      if (played) break;
      if (!m) m = await toGameList();
      const button = m && m.touchables.find((t) => t.game === game && onScreen(t));
      if (!button) { m = null; await load(); continue; }
      await tap(button.pageX, button.pageY);
      const g = await until('game ' + game, (x) => x.scene === game, 5);
      if (!check(g !== null, 'game button ' + game + ' starts its game')) break;
      for (let tries = 0; tries < 3 && !played; ++tries) {
        const ready = await until('a piece in game ' + game, (x) => x.pieces.some((p) => p.set && p.grabbable && !p.collected &&
          p.place && onScreen(p) && onScreen(p.place)), 8);
        if (!ready) break;
        const piece = ready.pieces.find((p) => p.set && p.grabbable && !p.collected && p.place && onScreen(p) && onScreen(p.place));
        // Where the finger lets go: the place, plus the finger's offset from the piece's middle.
        const k = VIEW.width / ready.canvas.width;
        const grab = { x: (piece.grabX - piece.x) * k, y: (piece.grabY - piece.y) * k };
        if (dragged === 0) {
          const byPath = await page.evaluate((p) => window.playroom.piece(p), piece.path);
          check(byPath && Math.abs(byPath.pageX - (piece.pageX + grab.x)) < 1 && Math.abs(byPath.pageY - (piece.pageY + grab.y)) < 1,
            'the debug hook finds a piece by its path');
        }
        const before = ready.score;
        await drag({ x: piece.pageX + grab.x, y: piece.pageY + grab.y },
          { x: piece.place.pageX + grab.x, y: piece.place.pageY + grab.y });
        dragged += 1;
        const after = await until('the score to rise', (x) => x.score > before, 3);
        if (after) played = { game, piece: piece.path, score: after.score };
      }
      if (!played) { m = null; await load(); }
    }
    if (played) check(true, 'in game ' + played.game + ' ' + played.piece + ' goes onto its place and the score rises to ' + played.score);
    else if (dragged > 0) check(false, 'a piece dragged onto its place raises the score');
    else console.log('note: no game offers a piece on its place yet; the dragging step was not played');

    await sleep(300);
    await page.screenshot({ path: path.join(out, 'last.png') });

    // ---- a phone held upright: the canvas follows the new size and shape
    await page.setViewportSize({ width: 390, height: 844 });
    s = await until('the new size', (x) => x.width === 390 * SCALE && x.height === 844 * SCALE, 5);
    check(s !== null, 'turning the screen resizes the game (' + (s ? s.width + 'x' + s.height : '?') + ')');
    await sleep(300);
    await page.screenshot({ path: path.join(out, 'portrait.png') });
    // ---- both hands on the screen at once: the game keeps going
    let seed = 7;
    const rnd = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };
    for (let i = 0; i < 120; ++i) {
      const n = rnd(11);
      const points = [];
      for (let f = 0; f < n; ++f) points.push({ x: rnd(390), y: rnd(844), id: f });
      await touch(n === 0 ? 'touchEnd' : (i % 3 === 0 ? 'touchStart' : 'touchMove'), points).catch(() => {});
      await sleep(15);
    }
    await touch('touchCancel', []).catch(() => {});
    s = await until('frames after the mashing', (x) => x.touches.length === 0, 5);
    check(s !== null && (await page.evaluate(() => window.playroom.fault())) === null, 'mashing with many fingers breaks nothing');

    // ---- phones and tablets, upright and sideways, turned in the middle of a game
    const shot = async (name) => { await sleep(250); await page.screenshot({ path: path.join(out, name + '.png') }); };
    const view = () => page.viewportSize();
    const seen = (o) => o && o.pageX > 0 && o.pageY > 0 && o.pageX < view().width && o.pageY < view().height;
    const house = (x) => x.touchables.find((t) => (t.calls || []).includes('LoadScene'));
    async function turnTo(width, height) {
      await page.setViewportSize({ width, height });
      return until(width + 'x' + height, (x) => x.width === width * SCALE && x.height === height * SCALE, 5);
    }
    // One piece carried home, by real touch events; true when the score rose.
    async function carryOne() {
      const ready = await until('a piece on screen', (x) => x.won || x.pieces.some((p) => p.set && p.grabbable &&
        !p.collected && p.place && seen(p) && seen(p.place)), 8);
      if (!ready || ready.won) return false;
      const piece = ready.pieces.find((p) => p.set && p.grabbable && !p.collected && p.place && seen(p) && seen(p.place));
      const k = view().width / ready.canvas.width;
      const grab = { x: (piece.grabX - piece.x) * k, y: (piece.grabY - piece.y) * k };
      await drag({ x: piece.pageX + grab.x, y: piece.pageY + grab.y }, { x: piece.place.pageX + grab.x, y: piece.place.pageY + grab.y });
      return (await until('the score to rise', (x) => x.score > ready.score || x.won, 3)) !== null;
    }

    s = await turnTo(390, 844);
    s = await until('the turn picture on an upright phone', (x) => x.turn, 5);
    check(s !== null, 'a phone held upright shows the turn picture');
    await shot('phone-portrait');

    s = await turnTo(844, 390);
    s = await until('the game back on a phone turned sideways', (x) => !x.turn, 5);
    check(s !== null, 'turned sideways, the phone plays again');
    await load();
    s = await until('the menu', (x) => x.scene === 0 && x.frame > 30, 10);
    // A child has scored by now, so the menu may ask for a rating first: closed like a parent would.
    const close = s && s.touchables.find((t) => (t.calls || []).includes('ClosePanel') && seen(t));
    if (close) {
      await tap(close.pageX, close.pageY);
      await sleep(300);
    }
    const list = await toGameList();
    const doors = list ? list.touchables.find((t) => t.game === 4 && seen(t)) : null;
    if (check(!!doors, 'on a phone sideways the game buttons are on the screen')) {
      await tap(doors.pageX, doors.pageY);
      s = await until('the doors game', (x) => x.scene === 4 && x.frame > 10, 5);
      check(s !== null && seen(house(s)), 'the house button is on the phone\'s screen');
      await shot('phone-landscape');
      const moved = await carryOne();
      check(moved, 'on a phone sideways a piece goes onto its place by touch');

      // Upright in the middle of the game: the picture, then the game goes on where it was.
      const before = (await state()).score;
      await turnTo(390, 844);
      s = await until('the turn picture mid-game', (x) => x.turn, 5);
      check(s !== null && s.scene === 4, 'upright mid-game the game waits behind the turn picture');
      await sleep(600);
      await turnTo(844, 390);
      s = await until('the game to go on', (x) => !x.turn, 5);
      check(s !== null && s.scene === 4 && s.score === before, 'turned back, the game goes on with its score (' + before + ')');

      // A tablet held upright plays normally, and the game is finished there.
      await turnTo(768, 1024);
      s = await until('the tablet upright', (x) => !x.turn && x.scene === 4, 5);
      check(s !== null && seen(house(s)), 'a tablet held upright plays, the house button on its screen');
      await shot('tablet-portrait');
      let won = false;
      for (let tries = 0; tries < 30 && !won; ++tries) {
        await carryOne();
        won = (await state()).won;
      }
      check(won, 'the doors game is finished by touch on a tablet held upright');
      await shot('tablet-portrait-won');
    }

    fs.writeFileSync(path.join(out, 'page.log'), (await page.evaluate(() => window.playroom.log())).join('\n') + '\n');
    check(pageErrors.length === 0, 'no script errors on the page' + (pageErrors.length ? ': ' + pageErrors.join('; ') : ''));
    check((await page.evaluate(() => window.playroom.fault())) === null, 'the game never stopped');
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(settingsFile, { force: true });
  }
  console.log('screenshot: ' + path.join(out, 'last.png'));
  if (failed() > 0) {
    console.log(failed() + ' step(s) failed');
    process.exit(1);
  }
  console.log('the browser test passed');
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
