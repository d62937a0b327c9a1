#!/usr/bin/env node
// Serves the web build of Playroom (build-web/site, made by scripts/build-web.sh) with node alone.
//
//   node scripts/serve-web.js [--port N] [--lan] [--dir DIR] [--base /PATH/]
//
//   --port N   the port to listen on (default 8080; 0 picks a free one)
//   --lan      listen on every network interface, so that a tablet or phone on the same Wi-Fi can
//              open the game; without it only this machine can (127.0.0.1)
//   --dir DIR  the folder to serve (default: build-web/site next to this script's folder)
//   --base P   serve the site under the path P (such as /games/playroom/), the way a shared web
//              host would; everything outside it is not found
//
// The first line printed is "Playroom is served at URL", so scripts can read the address.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};
const COMPRESSIBLE = new Set(['.html', '.js', '.wasm', '.svg', '.json', '.webmanifest', '.txt']);

function usage(message) {
  if (message) process.stderr.write('serve-web: ' + message + '\n');
  process.stderr.write('usage: node scripts/serve-web.js [--port N] [--lan] [--dir DIR] [--base /PATH/]\n');
  process.exit(2);
}

function parse(argv) {
  const o = { port: 8080, lan: false, base: '/', dir: path.join(__dirname, '..', 'build-web', 'site') };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--lan') o.lan = true;
    else if (a === '--port') {
      const v = argv[++i];
      if (v === undefined || !/^\d+$/.test(v) || Number(v) > 65535) usage('--port needs a number from 0 to 65535');
      o.port = Number(v);
    } else if (a === '--dir') {
      const v = argv[++i];
      if (!v) usage('--dir needs a folder');
      o.dir = path.resolve(v);
    } else if (a === '--base') {
      const v = argv[++i];
      if (!v || !/^\/([A-Za-z0-9._~-]+\/)*$/.test(v.endsWith('/') ? v : v + '/')) usage('--base needs a path such as /games/playroom/');
      o.base = v.endsWith('/') ? v : v + '/';
    } else if (a === '--help' || a === '-h') {
      process.stdout.write('usage: node scripts/serve-web.js [--port N] [--lan] [--dir DIR] [--base /PATH/]\n');
      process.exit(0);
    } else usage('unknown option ' + a);
  }
  return o;
}

const options = parse(process.argv.slice(2));
let root = null;
try {
  root = fs.realpathSync(options.dir);
} catch (_) {
  root = null;
}
if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
  process.stderr.write('serve-web: no site in ' + options.dir + ': run scripts/build-web.sh first\n');
  process.exit(1);
}

// Gzipped copies are made once per file version (path, size and time).
const gzipCache = new Map();
function gzipped(file, stat, data) {
  const key = file + ':' + stat.size + ':' + stat.mtimeMs;
  let z = gzipCache.get(key);
  if (!z) {
    z = zlib.gzipSync(data, { level: 6 });
    gzipCache.set(key, z);
  }
  return z;
}

// Maps a request path into the site folder; null for anything that would leave it.
function resolve(urlPath) {
  let p = urlPath.split('?')[0].split('#')[0];
  if (p + '/' === options.base) return { redirect: options.base };
  if (!p.startsWith(options.base)) return undefined;
  p = '/' + p.slice(options.base.length);
  try {
    p = decodeURIComponent(p);
  } catch (_) {
    return null;
  }
  if (p.includes('\0')) return null;
  if (p.endsWith('/')) p += 'index.html';
  const file = path.resolve(root, '.' + path.posix.normalize('/' + p));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return file;
}

function reply(res, status, text) {
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Content-Length': Buffer.byteLength(text) });
  res.end(text);
}

const server = http.createServer((req, res) => {
  if (req.method !== 'GET' && req.method !== 'HEAD') return reply(res, 405, 'only GET and HEAD\n');
  const file = resolve(req.url || '/');
  if (file === undefined) return reply(res, 404, 'not found\n');
  if (!file) return reply(res, 400, 'bad path\n');
  if (file.redirect) {
    res.writeHead(301, { Location: file.redirect, 'Content-Length': 0 });
    return res.end();
  }
  fs.stat(file, (err, stat) => {
    if (err || !stat.isFile()) return reply(res, 404, 'not found\n');
    fs.readFile(file, (err2, data) => {
      if (err2) return reply(res, 500, 'cannot read\n');
      const ext = path.extname(file).toLowerCase();
      const headers = {
        'Content-Type': TYPES[ext] || 'application/octet-stream',
        'X-Content-Type-Options': 'nosniff',
        // The page and the worker are checked every time; a new build changes the worker's
        // version key, and the worker fetches the rest again.
        'Cache-Control': ext === '.html' || path.basename(file) === 'sw.js' ? 'no-cache' : 'public, max-age=60',
        'Vary': 'Accept-Encoding',
      };
      // A file that has not changed since the browser last fetched it is not sent again.
      const tag = 'W/"' + stat.size.toString(16) + '-' + Math.floor(stat.mtimeMs).toString(16) + '"';
      headers['ETag'] = tag;
      if ((req.headers['if-none-match'] || '').split(/\s*,\s*/).includes(tag)) {
        delete headers['Content-Type'];
        res.writeHead(304, headers);
        return res.end();
      }
      let body = data;
      if (COMPRESSIBLE.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = gzipped(file, stat, data);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    });
  });
});

function lanAddresses() {
  const out = [];
  for (const list of Object.values(os.networkInterfaces()))
    for (const a of list || [])
      if (a.family === 'IPv4' && !a.internal) out.push(a.address);
  return out;
}

server.on('error', (e) => {
  process.stderr.write('serve-web: cannot listen on port ' + options.port + ': ' + e.message + '\n');
  process.exit(1);
});

server.listen(options.port, options.lan ? '0.0.0.0' : '127.0.0.1', () => {
  const port = server.address().port;
  process.stdout.write('Playroom is served at http://127.0.0.1:' + port + options.base + '\n');
  if (options.lan) {
    const lan = lanAddresses();
    if (lan.length === 0) process.stdout.write('No network address found: only this machine can open it.\n');
    for (const a of lan) process.stdout.write('On a tablet on the same network, open http://' + a + ':' + port + options.base + '\n');
    process.stdout.write('(Over plain http on the network the game plays, but a browser keeps it for offline ' +
      'play only when it comes from https or from this machine itself.)\n');
  }
  process.stdout.write('Serving ' + root + '; press Ctrl+C to stop.\n');
});

for (const sig of ['SIGINT', 'SIGTERM']) process.on(sig, () => process.exit(0));
