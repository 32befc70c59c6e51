// Plays the browser build (build/web) in Debian's headless Chromium, with touches as a phone
// sends them: the first stage from the menu to the clear screen, the stored progress across a
// reload and a closed tab, and the pages a browser or a download that fails gets.
//
// node --test web/test/   (scripts/test runs it after scripts/web)
// HOLLOWMERE_WEB_DIR: the build (default build/web); HOLLOWMERE_CHROMIUM: the browser (default
// the chromium on PATH); screenshots go to build/web/test-output/.

import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {chromium} from 'playwright-core';
import {root, webDir, outDir, launchOptions, serve, watch, waitFirstFrame, query, until, tap,
  tapScreen} from '../browser-test-support.mjs';

let browser;
let site;
let base;

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'hollowmere.wasm')), `no build in ${webDir}: run scripts/web`);
  fs.mkdirSync(outDir, {recursive: true});
  site = await serve(webDir);
  base = site.base;
  browser = await chromium.launch(launchOptions(['--autoplay-policy=user-gesture-required']));
});

after(async () => {
  await browser?.close();
  site?.server.close();
});

// A phone in portrait: touches, a small screen at twice the pixels.
function phone() {
  return browser.newContext({
    viewport: {width: 390, height: 780},
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true,
  });
}

// The page with its console kept, loaded up to the game's first frame; `search` is the address's
// parameters (?seed=1).
async function open(context, search = '') {
  const page = watch(await context.newPage());
  await page.goto(base + search);
  await waitFirstFrame(page);
  return page;
}

// A mouse click at a point of the game.
async function click(page, point) {
  assert.ok(point && point.x !== undefined, 'nothing to click: ' + JSON.stringify(point));
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.click(box.x + point.x, box.y + point.y);
}

test('the first stage is played with touches, and its progress survives a reload and a closed tab',
    async () => {
      const context = await phone();
      // Seed 1 takes the result banner's branch with the centre banner popup (ads are on).
      const page = await open(context, '?seed=1');
      const firstFrame = await page.evaluate(() => window.hollowmere.firstFrameMs);
      console.log(`first frame after ${firstFrame} ms`);
      assert.equal((await query(page, 'scene')).scene, 'MenuScene');
      assert.equal((await query(page, 'pref LastClearedStageIndex')).value, '-1');
      // The menu's picture is drawn before it is photographed.
      await page.waitForTimeout(1000);
      await page.screenshot({path: path.join(outDir, 'menu.png')});

      // A phone's browser holds sound back until the first touch (headless Chromium lets it
      // start, so the test holds it back itself); the first touch starts it.
      const audio = () => page.evaluate(() => window.Module.SDL2?.audioContext?.state);
      await page.evaluate(() => window.Module.SDL2.audioContext.suspend());
      assert.equal(await audio(), 'suspended');
      await tap(page, await query(page, 'object StartButton'));
      await until(page, 'scene', (a) => a.scene === 'StageScene', 'the start button opens the stage');
      assert.equal(await audio(), 'running', 'sound after the first touch');
      // The menu's music, held while the first frame was made, plays by now.
      assert.deepEqual(await query(page, 'music'), {holding: false, held: 0, open: true, playing: 1});
      // The talk bubble has slid in once it shows its 'touch to continue' cue.
      await until(page, 'field TalkContinueCue _cue', (a) => a.active === true, 'the talk opens');
      await page.screenshot({path: path.join(outDir, 'talk.png')});
      // Any touch closes the opening talk; the picture takes taps 0.3 s later.
      await tapScreen(page, 540, 300);
      const answer = await until(page, 'answer', (a) => a.armed === true, 'the talk closes');
      assert.equal(answer.stage, 0);
      await tap(page, answer);

      await until(page, 'pref LastClearedStageIndex', (a) => a.value === '0', 'the answer clears');
      const next = await until(page, 'field ResultUI _nextButton', (a) => a.active === true,
          'the result banner opens');
      // The next button's lock, then the centre banner popup over it, which the player closes.
      await until(page, 'field CentorBannerUI _layer', (a) => a.active === true,
          'the centre banner popup opens');
      await page.waitForTimeout(300);
      await page.screenshot({path: path.join(outDir, 'result.png')});
      await tap(page, await query(page, 'field CentorBannerUI _closeButton'));
      await until(page, 'field CentorBannerUI _layer', (a) => a.active === false,
          'the centre banner popup closes');
      await tap(page, next);
      await until(page, 'field ClearUI _nextStageButton', (a) => a.active === true,
          'the clear screen opens');
      await page.waitForTimeout(1500);
      await page.screenshot({path: path.join(outDir, 'clear.png')});

      // Stored only once IndexedDB has it; then the page may go.
      await page.evaluate(() => window.hollowmere.whenStored());
      await page.reload();
      await waitFirstFrame(page);
      assert.equal((await query(page, 'pref LastClearedStageIndex')).value, '0',
          'stored after a reload');

      await page.close();
      const again = await open(context);
      assert.equal((await query(again, 'pref LastClearedStageIndex')).value, '0',
          'stored after the tab was closed');
      const missingGlyphs = again.consoleLines.concat(page.consoleLines)
          .filter((line) => line.includes('has a glyph for'));
      assert.deepEqual(missingGlyphs, []);
      await context.close();
    });

test('the game speaks the browser\'s language, in every script the fonts carry', async () => {
  // The locale index the game stores for the language (Korean 0, English 1, Japanese 2, ...).
  const cases = [
    {locale: 'ko-KR', index: '0'},
    {locale: 'ja-JP', index: '2'},
    {locale: 'zh-TW', index: '7'},
    // Not one of the ten languages: English. A desktop browser in a wide window, with a mouse.
    {locale: 'ru-RU', index: '1', mouse: true},
  ];
  for (const c of cases) {
    const context = await browser.newContext(c.mouse ?
        {viewport: {width: 1200, height: 800}, locale: c.locale} :
        {viewport: {width: 390, height: 780}, deviceScaleFactor: 2, isMobile: true,
          hasTouch: true, locale: c.locale});
    const page = await open(context);
    assert.equal((await query(page, 'pref localeIndex')).value, c.index, c.locale);
    await page.waitForTimeout(800);
    await page.screenshot({path: path.join(outDir, `menu-${c.locale}.png`)});
    await (c.mouse ? click : tap)(page, await query(page, 'object StartButton'));
    await until(page, 'scene', (a) => a.scene === 'StageScene', 'the start button opens the stage');
    await page.waitForTimeout(800);
    await page.screenshot({path: path.join(outDir, `talk-${c.locale}.png`)});
    assert.deepEqual(page.consoleLines.filter((line) => line.includes('has a glyph for')), []);
    await context.close();
  }
});

test('a second tab plays from the stored progress and saves nothing while the first is open',
    async () => {
      const context = await phone();
      const first = await open(context);
      await first.evaluate(() => window.hollowmere.whenStored());
      const second = await open(context);
      const notice = second.locator('#notice');
      await notice.waitFor({state: 'visible', timeout: 10000});
      assert.match(await notice.innerText(), /not being saved.*open in another tab/);
      assert.equal((await query(second, 'pref LastClearedStageIndex')).value, '-1');
      const kept = await second.evaluate(() => window.hollowmere.storage());
      assert.ok(kept.requested > 0 && kept.stored === 0 && kept.readOnly, JSON.stringify(kept));
      assert.equal(await first.locator('#notice').isVisible(), false);
      // Once the first tab is gone, the next page keeps the progress again, also when it is
      // opened at once: the browser frees a closed page's lock a moment after the close
      // returns, and the page waits for it that long.
      await first.close();
      await second.reload();
      await waitFirstFrame(second);
      await second.evaluate(() => window.hollowmere.whenStored());
      assert.equal(await second.locator('#notice').isVisible(), false);
      await context.close();
    });

test('a browser without WebAssembly or IndexedDB gets a plain page that says so', async () => {
  const cases = [
    {what: 'WebAssembly', hide: () => { delete window.WebAssembly; }},
    {what: 'IndexedDB', hide: () => {
      Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});
    }},
  ];
  for (const c of cases) {
    const context = await phone();
    const page = await context.newPage();
    await page.addInitScript(c.hide);
    await page.goto(base);
    const text = await page.locator('#unsupported').innerText({timeout: 10000});
    assert.match(text, /cannot run in this browser/);
    assert.match(text, new RegExp(c.what));
    await page.screenshot({path: path.join(outDir, `unsupported-${c.what}.png`)});
    await context.close();
  }
});

test('a content package that does not arrive names itself on the page', async () => {
  const context = await phone();
  const page = await context.newPage();
  await page.route(/\/hollowmere-content\.data(\?|$)/, (route) => route.fulfill({status: 404, body: ''}));
  await page.goto(base);
  const problem = page.locator('#problem');
  await problem.waitFor({state: 'visible', timeout: 30000});
  assert.match(await problem.innerText(), /hollowmere-content\.data/);
  await page.screenshot({path: path.join(outDir, 'missing-content.png')});
  await context.close();
});

// Content files cut short, packed as the build packs them: a stage's record is read and the
// menu built before the first frame, the other screens and the templates are built once after
// it; each names itself on the page all the same.
for (const damaged of ['Resources/Stages/Stage01.json', 'Layouts/MenuScene.json',
  'Layouts/RecordScene.json', 'Layouts/Templates/RecordButton.json']) {
  test(`a damaged content file names itself on the page: ${damaged}`, async () => {
    const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'hollowmere-web-'));
    try {
      const content = path.join(temp, 'content');
      fs.cpSync(path.join(root, 'content'), content, {recursive: true});
      const file = path.join(content, damaged);
      const text = fs.readFileSync(file, 'utf8');
      fs.writeFileSync(file, text.slice(0, Math.floor(text.length / 2)));
      const fonts = path.join(webDir, 'fonts');
      execFileSync('python3', ['/usr/share/emscripten/tools/file_packager.py',
        path.join(temp, 'hollowmere-content.data'), '--preload', `${content}@/content`,
        ...['Latin', 'Korean'].flatMap((cut) => ['Regular', 'Bold'].map((style) =>
          `${fonts}/HollowmereSans-${cut}-${style}.otf@/fonts/HollowmereSans-${cut}-${style}.otf`)),
        `--js-output=${path.join(temp, 'hollowmere-content.js')}`, '--no-node'], {stdio: 'pipe'});
      const context = await phone();
      const page = await context.newPage();
      for (const name of ['hollowmere-content.data', 'hollowmere-content.js']) {
        const packed = path.join(temp, name);
        // Asked for with the build's version after a '?'.
        const address = new RegExp('/' + name.replace(/\./g, '\\.') + '(\\?|$)');
        await page.route(address, (route) => route.fulfill({path: packed}));
      }
      await page.goto(base);
      const problem = page.locator('#problem');
      await problem.waitFor({state: 'visible', timeout: 30000});
      const shown = await problem.innerText();
      assert.match(shown, /content could not be loaded/);
      assert.ok(shown.includes(path.basename(damaged)), `the page names ${damaged}: ${shown}`);
      await page.screenshot({path: path.join(outDir,
          `damaged-${path.basename(damaged, '.json')}.png`)});
      await context.close();
    } finally {
      fs.rmSync(temp, {recursive: true, force: true});
    }
  });
}

test('storage that IndexedDB refuses leaves the game playing and says progress is not saved',
    async () => {
      const context = await phone();
      const page = await context.newPage();
      // Every database this page opens fails, as in a browser whose storage is switched off.
      await page.addInitScript(() => {
        const failing = () => {
          const request = {error: new DOMException('storage is switched off', 'UnknownError')};
          const event = {target: request, preventDefault() {}};
          setTimeout(() => request.onerror && request.onerror.call(request, event), 0);
          return request;
        };
        Object.defineProperty(window.indexedDB, 'open', {value: failing});
      });
      watch(page);
      await page.goto(base);
      await waitFirstFrame(page);
      const notice = page.locator('#notice');
      await notice.waitFor({state: 'visible', timeout: 10000});
      assert.match(await notice.innerText(), /not being saved.*IndexedDB could not be opened/s);
      assert.equal((await query(page, 'scene')).scene, 'MenuScene');
      await tap(page, await query(page, 'object StartButton'));
      await until(page, 'scene', (a) => a.scene === 'StageScene', 'the game still plays');
      await page.screenshot({path: path.join(outDir, 'storage-refused.png')});
      await context.close();
    });
