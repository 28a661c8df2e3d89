// SPDX-License-Identifier: GPL-3.0-or-later
// Serves a folder of static files on 127.0.0.1, at a free port unless one is given, and
// prints the address: `node serve.mjs FOLDER [PORT]`. Nothing outside the folder is served.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { createGzip } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.sf2': 'application/octet-stream',
  '.replay': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.mid': 'audio/midi',
  '.md': 'text/markdown; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};
// What is sent gzipped to a browser that takes it: the text, the wasm and the game folder
// (a third of their size or less). The soundfont gains 7 % and would lose its length, so
// the page's progress bar; PNG and MIDI files are packed already.
const compressed = new Set([
  '.html',
  '.js',
  '.mjs',
  '.css',
  '.wasm',
  '.data',
  '.replay',
  '.txt',
  '.svg',
  '.md',
  '.webmanifest',
]);

export function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = createServer(async (request, response) => {
    try {
      const url = new URL(request.url, 'http://localhost');
      let file = path.resolve(root, '.' + decodeURIComponent(url.pathname));
      if (file !== root && !file.startsWith(root + path.sep)) throw new Error('outside');
      let stat = await fs.stat(file);
      if (stat.isDirectory()) {
        file = path.join(file, 'index.html');
        stat = await fs.stat(file);
      }
      if (!stat.isFile()) throw new Error('not a file');
      const extension = path.extname(file);
      const gzip =
        compressed.has(extension) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      response.writeHead(200, {
        'Content-Type': types[extension] || 'application/octet-stream',
        ...(gzip
          ? { 'Content-Encoding': 'gzip', Vary: 'Accept-Encoding' }
          : { 'Content-Length': stat.size }),
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') return response.end();
      if (gzip)
        createReadStream(file)
          .pipe(createGzip({ level: 6 }))
          .pipe(response);
      else createReadStream(file).pipe(response);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
    }
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port || 0));
  console.log(`http://127.0.0.1:${server.address().port}/`);
}
