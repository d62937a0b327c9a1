#!/usr/bin/env node
// A tablet's first visit to the web build, measured: the site is served by scripts/serve-web.js
// behind a proxy that counts every byte it passes to the browser (headers and bodies as they go
// over the wire, compressed where the server compresses), and a real Chromium with an empty
// profile opens the page and stays until the game has every picture, the offline worker has kept
// its copy and nothing has moved for two seconds.
//
//   node scripts/web-visit.js [SITE_DIR]
//
// Prints one line per kind of file, the totals, and the bytes that came before the menu's first
// screen was complete. Needs playwright-core (tests/web has it: npm ci there) and Chromium on PATH
// (or PLAYROOM_CHROMIUM).
'use strict';

const { spawn, execFileSync } = require('child_process');
const net = require('net');
const path = require('path');

const root = path.resolve(__dirname, '..');
const site = path.resolve(process.argv[2] || path.join(root, 'build-web/site'));
const QUIET_MS = 2000;
const LIMIT_MS = 120000;

function findChromium() {
  if (process.env.PLAYROOM_CHROMIUM) return process.env.PLAYROOM_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name]).toString().trim();
    } catch (_) { /* next */ }
  }
  return null;
}

function loadPlaywright() {
  for (const where of [path.join(root, 'tests/web/node_modules/playwright-core'), 'playwright-core']) {
    try {
      return require(where);
    } catch (_) { /* next */ }
  }
  return null;
}

// Reads the responses of one connection in order, with the requests that asked for them.
class Counter {
  constructor() {
    this.files = [];  // { path, status, bytes }
    this.lastTraffic = Date.now();
  }
  connection(client, server) {
    const asked = [];
    let pending = Buffer.alloc(0);
    let current = null;  // the response being read: { entry, left }
    client.on('data', (d) => {
      this.lastTraffic = Date.now();
      for (const m of d.toString('latin1').matchAll(/^(GET|HEAD) (\S+) HTTP\/1\.[01]\r$/gm)) asked.push(m[2]);
    });
    server.on('data', (d) => {
      this.lastTraffic = Date.now();
      pending = Buffer.concat([pending, d]);
      for (;;) {
        if (current) {
          const take = Math.min(current.left, pending.length);
          current.entry.bytes += take;
          current.left -= take;
          pending = pending.subarray(take);
          if (current.left > 0) return;
          current = null;
        }
        const end = pending.indexOf('\r\n\r\n');
        if (end < 0) return;
        const head = pending.subarray(0, end + 4).toString('latin1');
        pending = pending.subarray(end + 4);
        const status = Number((/^HTTP\/1\.[01] (\d+)/.exec(head) || [])[1] || 0);
        const length = Number((/\r\ncontent-length:\s*(\d+)/i.exec(head) || [])[1] || 0);
        const entry = { path: asked.shift() || '?', status: status, bytes: head.length };
        this.files.push(entry);
        current = { entry: entry, left: status === 304 || status === 204 ? 0 : length };
      }
    });
  }
  total() { return this.files.reduce((s, f) => s + f.bytes, 0); }
}

function startServer() {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(__dirname, 'serve-web.js'), '--port', '0', '--dir', site],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /served at (http:\/\/[^\s]+)/.exec(out);
      if (m) resolve({ child: child, url: new URL(m[1]) });
    });
    child.on('exit', (code) => reject(new Error('serve-web stopped (' + code + ')')));
  });
}

function startProxy(target, counter) {
  return new Promise((resolve) => {
    const proxy = net.createServer((client) => {
      const server = net.connect(Number(target.port), target.hostname);
      counter.connection(client, server);
      client.pipe(server);
      server.pipe(client);
      const close = () => { client.destroy(); server.destroy(); };
      client.on('error', close);
      server.on('error', close);
      client.on('close', close);
      server.on('close', close);
    });
    proxy.listen(0, '127.0.0.1', () => resolve(proxy));
  });
}

function kind(p) {
  if (/\.(wasm)$/.test(p) || /playroom\.js$/.test(p)) return 'program';
  if (/\/pictures\//.test(p)) return 'pictures';
  if (/\/icons\//.test(p)) return 'icons';
  return 'page';
}

async function main() {
  const playwright = loadPlaywright();
  const chromium = findChromium();
  if (!playwright || !chromium) {
    console.error('web-visit: needs playwright-core (cd tests/web && npm ci) and chromium on PATH');
    process.exit(2);
  }
  const counter = new Counter();
  const served = await startServer();
  const proxy = await startProxy(served.url, counter);
  const url = 'http://127.0.0.1:' + proxy.address().port + served.url.pathname;
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run'];
  const browser = await playwright.chromium.launch({ executablePath: chromium, headless: true, args: args });
  let firstScreen = null;
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    const started = Date.now();
    await page.goto(url);
    const state = () => page.evaluate(() => (window.playroom && window.playroom.ready()) ? window.playroom.state() : null);
    for (;;) {
      if (Date.now() - started > LIMIT_MS) throw new Error('the page did not settle in ' + LIMIT_MS / 1000 + ' s');
      const s = await state().catch(() => null);
      if (s && firstScreen === null && s.pictures.asked > 0 && s.pictures.loaded === s.pictures.asked) firstScreen = counter.total();
      const done = s && s.pictures.loaded + s.pictures.failed.length === s.pictures.total;
      const kept = done && await page.evaluate(async () => {
        if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return false;
        return (await caches.keys()).length > 0;
      }).catch(() => false);
      if (kept && Date.now() - counter.lastTraffic > QUIET_MS) break;
      await new Promise((r) => setTimeout(r, 200));
    }
  } finally {
    await browser.close();
    proxy.close();
    served.child.kill();
  }

  const sums = {};
  for (const f of counter.files) {
    const k = kind(f.path);
    sums[k] = sums[k] || { requests: 0, bytes: 0, unchanged: 0 };
    sums[k].requests += 1;
    sums[k].bytes += f.bytes;
    if (f.status === 304) sums[k].unchanged += 1;
  }
  const kb = (b) => (b / 1024).toFixed(1).padStart(8) + ' KB';
  console.log('first visit of ' + site + ', as sent over the wire:');
  for (const k of ['program', 'page', 'pictures', 'icons']) {
    if (!sums[k]) continue;
    console.log('  ' + k.padEnd(9) + kb(sums[k].bytes) + '  ' + sums[k].requests + ' requests' +
      (sums[k].unchanged ? ' (' + sums[k].unchanged + ' of them answered "unchanged")' : ''));
  }
  const total = counter.total();
  console.log('  ' + 'total'.padEnd(9) + kb(total) + '  ' + counter.files.length + ' requests');
  if (firstScreen !== null) console.log('  until the menu\'s first screen was complete: ' + kb(firstScreen).trim());
  console.log('web first visit: ' + (total / 1048576).toFixed(2) + ' MiB (aim at most 1 MiB)');
}

main().catch((e) => {
  console.error('web-visit: ' + e.message);
  process.exit(1);
});
