// The gentle end in the browser: a tablet whose child has used up today's ten minutes opens on
// the goodnight picture, the board behind it does not answer, the padlock and a grown-up's year
// open the board, and it stays open when the page is opened again that day.
//
//   node goodnight_test.js SITE_DIR OUT_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const { checklist, sleep, startServer, launch, pageTools, storeFile, localDay } = require('./page_kit');

const site = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web', 'site'));
const out = path.resolve(process.argv[3] || path.join(__dirname, '..', '..', 'build', 'web-test'));
const VIEW = { width: 1024, height: 768 };

const { check, failed } = checklist();

// The store as the game writes it: ten minutes a day chosen, ten minutes played today (the local
// calendar day, in days since 1970), the consent given and the rating done.
function storeText(localDay) {
  const entries = [
    ['IsPrivacyAgree', 1], ['PlayLimitDay', localDay], ['PlayLimitDaySeconds', 600], ['PlayLimitMinutes', 10],
    ['PlayLimitPer', 0], ['RateGood', 1], ['RateShow', 1],
  ];
  return storeFile(entries.map(([k, v]) => ['i', k, v]));
}

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const { server, url } = await startServer(site);
  const browser = await launch();
  try {
    const context = await browser.newContext({ viewport: VIEW, deviceScaleFactor: 1, hasTouch: true });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    const cdp = await context.newCDPSession(page);
    const { load, tap } = pageTools(page, cdp, url);
    const object = (p) => page.evaluate((q) => window.playroom.piece(q), p);

    // The store is put in place from a file of the site, before the game's page is opened.
    await page.goto(url + 'manifest.webmanifest');
    const day = await localDay(page);
    await page.evaluate((text) => window.localStorage.setItem('playroom.store', text), storeText(day));

    await load();
    const shown = await object('GoodNight/Picture');
    check(shown && shown.active, 'ten minutes played today: the page opens on the goodnight picture');
    await sleep(9000);  // the sun has gone to bed
    await page.screenshot({ path: path.join(out, 'goodnight-tablet.png') });

    const food = await object('Menu/MenuPanel/GameList/Board/Food');
    const start = await object('Menu/MenuPanel/StartPage/Start/Button');
    if (start) await tap(start.pageX, start.pageY);
    await sleep(2000);
    if (food) await tap(food.pageX, food.pageY);
    await sleep(800);
    check((await page.evaluate(() => window.playroom.state().scene)) === 0, 'the board behind the picture does not answer');

    const padlock = await object('GoodNight/Picture/Parents');
    check(padlock && padlock.active, 'the padlock is on the picture');
    if (padlock) await tap(padlock.pageX, padlock.pageY);
    await sleep(700);
    for (const d of '1980') {
      const key = await object('ParentControl/Gate/Card/Pad/Key' + d);
      if (key) await tap(key.pageX, key.pageY);
      await sleep(150);
    }
    await sleep(500);
    const after = await object('GoodNight/Picture');
    check(after && !after.active, 'a grown-up through the gate opens the board');

    await load();
    await sleep(1000);
    const later = await object('GoodNight/Picture');
    check(later && !later.active, 'opened again the same day, the page shows the board');
    check(errors.length === 0, 'no page errors' + (errors.length ? ': ' + errors.join('; ') : ''));
  } finally {
    await browser.close();
    server.kill();
  }
}

main().then(() => {
  console.log(failed() ? failed() + ' failed' : 'goodnight in the browser: ok');
  process.exit(failed() ? 1 : 0);
}, (e) => {
  console.error(e);
  process.exit(1);
});
