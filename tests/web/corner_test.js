// The grown-ups' corner in the browser: on a tablet whose child has played today and two days
// ago, the padlock and a grown-up's year open the corner, its chart shows those days for the week
// and the month, the games' rows are there, and the close control puts it away.
//
//   node corner_test.js SITE_DIR OUT_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const { checklist, sleep, startServer, launch, pageTools, storeFile, localDay } = require('./page_kit');

const site = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web', 'site'));
const out = path.resolve(process.argv[3] || path.join(__dirname, '..', '..', 'build', 'web-test'));
const VIEW = { width: 1024, height: 768 };

const { check, failed } = checklist();

// The store as the game writes it: the consent given, the rating done, and the play history of
// today (the local calendar day, in days since 1970) and two days before.
function storeText(localDay) {
  const entries = [
    ['i', 'IsPrivacyAgree', 1], ['i', 'PlayDayLast', localDay],
    ['s', 'PlayHistory', `v1;${localDay - 2},sizes,300,1,1;${localDay},food,600,2,1`], ['i', 'RateGood', 1],
    ['i', 'RateShow', 1],
  ];
  return storeFile(entries);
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
    const tapOn = async (p) => {
      const o = await object(p);
      if (o && o.active) await tap(o.pageX, o.pageY);
      return o && o.active;
    };

    await page.goto(url + 'manifest.webmanifest');
    const day = await localDay(page);
    await page.evaluate((text) => window.localStorage.setItem('playroom.store', text), storeText(day));

    await load();
    await sleep(800);
    check(await tapOn('Menu/MenuPanel/StartPage/Parents'), 'the padlock is on the start page');
    await sleep(700);
    for (const d of '1980') {
      await tapOn('ParentControl/Gate/Card/Pad/Key' + d);
      await sleep(150);
    }
    await sleep(800);
    const corner = await object('Corner/Page');
    check(corner && corner.active, 'a grown-up through the gate is in the corner');
    const today = await object('Corner/Page/Card/Chart/Bar29');
    const before = await object('Corner/Page/Card/Chart/Bar27');
    const quiet = await object('Corner/Page/Card/Chart/Bar28');
    check(today && today.active && before && before.active && quiet && !quiet.active,
      'the week\'s chart has a bar for today and for two days ago, none for yesterday');
    const food = await object('Corner/Page/Card/Games/Food');
    const sizes = await object('Corner/Page/Card/Games/Sizes');
    check(food && food.active && sizes && sizes.active, 'the games played have their rows');
    await page.screenshot({ path: path.join(out, 'corner-tablet.png') });

    check(await tapOn('Corner/Page/Card/Month'), 'the month\'s toggle is there');
    await sleep(300);
    const month = await object('Corner/Page/Card/Chart/Bar0');
    check(month && !month.active && (await object('Corner/Page/Card/Chart/Bar27')).active,
      'the month\'s chart still shows the days played');
    await tapOn('Corner/Page/Card/Close');
    await sleep(300);
    const closed = await object('Corner/Page');
    check(closed && !closed.active, 'the close control puts the corner away');
    check(errors.length === 0, 'no page errors' + (errors.length ? ': ' + errors.join('; ') : ''));
  } finally {
    await browser.close();
    server.kill();
  }
}

main().then(() => {
  console.log(failed() ? failed() + ' failed' : 'the corner in the browser: ok');
  process.exit(failed() ? 1 : 0);
}, (e) => {
  console.error(e);
  process.exit(1);
});
