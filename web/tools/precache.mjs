// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the site's service worker: `node precache.mjs SITE` puts the list of the site's
// files and a version made from their contents at the top of SITE/sw.js, so a changed
// site is a new worker and an unchanged one is not.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';

function filesOf(folder, prefix = '') {
  const out = [];
  for (const name of readdirSync(folder).sort()) {
    const full = path.join(folder, name);
    if (statSync(full).isDirectory()) out.push(...filesOf(full, `${prefix}${name}/`));
    else out.push(`${prefix}${name}`);
  }
  return out;
}

const site = process.argv[2];
if (!site) {
  console.error('usage: node precache.mjs SITE');
  process.exit(2);
}
const worker = path.join(site, 'sw.js');
const files = filesOf(site).filter((f) => f !== 'sw.js');
const hash = createHash('sha256');
for (const f of files) {
  hash.update(`${f}\0`);
  hash.update(readFileSync(path.join(site, f)));
}
const precache = { version: hash.digest('hex').slice(0, 16), files: ['./', ...files] };
const body = readFileSync(worker, 'utf8');
writeFileSync(worker, `self.d2Precache = ${JSON.stringify(precache)};\n${body}`);
console.log(`precache: version ${precache.version}, ${files.length} files`);
