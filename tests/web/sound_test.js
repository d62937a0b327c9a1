// The page's sound, both ways it can go: through an AudioWorklet, and through the
// ScriptProcessorNode that plays where the browser has no AudioWorklet (here taken away before the
// page's own script runs). Either way the first touch starts the sound and the mixer's frames keep
// flowing to the speaker. For both it prints the touch-to-sound figures the page measures: from
// each touch to the end of the frame that handled it, then on to the speaker (what is queued
// ahead, the processor's block, the context's own base and output latency).
//
//   node sound_test.js SITE_DIR
'use strict';

const path = require('path');
const { checklist, sleep, startServer, launch, pageTools } = require('./page_kit');

const site = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'build-web', 'site'));
const VIEW = { width: 1024, height: 768 };
const TAPS = 20;

const { check, failed } = checklist();

function withoutWorklet() {
  delete window.AudioWorkletNode;
  for (const proto of [window.BaseAudioContext, window.AudioContext].filter(Boolean).map((c) => c.prototype))
    if (Object.prototype.hasOwnProperty.call(proto, 'audioWorklet'))
      Object.defineProperty(proto, 'audioWorklet', { get: () => undefined, configurable: true });
}

const ms = (v) => v.toFixed(1);
function figures(times) {
  const at = (list, q) => list[Math.min(list.length - 1, Math.floor((list.length - 1) * q + 0.5))];
  const sorted = (key) => times.map((t) => t[key]).sort((a, b) => a - b);
  const wait = sorted('wait'), ahead = sorted('ahead'), total = sorted('total');
  return 'touch to frame end ' + ms(at(wait, 0.5)) + ' ms (most ' + ms(wait[wait.length - 1]) + '), then ' +
    ms(at(ahead, 0.5)) + ' ms to the speaker; touch to sound median ' + ms(at(total, 0.5)) + ' ms, 90% ' +
    ms(at(total, 0.9)) + ', most ' + ms(total[total.length - 1]);
}

async function main() {
  const { server, url } = await startServer(site);
  const browser = await launch();
  try {
    for (const way of ['worklet', 'script']) {
      const context = await browser.newContext({ viewport: VIEW, deviceScaleFactor: 1, hasTouch: true });
      if (way === 'script') await context.addInitScript(withoutWorklet);
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (e) => errors.push(String(e)));
      const cdp = await context.newCDPSession(page);
      const { until, load, tap } = pageTools(page, cdp, url);
      const sound = () => page.evaluate(() => window.playroom.sound());

      await load();
      if (way === 'script') {
        check(await page.evaluate(() => typeof AudioWorkletNode === 'undefined' && !new AudioContext().audioWorklet),
          'script: the browser has no AudioWorklet');
      }
      await tap(100, 700);
      const s = await until('the sound', (x) => x.audio === 'running' && x.audioPath === way, 5);
      check(s !== null, way + ': the first touch starts the sound through the ' +
        (way === 'worklet' ? 'AudioWorklet' : 'ScriptProcessorNode'));

      // The mixer's frames reach the speaker as it plays: a second of play is about a second of sound.
      const before = await sound();
      await sleep(1000);
      const after = await sound();
      const flowed = after && before ? (after.frames - before.frames) / after.rate : 0;
      check(flowed > 0.5 && flowed < 1.6, way + ': sound keeps flowing (' + flowed.toFixed(2) + ' s of it in a second)');

      for (let i = 0; i < TAPS; ++i) {
        await tap(100 + 40 * (i % 5), 700, 60 + 17 * (i % 4));
        await sleep(90 + 23 * (i % 7));
      }
      const measured = await sound();
      const times = measured ? measured.times : [];
      if (check(times.length >= TAPS, way + ': the page times every touch to its sound (' + times.length + ')')) {
        console.log('     ' + way + ' at ' + measured.rate + ' Hz, base latency ' + ms(measured.baseLatency * 1000) +
          ' ms, output latency ' + ms(measured.outputLatency * 1000) + ' ms: ' + figures(times));
      }
      check(errors.length === 0, way + ': no page errors' + (errors.length ? ' (' + errors[0] + ')' : ''));
      await context.close();
    }
  } finally {
    await browser.close();
    server.kill();
  }
  if (failed()) {
    console.log(failed() + ' step(s) failed');
    process.exit(1);
  }
  console.log('all steps passed');
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
