// SPDX-License-Identifier: GPL-3.0-or-later
// A plain static web server for Orvane's page: serves one folder on
// 127.0.0.1, with the types a browser needs for WebAssembly, and nothing else.
// Usage: node tools/serve.mjs <folder> [port]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

// What a browser needs told of each kind of file, WebAssembly above all.
export const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
  '.ttf': 'font/ttf',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.woff2': 'font/woff2',
};

// Resolves to {url, close}. Only files inside `root` are served.
export function serve(root, port = 0) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    let wanted;
    try {
      wanted = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end('bad request');
      return;
    }
    const file = path.resolve(base, '.' + (wanted.endsWith('/') ? wanted + 'index.html' : wanted));
    if (!file.startsWith(base + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end('not found');
      return;
    }
    response.writeHead(200, {'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r))});
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port] = process.argv.slice(2);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: node tools/serve.mjs <folder with index.html> [port]');
    process.exit(2);
  }
  try {
    const {url} = await serve(folder, Number(port || 8000));
    console.log(`Orvane is served at ${url} (Ctrl+C stops it)`);
  } catch (e) {
    console.error(`Cannot serve on port ${port || 8000}: ${e.message}`);
    process.exit(1);
  }
}
