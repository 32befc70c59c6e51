// The page as a phone on a mobile network meets it: served by web/serve.py (compressed files,
// caching headers), loaded in Debian's headless Chromium with the CPU slowed four times and the
// network shaped as "Fast 4G" through the DevTools protocol. Prints the first frame's time and
// the bytes that came before it, cold and from the browser's cache; checks that the first stage
// is fetched after the menu has drawn and that a stage whose files do not arrive sends the
// player back to the menu with a message.
//
// node --test web/test/   (scripts/test runs it after scripts/web)
// HOLLOWMERE_WEB_DIR: the build (default build/web); HOLLOWMERE_CHROMIUM: the browser.

import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import zlib from 'node:zlib';
import {chromium} from 'playwright-core';
import {root, webDir, outDir, launchOptions, phoneOptions, watch, query, tap,
  waitFirstFrame as waitFirstFrameWithin, until as untilPolled} from '../browser-test-support.mjs';

// A phone's network: 9 Mbit/s down, 150 ms latency.
const fast4g = {offline: false, latency: 150, downloadThroughput: 9e6 / 8,
  uploadThroughput: 1.5e6 / 8};

// On the slowed phone the first frame gets 120 s, an answer 60 s, and the game is asked every
// 100 ms.
const waitFirstFrame = (page) => waitFirstFrameWithin(page, 120000);
const until = (page, request, done, what) =>
  untilPolled(page, request, done, what, {timeout: 60000, every: 100});

let browser;
let server;
let base;

// web/serve.py on a free port; resolves with its address once it prints it.
function startServer() {
  const child = spawn('python3', [path.join(root, 'web/serve.py'), webDir, '--port', '0'],
      {stdio: ['ignore', 'pipe', 'pipe']});
  child.stderr.on('data', () => {});
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({input: child.stdout});
    lines.on('line', (line) => {
      const found = line.match(/(http:\/\/127\.0\.0\.1:\d+\/)/);
      if (found) {
        resolve({child, address: found[1]});
      }
    });
    child.on('exit', (code) => reject(new Error(`web/serve.py ended (${code})`)));
  });
}

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'hollowmere.wasm')), `no build in ${webDir}: run scripts/web`);
  fs.mkdirSync(outDir, {recursive: true});
  const started = await startServer();
  server = started.child;
  base = started.address;
  browser = await chromium.launch(launchOptions());
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// A mid-range phone: 393 x 851 CSS px at 2.75, touch, its CPU four times slower than this
// machine's, on Fast 4G. Returns the page and its DevTools session, with every response kept.
async function phonePage(context) {
  const page = watch(await context.newPage());
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', fast4g);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  page.responses = [];
  cdp.on('Network.responseReceived', (event) => {
    page.responses.push({url: event.response.url, encoding:
      Object.entries(event.response.headers).find(([k]) => k.toLowerCase() ===
        'content-encoding')?.[1] || '', cached: event.response.fromDiskCache ||
      event.response.fromMemoryCache || event.response.status === 304});
  });
  return {page, cdp};
}

// What came over the network before the first frame: bytes as transferred (compressed, headers
// included; 0 for what the cache gave) and the files.
function beforeFirstFrame(page) {
  return page.evaluate(() => {
    const at = window.hollowmere.firstFrameAt;
    const entries = performance.getEntriesByType('resource').filter((e) => e.responseEnd <= at);
    const nav = performance.getEntriesByType('navigation')[0];
    return {
      bytes: entries.reduce((sum, e) => sum + e.transferSize, 0) + (nav ? nav.transferSize : 0),
      files: entries.map((e) => new URL(e.name).pathname.slice(1)),
    };
  });
}

// The page's service worker is kept out: the requests it makes pass by the page's routes, which
// these tests use to hold back and refuse files (the offline tests cover the worker).
function phoneContext() {
  return browser.newContext({...phoneOptions, serviceWorkers: 'block'});
}

test('the menu draws after the smallest download, cold and from the cache, on a phone',
    async () => {
      const context = await phoneContext();
      const {page} = await phonePage(context);
      await page.goto(base);
      await waitFirstFrame(page);
      const cold = await page.evaluate(() => Math.round(window.hollowmere.firstFrameAt));
      const coldBytes = await beforeFirstFrame(page);
      console.log(`phone CPU, Fast 4G, cold: first frame after ${cold} ms, ` +
          `${(coldBytes.bytes / 1e6).toFixed(2)} MB before it (${coldBytes.files.join(', ')})`);
      // Compressed where it helps: the program and its JavaScript come as brotli.
      for (const name of ['hollowmere.wasm', 'hollowmere.js']) {
        const response = page.responses.find((r) => new URL(r.url).pathname === '/' + name);
        assert.ok(response, `${name} was fetched`);
        assert.equal(response.encoding, 'br', `${name} is sent compressed`);
      }
      // No stage picture or mask is part of what the menu waits for.
      assert.deepEqual(coldBytes.files.filter((f) => /Stage\d+_(picture|mask)/.test(f)), []);
      assert.equal((await query(page, 'scene')).scene, 'MenuScene');
      // The start button's stage comes while the menu shows.
      await until(page, 'stage-files 0', (a) => a.here === true, 'the first stage arrives');
      await page.screenshot({path: path.join(outDir, 'loading-menu.png')});

      await page.reload();
      await waitFirstFrame(page);
      const cached = await page.evaluate(() => Math.round(window.hollowmere.firstFrameAt));
      const cachedBytes = await beforeFirstFrame(page);
      console.log(`phone CPU, Fast 4G, cached: first frame after ${cached} ms, ` +
          `${(cachedBytes.bytes / 1e6).toFixed(2)} MB over the network before it`);
      assert.ok(cachedBytes.bytes < coldBytes.bytes / 10,
          `the cache serves the second load (${cachedBytes.bytes} bytes fetched)`);
      await context.close();
    });

test('a stage whose files have not come shows the loading look, then plays', async () => {
  const context = await phoneContext();
  const {page} = await phonePage(context);
  // The first stage's picture is held back until the test lets it go.
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route(/Stage01_picture/, async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(base);
  await waitFirstFrame(page);
  await tap(page, await query(page, 'object StartButton'));
  await until(page, 'scene', (a) => a.scene === 'StageScene', 'the start button opens the stage');
  // The frames go on while the picture is away.
  const frames = (await query(page, 'frame')).frame;
  await page.waitForTimeout(1000);
  assert.ok((await query(page, 'frame')).frame > frames + 5, 'frames run while the stage loads');
  assert.equal((await query(page, 'stage-files 0')).here, false);
  assert.equal((await query(page, 'field StageLoadingUI _layer')).active, true,
      'the stage screen shows its loading look');
  await page.screenshot({path: path.join(outDir, 'loading-stage.png')});
  release();
  await until(page, 'stage-files 0', (a) => a.here === true, 'the picture arrives');
  await until(page, 'field StageLoadingUI _layer', (a) => a.active === false,
      'the loading look goes once the stage is here');
  // The picture is decoded and drawn on the frames after it came.
  await page.waitForTimeout(2000);
  await page.screenshot({path: path.join(outDir, 'loading-stage-arrived.png')});
  await context.close();
});

test('a stage file that does not arrive takes the player back to the menu, named', async () => {
  const context = await phoneContext();
  const page = watch(await context.newPage());
  await page.route(/Stage01_mask/, (route) => route.fulfill({status: 404, body: 'not found'}));
  await page.goto(base);
  await waitFirstFrame(page);
  await tap(page, await query(page, 'object StartButton'));
  await until(page, 'scene', (a) => a.scene === 'MenuScene' &&
      page.consoleLines.some((l) => /Stage 0 cannot be shown/.test(l)), 'back to the menu');
  const line = page.consoleLines.find((l) => /Stage 0 cannot be shown/.test(l));
  assert.match(line, /Stage01_mask/);
  assert.match(line, /404/);
  // The menu says the stage could not be downloaded (not that its picture is damaged).
  await until(page, 'field StageLoadErrorUI _downloadMessage', (a) => a.active === true,
      'the menu tells the player');
  assert.match((await query(page, 'field StageLoadErrorUI _downloadMessage')).text,
      /could not be downloaded/);
  assert.equal((await query(page, 'field StageLoadErrorUI _message')).active, false);
  await page.screenshot({path: path.join(outDir, 'loading-failed.png')});
  await context.close();
});

test('the main thread\'s longest tasks on a phone, from the menu through two stages', async () => {
  const context = await phoneContext();
  const {page} = await phonePage(context);
  await page.addInitScript(() => {
    window.hollowmereTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        window.hollowmereTasks.push({start: entry.startTime, ms: entry.duration});
      }
    }).observe({type: 'longtask', buffered: true});
  });
  await page.goto(base + '?seed=2');
  await waitFirstFrame(page);
  await until(page, 'stage-files 0', (a) => a.here === true, 'the first stage arrives');
  const longest = async (since) => page.evaluate((t) => window.hollowmereTasks
      .filter((task) => task.start >= t).reduce((m, task) => Math.max(m, task.ms), 0), since);
  const now = () => page.evaluate(() => performance.now());
  let mark = await now();
  await tap(page, await query(page, 'object StartButton'));
  await until(page, 'scene', (a) => a.scene === 'StageScene', 'the start button opens the stage');
  await until(page, 'field TalkContinueCue _cue', (a) => a.active === true, 'the talk opens');
  const intoStage = await longest(mark);
  mark = await now();
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.8);
  const answer = await until(page, 'answer', (a) => a.armed === true, 'the talk closes');
  await tap(page, answer);
  await until(page, 'pref LastClearedStageIndex', (a) => a.value === '0', 'the answer clears');
  const play = await longest(mark);
  // The browser reports only tasks over 50 ms.
  const shown = (ms) => (ms > 0 ? `${Math.round(ms)} ms` : 'none over 50 ms');
  console.log(`phone CPU: longest main-thread task opening stage 1 ${shown(intoStage)}, ` +
      `during its play and clear ${shown(play)}`);
  await context.close();
});

// PNG files made here, to hold the page's own PNG reader (which decodes the answer masks off
// the page's thread) to the game's libpng decode: each kind of pixel, each row filter, odd
// sizes; and files the reader must leave to the game.
function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) {
      crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
    }
  }
  return (crc ^ 0xffffffff) >>> 0;
}

function chunk(type, body) {
  const out = Buffer.alloc(12 + body.length);
  out.writeUInt32BE(body.length, 0);
  out.write(type, 4, 'latin1');
  Buffer.from(body).copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + body.length)), 8 + body.length);
  return out;
}

// `rows` holds each row's samples; row y is filtered with filters[y % filters.length].
function makePng({width, height, colour, depth = 8, interlace = 0, channels, rows, palette,
  transparency, filters = [0, 1, 2, 3, 4], breakCrc = false}) {
  const bpp = Math.max(1, channels * depth / 8);
  const filtered = [];
  let previous = new Uint8Array(rows[0].length);
  rows.forEach((row, y) => {
    const filter = filters[y % filters.length];
    const line = new Uint8Array(row.length + 1);
    line[0] = filter;
    for (let x = 0; x < row.length; ++x) {
      const a = x >= bpp ? row[x - bpp] : 0;
      const b = previous[x];
      const c = x >= bpp ? previous[x - bpp] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a :
          Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      const predicted = [0, a, b, (a + b) >> 1, paeth][filter];
      line[x + 1] = (row[x] - predicted) & 0xff;
    }
    filtered.push(line);
    previous = row;
  });
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = depth;
  header[9] = colour;
  header[12] = interlace;
  const parts = [Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header)];
  if (palette) {
    parts.push(chunk('PLTE', palette));
  }
  if (transparency) {
    parts.push(chunk('tRNS', transparency));
  }
  const data = chunk('IDAT', zlib.deflateSync(Buffer.concat(filtered)));
  if (breakCrc) {
    data[data.length - 1] ^= 1;
  }
  parts.push(data, chunk('IEND', []));
  return Buffer.concat(parts);
}

// Rows of made-up samples that differ from pixel to pixel and row to row.
function samples(width, height, channels, limit = 256) {
  return Array.from({length: height}, (_, y) => Uint8Array.from({length: width * channels},
      (_, i) => (i * 37 + y * 91 + ((i * y) % 13) * 17) % limit));
}

test('the page decodes images off its thread to the same bytes as the game', async () => {
  const context = await browser.newContext();
  const page = watch(await context.newPage());
  await page.goto(base);
  await waitFirstFrame(page);
  const w = 7;
  const h = 6;
  const exact = [
    {name: 'rgba', width: w, height: h, colour: 6, channels: 4, rows: samples(w, h, 4)},
    {name: 'rgb with a transparent colour', width: w, height: h, colour: 2, channels: 3,
      rows: samples(w, h, 3).map((row, y) => (y === 2 ? row.fill(40, 0, 6) : row)),
      transparency: [0, 40, 0, 40, 0, 40]},
    {name: 'grey with a transparent grey', width: w, height: h, colour: 0, channels: 1,
      rows: samples(w, h, 1, 8), transparency: [0, 3]},
    {name: 'grey whose transparent grey has a high byte (its low byte counts)', width: w, height: h, colour: 0,
      channels: 1, rows: samples(w, h, 1, 8), transparency: [1, 3]},
    {name: 'grey and alpha', width: w, height: h, colour: 4, channels: 2, rows: samples(w, h, 2)},
    {name: 'palette, alpha for some colours', width: w, height: h, colour: 3, channels: 1,
      rows: samples(w, h, 1, 5), palette: [255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7, 1, 2, 3],
      transparency: [0, 128]},
    {name: 'one pixel', width: 1, height: 1, colour: 6, channels: 4, rows: [Uint8Array.of(1, 2, 3, 4)]},
  ];
  const leftToTheGame = [
    {name: '16 bits a channel', width: 2, height: 2, colour: 2, channels: 3, depth: 16,
      rows: samples(2, 2, 6)},
    {name: 'interlaced', width: w, height: h, colour: 6, channels: 4, interlace: 1,
      rows: samples(w, h, 4), filters: [0]},
    {name: 'a damaged chunk', width: w, height: h, colour: 6, channels: 4, rows: samples(w, h, 4),
      breakCrc: true},
    {name: 'a colour beyond the palette', width: w, height: h, colour: 3, channels: 1,
      rows: samples(w, h, 1, 6), palette: [1, 2, 3, 4, 5, 6]},
  ];
  const files = [...exact, ...leftToTheGame].map((c, i) => ({name: c.name, path: `/decode-${i}.png`,
    bytes: [...makePng(c)], exact: i < exact.length}));
  // The bundled masks too (the first few stages').
  const stages = path.join(webDir, 'stage-files/Resources/Stages');
  for (const name of fs.readdirSync(stages).filter((f) => /^Stage0[1-3]_mask\.png$/.test(f))) {
    files.push({name, path: '/decode-' + name, bytes: [...fs.readFileSync(path.join(stages, name))],
      exact: true});
  }
  assert.ok(files.length >= exact.length + leftToTheGame.length + 3, 'the first masks are in the build');
  // And the WebP pictures and interface art (decoded ahead while the game starts), colour under
  // soft and clear alpha included.
  const art = ['Title', 'Button_Start', 'TouchRing', 'MenuBackground'].map((name) =>
    `/content/Resources/UI/${name}.webp`);
  const pictures = fs.readdirSync(stages).filter((f) => /^Stage0[12]_picture\.webp$/.test(f))
      .map((name) => ({name, path: '/decode-' + name, type: 'image/webp',
        bytes: [...fs.readFileSync(path.join(stages, name))], exact: true}));
  assert.equal(pictures.length, 2, 'the first pictures are in the build');
  files.push(...pictures, ...art.map((file) => ({name: file, path: file, type: 'image/webp',
    packed: true, exact: true})));
  const results = await page.evaluate(async (list) => {
    const fnv = (bytes) => {
      let hash = 2166136261;
      for (let i = 0; i < bytes.length; ++i) {
        hash = Math.imul(hash ^ bytes[i], 16777619) >>> 0;
      }
      return hash;
    };
    const out = [];
    for (const file of list) {
      let bytes;
      if (file.packed) {
        bytes = FS.readFile(file.path);
      } else {
        bytes = Uint8Array.from(file.bytes);
        window.Module.FS_createDataFile('/', file.path.slice(1), bytes, true, true);
      }
      const image = await window.Module.hollowmereDecode(file.type || 'image/png', bytes);
      out.push({name: file.name, exact: file.exact, game: window.hollowmere.query('decode ' + file.path),
        page: image && {width: image.width, height: image.height, hash: fnv(image.pixels)}});
    }
    return out;
  }, files);
  for (const r of results) {
    if (r.exact) {
      assert.ok(r.game.hash !== undefined, `${r.name}: the game decodes it (${JSON.stringify(r.game)})`);
      assert.deepEqual(r.page, r.game, `${r.name}: the page's decode is the game's`);
    } else {
      assert.equal(r.page, null, `${r.name}: left to the game`);
    }
  }
  await context.close();
});
