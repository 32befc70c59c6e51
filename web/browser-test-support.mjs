// What the browser tests in web/test/ share: where the build is, the Chromium they drive and how
// it starts, a static server for the build, and the game's side of a page (its console, its
// first frame, its answers to queries, taps on its canvas).
//
// It sits beside web/test/ rather than in it: node's test runner takes every script in a folder
// named test for a test file. It uses node's own modules only; the tests hand in their
// Playwright pages and launch the browser with launchOptions().

import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
export const webDir = path.resolve(process.env.HOLLOWMERE_WEB_DIR || path.join(root, 'build/web'));
export const outDir = path.join(webDir, 'test-output');

export function findChromium() {
  if (process.env.HOLLOWMERE_CHROMIUM) {
    return process.env.HOLLOWMERE_CHROMIUM;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) {
        return file;
      }
    }
  }
  throw new Error('no chromium on PATH (scripts/bootstrap installs Debian\'s)');
}

// Headless Chromium drawing through SwiftShader, without its own network traffic beside the
// page's; `args` are a test's further switches.
export function launchOptions(args = []) {
  return {
    executablePath: findChromium(),
    headless: true,
    // Chromium's sandbox cannot start as root; any other user keeps it.
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      ...args],
  };
}

// The phone of the measurements: 393 x 851 CSS px at device scale 2.75, touch.
export const phoneOptions = {
  viewport: {width: 393, height: 851},
  deviceScaleFactor: 2.75,
  isMobile: true,
  hasTouch: true,
};

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A static server on a free loopback port whose folder can be swapped (a new version of the
// page) and whose network can go (every connection is cut, as with no network at all). Resolves
// with {dir, down, server, base}; set `dir` and `down` to change what it serves.
export function serve(dir) {
  const state = {dir, down: false};
  const server = http.createServer((request, response) => {
    if (state.down) {
      request.socket.destroy();
      return;
    }
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).slice(1) ||
        'index.html';
    const file = path.resolve(state.dir, name);
    if (!file.startsWith(state.dir + path.sep) || !fs.existsSync(file) ||
        fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end('not found');
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      state.server = server;
      state.base = `http://127.0.0.1:${server.address().port}/`;
      resolve(state);
    });
  });
}

// Keeps the page's console lines and uncaught errors in page.consoleLines, for the messages of
// failed checks.
export function watch(page) {
  page.consoleLines = [];
  page.on('console', (message) => page.consoleLines.push(message.text()));
  page.on('pageerror', (error) => page.consoleLines.push('pageerror: ' + error.message));
  return page;
}

// Waits for the game's first frame; fails with the page's problem and console if it shows one.
export async function waitFirstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => window.hollowmere && (window.hollowmere.firstFrameMs !== null ||
      window.hollowmere.problem !== null), null, {timeout});
  const problem = await page.evaluate(() => window.hollowmere.problem);
  assert.equal(problem, null, 'the page shows a problem: ' + JSON.stringify(problem) + '\n' +
      (page.consoleLines || []).join('\n'));
}

export const query = (page, request) => page.evaluate((r) => window.hollowmere.query(r), request);

// Asks the game `request` every `every` ms until its answer satisfies `done`, and returns that
// answer; fails after `timeout` ms, naming `what`, the last answer and the page's console.
export async function until(page, request, done, what, {timeout = 30000, every = 50} = {}) {
  const deadline = Date.now() + timeout;
  let answer;
  while (Date.now() < deadline) {
    answer = await query(page, request);
    if (done(answer)) {
      return answer;
    }
    await page.waitForTimeout(every);
  }
  assert.fail(`${what}: the game answered ${JSON.stringify(answer)} to "${request}"\n` +
      (page.consoleLines || []).join('\n'));
}

// A finger's tap at a point of the canvas: down and up at once, as quick as a phone sends it.
export async function tap(page, point) {
  assert.ok(point && point.x !== undefined, 'nothing to tap: ' + JSON.stringify(point));
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + point.x, box.y + point.y);
}

// A tap at a point of the game's 1080 x 1920 screen (y up), through the canvas's letterbox.
export async function tapScreen(page, screenX, screenY) {
  const point = await page.evaluate(([x, y]) => {
    const canvas = document.getElementById('canvas');
    const w = canvas.clientWidth;
    const h = canvas.clientHeight;
    const scale = Math.min(w / 1080, h / 1920);
    return {x: (w - 1080 * scale) / 2 + x * scale, y: (h - 1920 * scale) / 2 + (1920 - y) * scale};
  }, [screenX, screenY]);
  await tap(page, point);
}
