// The page's fonts by script: the Latin and Korean cuts come with the first download, the
// Japanese and Chinese cut from fonts/ afterwards. A page in Japanese whose cut is held back
// draws its first frame without those letters, and once the cut arrives the same screen's text
// is laid out and drawn again with every character it shows.
//
// node --test web/test/   (scripts/test runs it after scripts/web)

import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {chromium} from 'playwright-core';
import {webDir, outDir, launchOptions, phoneOptions, serve, watch, waitFirstFrame, query, until}
  from '../browser-test-support.mjs';

let browser;
let site;

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'hollowmere.wasm')), `no build in ${webDir}: run scripts/web`);
  fs.mkdirSync(outDir, {recursive: true});
  site = await serve(webDir);
  browser = await chromium.launch(launchOptions());
});

after(async () => {
  await browser?.close();
  site?.server.close();
});

test('a page in Japanese shows its text whole once the Japanese font arrives', async () => {
  // Without the service worker, every request goes through the routes below.
  const context = await browser.newContext({...phoneOptions, serviceWorkers: 'block'});
  const page = watch(await context.newPage());
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  const asked = [];
  await page.route(/\/fonts\/HollowmereSans-CJK-(Regular|Bold)\.otf(\?|$)/, async (route) => {
    asked.push(route.request().url());
    await released;
    await route.continue();
  });
  const packed = [];
  page.on('request', (request) => {
    if (/\/fonts\//.test(request.url())) {
      packed.push(request.url());
    }
  });
  await page.goto(site.base + '?lang=ja');
  await waitFirstFrame(page);

  const early = await until(page, 'fonts', (a) => a.missing > 0, 'Japanese text without its font');
  assert.equal(early.later, 1);
  assert.equal(early.added, 0, 'the Japanese cut is held back by the test');
  assert.ok(packed.every((url) => /HollowmereSans-CJK-/.test(url)),
      'only the later cut is fetched from fonts/: ' + packed.join(', '));
  // A Japanese player's cut is asked for at once, the first frame does not wait for it.
  assert.equal(asked.length, 2, 'the regular and bold cuts are asked for: ' + asked.join(', '));
  await page.screenshot({path: path.join(outDir, 'fonts-before-cjk.png')});

  release();
  const late = await until(page, 'fonts', (a) => a.added === 1 && a.missing === 0,
      'the Japanese text laid out again with its font');
  assert.equal(late.later, 1);
  // Frames later, still nothing of the screen lacks a glyph.
  await page.waitForTimeout(500);
  assert.equal((await query(page, 'fonts')).missing, 0);
  await page.screenshot({path: path.join(outDir, 'fonts-after-cjk.png')});
  await context.close();
});

test('a page in English fetches the Japanese font only after its first frame', async () => {
  const context = await browser.newContext({...phoneOptions, serviceWorkers: 'block'});
  const page = watch(await context.newPage());
  let firstFrameWhenAsked = null;
  await page.route(/\/fonts\/HollowmereSans-CJK-Regular\.otf(\?|$)/, async (route) => {
    firstFrameWhenAsked = await page.evaluate(() => window.hollowmere.firstFrameMs);
    await route.continue();
  });
  await page.goto(site.base + '?lang=en');
  await waitFirstFrame(page);
  const fonts = await until(page, 'fonts', (a) => a.added === 1, 'the Japanese cut added');
  assert.equal(fonts.missing, 0);
  assert.notEqual(firstFrameWhenAsked, null, 'the cut was asked for before the first frame');
  await context.close();
});
