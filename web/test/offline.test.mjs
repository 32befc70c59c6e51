// The browser build (build/web) as a phone's home-screen game: installable, started and played
// with the network gone after one visit, replaced whole by a new version, its progress kept by
// a tab closed right after a clear, the back key and the browser's back gesture doing what a
// player expects, and the canvas on whole device pixels. In Debian's headless Chromium.
//
// node --test web/test/   (scripts/test runs it after scripts/web)
// HOLLOWMERE_WEB_DIR: the build (default build/web); HOLLOWMERE_CHROMIUM: the browser (default
// the chromium on PATH).

import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {chromium} from 'playwright-core';
import {root, webDir, launchOptions, phoneOptions, serve, watch, query, tap, tapScreen,
  waitFirstFrame as waitFirstFrameWithin, until as untilPolled} from '../browser-test-support.mjs';

// These pages get 90 s for their first frame, and the game is asked every 25 ms.
const waitFirstFrame = (page) => waitFirstFrameWithin(page, 90000);
const until = (page, request, done, what) => untilPolled(page, request, done, what, {every: 25});

let browser;
let site;

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'sw.js')), `no build in ${webDir}: run scripts/web`);
  site = await serve(webDir);
  browser = await chromium.launch(launchOptions());
});

after(async () => {
  await browser?.close();
  site?.server.close();
});

async function open(context, search = '') {
  const page = watch(await context.newPage());
  await page.goto(site.base + search);
  await waitFirstFrame(page);
  return page;
}

// From the menu to the stage's answer being tappable (the opening talk closed).
async function startFirstStage(page) {
  await tap(page, await query(page, 'object StartButton'));
  await until(page, 'scene', (a) => a.scene === 'StageScene', 'the start button opens the stage');
  await until(page, 'field TalkContinueCue _cue', (a) => a.active === true, 'the talk opens');
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.8);
  return until(page, 'answer', (a) => a.armed === true, 'the talk closes');
}

// The files this page's service worker has kept, by name.
const keptFiles = (page) => page.evaluate(async () => {
  const names = [];
  for (const key of await caches.keys()) {
    for (const request of await (await caches.open(key)).keys()) {
      names.push(key + ' ' + new URL(request.url).pathname.slice(1));
    }
  }
  return names.sort();
});

async function waitKept(page, names) {
  const deadline = Date.now() + 60000;
  let kept = [];
  while (Date.now() < deadline) {
    kept = (await keptFiles(page)).map((entry) => entry.split(' ')[1]);
    if (names.every((name) => kept.includes(name))) {
      return;
    }
    await page.waitForTimeout(200);
  }
  assert.fail('the offline copy lacks some of ' + names.join(', ') + ': it has ' + kept.join(', '));
}

// What the page loads before its first frame, by the build's own names.
const pageShell = ['index.html', 'hollowmere.js', 'hollowmere.wasm', 'hollowmere-content.js',
  'hollowmere-content.data'].filter((name) => fs.existsSync(path.join(webDir, name)));

test('after one visit that reached the first stage, the page starts and plays with no network',
    async () => {
      const context = await browser.newContext(phoneOptions);
      const page = await open(context, '?seed=1');
      await startFirstStage(page);
      await waitKept(page, pageShell);
      await page.close();

      // No network: the server gone (every fetch fails) and the browser offline.
      site.down = true;
      await context.setOffline(true);
      try {
        const again = await open(context, '?seed=1');
        assert.equal((await query(again, 'scene')).scene, 'MenuScene');
        // The game's own connection warning shows, as on a phone without network; its OK
        // button closes it and the game plays on.
        await until(again, 'field NetworkErrorUI _layer', (a) => a.active === true,
            'the connection warning shows');
        await tapScreen(again, 540, 960 - 160);
        await until(again, 'field NetworkErrorUI _layer', (a) => a.active === false,
            'the connection warning closes');
        const answer = await startFirstStage(again);
        await tap(again, answer);
        await until(again, 'pref LastClearedStageIndex', (a) => a.value === '0',
            'the stage is cleared offline');
      } finally {
        site.down = false;
        await context.close();
      }
    });

test('Chromium finds the served page installable', async () => {
  // Installing needs a profile of its own (a context without one is off the record).
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hollowmere-profile-'));
  const context = await chromium.launchPersistentContext(profile, {...launchOptions(), ...phoneOptions});
  try {
    const page = watch(await context.newPage());
    await page.goto(site.base);
    await waitFirstFrame(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.display, 'standalone');
    assert.equal(parsed.orientation, 'portrait');
    assert.deepEqual(parsed.icons.map((icon) => `${icon.sizes} ${icon.purpose}`),
        ['192x192 any', '512x512 any', '512x512 maskable']);
  } finally {
    await context.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
});

test('a new version replaces the kept one on the next online visit, never mixed with it',
    async () => {
      // Version 1 is the build; version 2 the same page with one file changed, its worker
      // written again for it.
      const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'hollowmere-v2-'));
      const v2 = path.join(temp, 'web');
      try {
        fs.mkdirSync(v2);
        for (const name of fs.readdirSync(webDir)) {
          if (fs.statSync(path.join(webDir, name)).isFile()) {
            fs.copyFileSync(path.join(webDir, name), path.join(v2, name));
          }
        }
        const index = path.join(v2, 'index.html');
        fs.writeFileSync(index, fs.readFileSync(index, 'utf8')
            .replace('<title>Hollowmere</title>', '<title>Hollowmere</title><meta name="v2">'));
        execFileSync('python3', [path.join(root, 'web/offline_files.py'), v2], {stdio: 'pipe'});
        const version = (dir) => /const VERSION = "([0-9a-f]+)"/.exec(
            fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];

        const context = await browser.newContext(phoneOptions);
        const first = await open(context);
        await startFirstStage(first);
        await waitKept(first, pageShell);
        await first.close();

        site.dir = v2;
        try {
          const page = await open(context);
          // The visit starts from the kept version 1, installs version 2 and reloads from it
          // once the menu shows.
          await page.waitForFunction(() => document.querySelector('meta[name="v2"]') !== null,
              null, {timeout: 90000});
          await waitFirstFrame(page);
          await waitKept(page, pageShell);
          const kept = await keptFiles(page);
          const caches = [...new Set(kept.map((entry) => entry.split(' ')[0]))];
          assert.deepEqual(caches, ['hollowmere-' + version(v2)], 'only version 2 is kept');
          // Each kept file is version 2's.
          const bodies = await page.evaluate(async (names) => {
            const out = {};
            const cache = await caches.open((await caches.keys())[0]);
            for (const name of names) {
              const response = await cache.match(new URL(name, location.href).href);
              out[name] = new TextDecoder().decode(new Uint8Array(await response.arrayBuffer()));
            }
            return out;
          }, ['index.html']);
          assert.match(bodies['index.html'], /<meta name="v2">/);
          assert.notEqual(version(v2), version(webDir));
        } finally {
          site.dir = webDir;
        }
        await context.close();
      } finally {
        fs.rmSync(temp, {recursive: true, force: true});
      }
    });

test('a file on the server that is not the kept version\'s is never handed to that version',
    async () => {
      const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'hollowmere-mixed-'));
      try {
        // The server's manifest changes but its worker does not: the server holds a file of
        // another version than the worker's list.
        for (const name of fs.readdirSync(webDir)) {
          if (fs.statSync(path.join(webDir, name)).isFile()) {
            fs.copyFileSync(path.join(webDir, name), path.join(temp, name));
          }
        }
        const manifest = path.join(temp, 'manifest.webmanifest');
        fs.writeFileSync(manifest, fs.readFileSync(manifest, 'utf8').replace('"Hollowmere"',
            '"Hollowmere 2"'));
        const context = await browser.newContext(phoneOptions);
        const first = await open(context);
        await waitKept(first, pageShell);
        await first.waitForFunction(() => navigator.serviceWorker.controller !== null);
        const kept = (await keptFiles(first)).map((entry) => entry.split(' ')[1]);
        assert.ok(!kept.includes('manifest.webmanifest') && !kept.includes('icon-512.png'),
            'fetched later by this test: ' + kept.join(', '));
        site.dir = temp;
        try {
          const statuses = await first.evaluate(async () => {
            const out = {};
            for (const name of ['manifest.webmanifest', 'icon-512.png']) {
              out[name] = (await fetch(name)).status;
            }
            return out;
          });
          assert.deepEqual(statuses, {'manifest.webmanifest': 503, 'icon-512.png': 200});
        } finally {
          site.dir = webDir;
        }
        await context.close();
      } finally {
        fs.rmSync(temp, {recursive: true, force: true});
      }
    });

test('a tab reloaded or closed right after a clear reopens with the clear kept', async () => {
  // Closed as soon as the test sees the write (the page's task that made it over), 100 ms after
  // it, and reloaded by the page itself 100 ms after it.
  const cases = [{how: 'close', afterMs: 0}, {how: 'close', afterMs: 100}, {how: 'reload', afterMs: 100}];
  for (const {how, afterMs} of cases) {
    const context = await browser.newContext(phoneOptions);
    const page = await open(context, '?seed=1');
    // The phone's CPU: four times slower.
    const throttle = await context.newCDPSession(page);
    await throttle.send('Emulation.setCPUThrottlingRate', {rate: 4});
    const answer = await startFirstStage(page);
    // The clear's write is noted (and, for the reload, the reload set 100 ms after it) in the
    // page itself, at the moment the game makes it.
    await page.evaluate((reload) => {
      const storage = window.Module.hollowmereStorage;
      const request = storage.request.bind(storage);
      storage.request = () => {
        request();
        if (window.clearWrittenAt === undefined &&
            window.hollowmere.query('pref LastClearedStageIndex').value === '0') {
          window.clearWrittenAt = performance.now();
          storage.whenStored().then(() => {
            window.clearStoredMs = Math.round(performance.now() - window.clearWrittenAt);
          });
          if (reload) {
            setTimeout(() => window.location.reload(), 100);
          }
        }
      };
    }, how === 'reload');
    const reopened = how === 'reload' ? page.waitForEvent('framenavigated', {timeout: 60000}) : null;
    await tap(page, answer);
    let again;
    if (how === 'reload') {
      await reopened;
      again = page;
      await waitFirstFrame(again);
    } else {
      const since = () => page.evaluate(() => window.clearWrittenAt === undefined ? null :
          performance.now() - window.clearWrittenAt);
      const deadline = Date.now() + 60000;
      let elapsed = null;
      while ((elapsed = await since()) === null && Date.now() < deadline) {
        await page.waitForTimeout(5);
      }
      assert.notEqual(elapsed, null, 'the clear was written');
      await page.waitForTimeout(Math.max(0, afterMs - elapsed));
      const [closedAt, storedMs] = await page.evaluate(() => [
        Math.round(performance.now() - window.clearWrittenAt), window.clearStoredMs]);
      await page.close({runBeforeUnload: false});
      console.log(`tab closed ${closedAt} ms after the clear's write (phone CPU, aimed at ` +
          `${afterMs} ms); ` +
          `the page counted it stored after ${storedMs ?? 'no'} ms`);
      again = await open(context);
    }
    assert.equal((await query(again, 'pref LastClearedStageIndex')).value, '0',
        `the clear is kept by the tab ${how === 'reload' ? 'reloaded' : 'closed'} ${afterMs} ms after it`);
    await context.close();
  }
});

test('a prefs write is stored soon on the phone\'s CPU', async () => {
  const context = await browser.newContext(phoneOptions);
  const page = await open(context);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  await page.evaluate(() => window.hollowmere.whenStored());
  // Writes between frames: the time to stored is the browser's storage alone.
  const times = await page.evaluate(async () => {
    const out = [];
    for (let i = 0; i < 5; ++i) {
      const start = performance.now();
      window.hollowmere.query('set StorageProbe ' + i);
      await window.hollowmere.whenStored();
      out.push(Math.round(performance.now() - start));
    }
    return out;
  });
  console.log(`a prefs write stored after ${times.join(', ')} ms (phone CPU)`);
  const sizes = await page.evaluate(() => {
    const out = {};
    for (const name of FS.readdir('/data')) {
      if (name[0] !== '.') {
        out[name] = FS.stat('/data/' + name).size;
      }
    }
    return out;
  });
  console.log('the data folder: ' + JSON.stringify(sizes));
  // The journal is emptied with each write, so that what is copied stays a few pages.
  assert.equal(sizes['prefs.sqlite3-wal'] || 0, 0);
  // Stored: a new launch reads the last value.
  await page.reload();
  await waitFirstFrame(page);
  assert.equal((await query(page, 'pref StorageProbe')).value, '4');
  await context.close();
});

test('the menu\'s back key does nothing; the browser\'s back during play is the game\'s back key',
    async () => {
      const context = await browser.newContext(phoneOptions);
      const page = await open(context);
      const url = page.url();
      await page.keyboard.press('Escape');
      await page.waitForTimeout(500);
      assert.equal((await query(page, 'scene')).scene, 'MenuScene', 'the menu stays');
      assert.equal(await page.evaluate(() => window.hollowmere.problem), null);

      // In play, the browser's back goes to the menu and the page stays.
      await startFirstStage(page);
      await page.goBack({waitUntil: 'commit'}).catch(() => {});
      await until(page, 'scene', (a) => a.scene === 'MenuScene', 'history back opens the menu');
      assert.equal(page.url(), url);
      // Forward has nothing of the game's to go to.
      await page.goForward({timeout: 1000}).catch(() => {});
      await page.waitForTimeout(300);
      assert.equal((await query(page, 'scene')).scene, 'MenuScene');

      // The record screen goes back the same way; on the menu the browser's back leaves.
      await tap(page, await query(page, 'object ToRecordSceneButton'));
      await until(page, 'scene', (a) => a.scene === 'RecordScene', 'the record screen opens');
      await page.goBack({waitUntil: 'commit'}).catch(() => {});
      await until(page, 'scene', (a) => a.scene === 'MenuScene', 'history back from the records');
      await page.waitForTimeout(300);
      await page.goBack();
      assert.equal(page.url(), 'about:blank', 'the browser\'s back on the menu leaves the page');
      await context.close();
    });

test('the reset of progress starts the game again as a new launch', async () => {
  const context = await browser.newContext(phoneOptions);
  const page = await open(context, '?seed=1');
  await tap(page, await startFirstStage(page));
  await until(page, 'pref LastClearedStageIndex', (a) => a.value === '0', 'the answer clears');
  await page.evaluate(() => window.hollowmere.whenStored());
  await page.goto(site.base + '?seed=1');
  await waitFirstFrame(page);
  await tap(page, await query(page, 'object ToRecordSceneButton'));
  await until(page, 'scene', (a) => a.scene === 'RecordScene', 'the record screen opens');
  // Erase progress asks first; its confirmation erases.
  await tap(page, await query(page, 'object ClearHistory'));
  await until(page, 'field ClearHistory _confirmButton', (a) => a.active === true,
    'the erase confirmation opens');
  const navigated = page.waitForEvent('framenavigated');
  await tap(page, await query(page, 'field ClearHistory _confirmButton'));
  await navigated;
  await waitFirstFrame(page);
  assert.equal((await query(page, 'scene')).scene, 'MenuScene');
  assert.equal((await query(page, 'pref LastClearedStageIndex')).value, '-1');
  assert.equal((await query(page, 'pref IsFirstPlay')).value, '1');
  assert.equal((await query(page, 'pref LastPlayedStageIndex')).value, '0');
  assert.equal(await page.locator('#problem').isVisible(), false);
  await context.close();
});

test('the canvas covers whole device pixels at fractional scales', async () => {
  const cases = [
    {scale: 2.75, width: 393, height: 851},
    {scale: 2.625, width: 412, height: 915},
    {scale: 3, width: 393, height: 851},
  ];
  for (const c of cases) {
    const context = await browser.newContext({viewport: {width: c.width, height: c.height},
      deviceScaleFactor: c.scale, isMobile: true, hasTouch: true});
    const page = await open(context);
    // The canvas's box in device pixels (its CSS size times the scale, which the page's layout
    // rounds to whole pixels) against the canvas's own pixels.
    const sizes = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const box = canvas.getBoundingClientRect();
      const scale = window.devicePixelRatio;
      return {canvas: [canvas.width, canvas.height], device: [box.width * scale, box.height * scale]};
    });
    for (const axis of [0, 1]) {
      assert.equal(Math.round(sizes.device[axis]), sizes.canvas[axis],
          `scale ${c.scale}: ${JSON.stringify(sizes)}`);
    }
    assert.equal(sizes.canvas[0], Math.floor(c.width * c.scale), `scale ${c.scale}: full width`);
    await context.close();
  }
});
