// Opens every page of a web album folder in headless Chromium and checks it
// as a visitor would see it: every picture shows, every link and every file
// a page asks for resolves inside the album, and the console stays free of
// errors. Optionally takes screenshots.
//
//   node check_pages.mjs <album folder> [--shot <page>=<png>@<width>x<height>]...
//
// Prints one JSON object: { pages, checked, failures: [..], titles: {page: title} }
// and exits 1 when anything failed.

import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const args = process.argv.slice(2);
if (args.length < 1) {
  console.error('usage: node check_pages.mjs <album folder> [--shot page=png@WxH]...');
  process.exit(2);
}
const root = fs.realpathSync(path.resolve(args[0]));
const shots = [];
for (let i = 1; i < args.length; i++) {
  if (args[i] === '--shot' && i + 1 < args.length) {
    const m = /^(.+)=(.+)@(\d+)x(\d+)$/.exec(args[++i]);
    if (m) shots.push({ page: m[1], png: m[2], width: +m[3], height: +m[4] });
  }
}

function htmlFiles(dir) {
  const out = [];
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) out.push(...htmlFiles(full));
    else if (entry.name.endsWith('.html')) out.push(full);
  }
  return out.sort();
}

// A URL a page refers to: it must be a file inside the album that exists.
function checkTarget(url, page, failures) {
  if (url.startsWith('data:') || url.startsWith('about:') || url.startsWith('javascript:')) return;
  if (!url.startsWith('file:')) {
    failures.push(`${page}: refers outside the album: ${url}`);
    return;
  }
  const file = fileURLToPath(url.split('#')[0]);
  if (!(file === root || file.startsWith(root + path.sep))) {
    failures.push(`${page}: refers outside the album: ${file}`);
  } else if (!fs.existsSync(file)) {
    failures.push(`${page}: missing: ${path.relative(root, file)}`);
  }
}

const chromePath = process.env.CHROMIUM || '/usr/bin/chromium';
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'glennary-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromePath,
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--allow-file-access-from-files'],
  viewport: { width: 1280, height: 900 },
});

const failures = [];
const titles = {};
const pages = htmlFiles(root);
let checked = 0;
try {
  const page = context.pages()[0] || await context.newPage();
  let current = '';
  page.on('console', (msg) => {
    if (msg.type() === 'error') failures.push(`${current}: console error: ${msg.text()}`);
  });
  page.on('pageerror', (err) => failures.push(`${current}: script error: ${err.message}`));
  page.on('requestfailed', (req) => {
    failures.push(`${current}: request failed: ${req.url()} (${req.failure()?.errorText})`);
  });
  for (const file of pages) {
    current = path.relative(root, file);
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    for (const frame of page.frames()) {
      const found = await frame.evaluate(() => {
        const urls = [];
        const broken = [];
        for (const img of document.images) {
          urls.push(img.src);
          if (!img.complete || img.naturalWidth === 0) broken.push(img.getAttribute('src'));
        }
        for (const el of document.querySelectorAll('a[href], link[href]')) urls.push(el.href);
        for (const el of document.querySelectorAll('script[src], iframe[src]')) urls.push(el.src);
        return { urls, broken, title: document.title };
      });
      for (const src of found.broken) failures.push(`${current}: picture not shown: ${src}`);
      for (const url of found.urls) checkTarget(url, current, failures);
      if (frame === page.mainFrame()) titles[current] = found.title;
    }
    checked++;
  }
  for (const shot of shots) {
    current = shot.page;
    await page.setViewportSize({ width: shot.width, height: shot.height });
    await page.goto(pathToFileURL(path.join(root, shot.page)).href, { waitUntil: 'load' });
    await page.screenshot({ path: shot.png });
  }
} finally {
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

console.log(JSON.stringify({ pages: pages.length, checked, failures, titles }));
process.exit(failures.length === 0 && checked > 0 ? 0 : 1);
