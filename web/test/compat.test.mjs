// web/compat fills in what emscripten 3.1.6's C++ library lacks of C++20; compat_check.cpp holds
// those pieces to the desktop library's results. Built with emcc and run in node.

import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

test('the floating-point charconv and bit_cast of web/compat read and write as the desktop does',
    () => {
      const temp = fs.mkdtempSync(path.join(os.tmpdir(), 'hollowmere-compat-'));
      try {
        const program = path.join(temp, 'compat_check.js');
        execFileSync('emcc', ['-std=c++20', '-O1', '-Wall', '-Wextra', '-Werror',
          '-isystem', path.join(root, 'web/compat'), '-Wno-deprecated-experimental-coroutine',
          path.join(root, 'web/test/compat_check.cpp'), '-o', program], {
          stdio: 'pipe',
          env: {...process.env, NODE_PATH: '/usr/share/nodejs'},
        });
        // This emscripten's loader reads the .wasm with fetch when node has one.
        const out = execFileSync(process.execPath, ['--no-experimental-fetch', program],
            {encoding: 'utf8'});
        assert.match(out, /^\d+ passed, 0 failed$/m, out);
      } finally {
        fs.rmSync(temp, {recursive: true, force: true});
      }
    });
