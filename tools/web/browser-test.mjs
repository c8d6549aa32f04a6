// The browser test: Debian's chromium, headless, as a phone (412 × 915 CSS pixels at device scale
// 2.6, touch, mobile) plays the game's page the way a player does. It loads the page, presses PLAY
// and plays the first level by touch drags sent through the browser's input protocol, checks the
// win, waits until the profile is stored in IndexedDB, exports it and reads it with
// `korvane-cli profile show`, reloads and checks that the next level is shown; the phone's back
// gesture opens the exit dialog without leaving the page, its OK ends the game in the tab, and a
// profile changed by korvane-cli reads in the page. It also measures the
// first load (bytes on the wire, time to the match screen) and the match benchmark's frame time,
// and leaves screenshots in the output folder.
//
// Usage: node browser-test.mjs --web BUILD/web --cli korvane-cli --out FOLDER [--chromium PATH]
// Exit status 0 when every check held; 77 (skipped) when the page is not built, unless
// KORVANE_WEB_TEST_REQUIRED=1 (./test sets it).
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) => {
  if (a.startsWith('--')) pairs.push([a.slice(2), all[i + 1]]);
  return pairs;
}, []));
const web = path.resolve(args.web ?? path.join(here, '../../build/web'));
const cli = args.cli;
const out = path.resolve(args.out ?? 'web-test');
const browserPath = args.chromium ?? '/usr/bin/chromium';
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6, hasTouch: true, isMobile: true };

function fail(message) {
  console.error(`FAIL: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}
function check(condition, message) {
  if (!condition) fail(message);
  console.log(`ok: ${message}`);
}

if (!fs.existsSync(path.join(web, 'korvane.html'))) {
  const message = `no page at ${web}/korvane.html: ./test (or ./play --web) builds it`;
  if (process.env.KORVANE_WEB_TEST_REQUIRED === '1') {
    console.error(`FAIL: ${message}`);
    process.exit(1);
  }
  console.log(`skipped: ${message}`);
  process.exit(77);
}
fs.mkdirSync(out, { recursive: true });

// The page's server, on a free port of 127.0.0.1.
const server = spawn('python3', [path.join(here, 'serve.py'), web, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const address = await new Promise((resolve, reject) => {
  let text = '';
  server.stdout.on('data', (chunk) => {
    text += chunk;
    const m = text.match(/(http:\/\/127\.0\.0\.1:\d+\/korvane\.html)/);
    if (m) resolve(m[1]);
  });
  server.on('exit', (code) => reject(new Error(`the page's server ended (${code})`)));
  setTimeout(() => reject(new Error('the page\'s server did not start')), 10000);
});

// Without a GPU, WebGL 2 comes from SwiftShader, Chromium's software renderer.
const browser = await chromium.launch({
  executablePath: browserPath, headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
         '--autoplay-policy=no-user-gesture-required'],
});
const figures = {};
try {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  let wireBytes = 0;
  cdp.on('Network.loadingFinished', (e) => { wireBytes += e.encodedDataLength; });

  const probe = async () => JSON.parse(await page.evaluate(() => Module.ccall('korvane_web_probe', 'string')));
  const waitShown = async () => {
    try {
      await page.waitForFunction(() => (window.Module && Module.korvaneFirstFrameMs) ||
                                       document.getElementById('status').textContent.includes('cannot run'),
                                 null, { timeout: 60000 });
    } catch (e) {
      fail(`the match screen did not show within 60 s (${errors.join('; ')})`);
    }
    const status = await page.evaluate(() => document.getElementById('status').textContent);
    if (status.includes('cannot run')) {
      const gl2 = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2'));
      fail(gl2 ? `the page failed: ${status}` :
           `this headless Chromium gives no WebGL 2 context (software GL flags not honoured?): ${status}`);
    }
  };
  // A finger: down, moves, up, through the browser's input protocol (real touch events).
  const touch = async (points) => {
    const [first, ...rest] = points;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: first.x, y: first.y, id: 1 }] });
    for (const p of rest) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
      await page.waitForTimeout(16);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  const tap = (p) => touch([p]);
  const drag = (a, b, steps = 8) =>
    touch(Array.from({ length: steps + 1 }, (_, i) => ({ x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps })));

  const started = Date.now();
  await page.goto(address);
  await waitShown();
  figures.firstFrameMs = Math.round(await page.evaluate(() => Module.korvaneFirstFrameMs));
  figures.mainStartsMs = Math.round(await page.evaluate(() => Module.korvaneRuntimeMs));
  figures.firstLoadBytes = wireBytes;
  let state = await probe();
  check(state.width === 1071 && state.height === 2379, `the canvas is 412 × 915 × 2.6 = 1071 × 2379 pixels (${state.width} × ${state.height})`);
  check(state.level === 0 && state.nodes.length > 1, `the first level is shown (level ${state.level}, ${state.nodes.length} nodes)`);
  // The page must not move under a finger.
  const scrollable = await page.evaluate(() => [getComputedStyle(document.body).touchAction,
                                                getComputedStyle(document.getElementById('canvas')).touchAction]);
  check(scrollable.every((v) => v === 'none'), 'drags neither scroll nor zoom the page (touch-action: none)');
  await page.screenshot({ path: path.join(out, 'web-level0-rest.png') });

  // Play: PLAY, then the strongest own node attacks its weakest foreign neighbour, a drag at a time.
  check(state.play, 'PLAY can be pressed');
  await tap(state.play);
  await page.waitForTimeout(300);
  let drags = 0;
  let midShot = false;
  // A match of the first level takes seconds; the deadline leaves room for a slow, busy machine.
  const deadline = Date.now() + 180000;
  for (let round = 0; Date.now() < deadline; ++round) {
    state = await probe();
    if (state.finished) break;
    const nodes = state.nodes;
    let best = null;
    for (const n of nodes) {
      if (!n.mine) continue;
      for (const i of n.links) {
        const t = nodes[i];
        if (t.mine) continue;
        const score = n.energy - t.energy;
        if (!best || score > best.score) best = { from: n, to: t, score };
      }
    }
    if (best && round % 3 === 0) {
      await drag(best.from, best.to);
      ++drags;
    }
    if (drags > 0 && !midShot && round >= 4) {
      await page.screenshot({ path: path.join(out, 'web-level0-match.png') });
      midShot = true;
    }
    await page.waitForTimeout(250);
  }
  check(state.finished && state.won, `the first level is won by ${drags} touch drags`);
  const before = await page.evaluate(() => Module.korvaneSync.syncs);
  // The win's save reaches IndexedDB: a "synced" event after it, and none running.
  await page.waitForFunction((n) => Module.korvaneSync.syncs > n && !Module.korvaneSync.syncing, before, { timeout: 20000 })
    .catch(() => fail('no "synced" signal after the win'));
  await page.waitForTimeout(500);
  await page.waitForFunction(() => !Module.korvaneSync.syncing, null, { timeout: 20000 });

  // The stored profile, straight from IndexedDB, byte for byte what the game wrote.
  const stored = await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(new Error('IndexedDB /data cannot be opened'));
    open.onsuccess = () => {
      const store = open.result.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA');
      const get = store.get('/data/LocalStorage/SandboxUserDataModules.dat');
      get.onsuccess = () => {
        if (!get.result) return resolve(null);
        const bytes = new Uint8Array(get.result.contents.buffer, get.result.contents.byteOffset, get.result.contents.byteLength);
        let text = '';
        for (const b of bytes) text += String.fromCharCode(b);
        const live = FS.readFile('/data/LocalStorage/SandboxUserDataModules.dat');
        let liveText = '';
        for (const b of live) liveText += String.fromCharCode(b);
        resolve({ base64: btoa(text), same: text === liveText });
      };
      get.onerror = () => reject(new Error('the profile cannot be read from IndexedDB'));
    };
  }));
  check(stored, 'IndexedDB holds the profile');
  check(stored.same, 'IndexedDB\'s profile is the file the game wrote, byte for byte');
  let desktopProfile = null;
  if (cli) {
    const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-web-profile-'));
    fs.mkdirSync(path.join(dataDir, 'LocalStorage'));
    const file = path.join(dataDir, 'LocalStorage', 'SandboxUserDataModules.dat');
    fs.writeFileSync(file, Buffer.from(stored.base64, 'base64'));
    fs.copyFileSync(file, path.join(out, 'web-profile.dat'));
    const shown = execFileSync(cli, ['profile', 'show', '--data-dir', dataDir], { encoding: 'utf8' });
    const profile = JSON.parse(shown);
    const common = JSON.stringify(profile);
    check(/"CurrentLevelID":1\b/.test(common), 'korvane-cli reads the browser\'s profile: CurrentLevelID is 1 after the win');
    check(fs.readdirSync(path.join(dataDir, 'LocalStorage')).every((n) => !n.includes('damaged')),
          'the desktop found nothing damaged in it');
    fs.writeFileSync(path.join(out, 'web-profile.json'), shown);
    // And back: the desktop changes the profile (its own gzip writes the file), the page reads it.
    execFileSync(cli, ['profile', 'set', 'CurrentLevelID', '3', '--data-dir', dataDir], { encoding: 'utf8' });
    desktopProfile = fs.readFileSync(file).toString('base64');
    fs.rmSync(dataDir, { recursive: true });
  }

  // A reload keeps the progress: the next level is shown.
  await page.reload();
  await waitShown();
  state = await probe();
  check(state.level === 1, `after a reload the next level is shown (level ${state.level}, "${state.levelText}")`);
  await page.screenshot({ path: path.join(out, 'web-level1-after-reload.png') });

  // The phone's back gesture is the game's back key: on the match screen it asks whether to quit,
  // and the page stays. The exit dialog's OK ends the game in the tab and says so.
  const url = page.url();
  await page.goBack();
  await page.waitForFunction(() => JSON.parse(Module.ccall('korvane_web_probe', 'string')).exitOk, null, { timeout: 10000 })
    .catch(() => fail('the back gesture did not open the exit dialog'));
  check(page.url() === url, 'the back gesture opened the exit dialog and the page stayed');
  await page.screenshot({ path: path.join(out, 'web-exit-dialog.png') });
  await tap((await probe()).exitOk);
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('has ended'), null, { timeout: 10000 })
    .catch(() => fail('the exit dialog\'s OK did not end the game in the tab'));
  await page.screenshot({ path: path.join(out, 'web-ended.png') });
  check(true, 'the exit dialog\'s OK ends the game and the page says it has ended');
  if (desktopProfile) {
    // The game has ended in this tab, so nothing writes the profile while the desktop's goes in.
    await page.evaluate((base64) => new Promise((resolve, reject) => {
      const open = indexedDB.open('/data');
      open.onerror = () => reject(new Error('IndexedDB /data cannot be opened'));
      open.onsuccess = () => {
        const store = open.result.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA');
        const key = '/data/LocalStorage/SandboxUserDataModules.dat';
        const get = store.get(key);
        get.onsuccess = () => {
          const text = atob(base64);
          const contents = new Uint8Array(text.length);
          for (let i = 0; i < text.length; ++i) contents[i] = text.charCodeAt(i);
          const put = store.put({ ...get.result, timestamp: new Date(), contents }, key);
          put.onsuccess = () => resolve();
          put.onerror = () => reject(new Error('the profile cannot be written to IndexedDB'));
        };
      };
    }), desktopProfile);
    await page.reload();
    await waitShown();
    state = await probe();
    check(state.level === 3, `a profile the desktop wrote reads in the page (level ${state.level} shown, set to 3 by korvane-cli)`);
  }
  check(errors.length === 0, `no page errors (${errors.join('; ')})`);
  await context.close();

  // The other common phone shape, 9:16, and a notch of 30 CSS pixels.
  const wide = await browser.newContext({ ...PHONE, viewport: { width: 412, height: 732 } });
  const widePage = await wide.newPage();
  await widePage.goto(address);
  await widePage.waitForFunction(() => window.Module && Module.korvaneFirstFrameMs, null, { timeout: 60000 });
  await widePage.waitForTimeout(500);
  await widePage.screenshot({ path: path.join(out, 'web-level0-9x16.png') });
  await wide.close();

  // The match benchmark's board, drawn at the phone's full resolution.
  const bench = await browser.newContext(PHONE);
  const benchPage = await bench.newPage();
  await benchPage.goto(`${address}?bench=/bench/boards/big-28213.json&frames=120`);
  await benchPage.waitForFunction(() => window.Module && Module.korvaneBench, null, { timeout: 240000 })
    .catch(() => fail('the match benchmark did not finish'));
  figures.bench = await benchPage.evaluate(() => Module.korvaneBench);
  await benchPage.waitForTimeout(500);  // the loading cover fades
  await benchPage.screenshot({ path: path.join(out, 'web-bench-28.png') });
  await bench.close();
  figures.totalSeconds = Math.round((Date.now() - started) / 100) / 10;
  console.log(`figures: first load ${(figures.firstLoadBytes / 1e6).toFixed(2)} MB on the wire, ` +
              `match screen at ${figures.firstFrameMs} ms (main starts at ${figures.mainStartsMs} ms), benchmark 28 median ${figures.bench.median.toFixed(1)} ms per frame ` +
              `(95th percentile ${figures.bench.p95.toFixed(1)}) at ${figures.bench.width}x${figures.bench.height}`);
  fs.writeFileSync(path.join(out, 'web-figures.json'), JSON.stringify(figures, null, 2));
} catch (e) {
  if (!process.exitCode) {
    console.error(`FAIL: ${e.message}`);
    process.exitCode = 1;
  }
} finally {
  await browser.close();
  server.kill();
}
