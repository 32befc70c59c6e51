// Runs inside the game's module before it starts: what the page does for the game besides its
// storage (web/pre.js): the canvas sized to whole device pixels, the browser's back gesture
// during play taken as the game's back key, a new launch in place of an ended game, and the
// service worker that keeps the played files for offline use (web/sw.js).
(function () {
  'use strict';
  var canvas = Module.canvas;

  // The canvas's CSS size is chosen so that it covers a whole number of device pixels: at a
  // fractional device scale (2.75) a full-width canvas would be 1080.75 device pixels, which
  // the game's canvas (1080) fills only by being resampled. A quarter pixel more than the whole
  // number keeps the program's own rounding down (CSS size times the scale) on it, and the
  // page's layout rounds the box's edge to it.
  function fitCanvas() {
    var scale = window.devicePixelRatio || 1;
    var width = Math.floor(window.innerWidth * scale);
    var height = Math.floor(window.innerHeight * scale);
    canvas.style.width = ((width + 0.25) / scale) + 'px';
    canvas.style.height = ((height + 0.25) / scale) + 'px';
  }
  fitCanvas();
  // Before the program's own resize handler, which reads the size set here.
  window.addEventListener('resize', fitCanvas);

  // The browser's history holds one entry of the game's own while a screen other than the menu
  // shows: the back gesture then lands on the page's entry, and the game takes it as its back
  // key (the stage screen and the record screen go back to the menu). On the menu there is no
  // such entry, so the back gesture leaves the page as on any other page; the game's own back
  // key (Escape) does nothing there.
  var history = {scene: null, held: false, dropping: false};
  Module.hollowmereScene = function (name) {
    history.scene = name;
    keepFetched();
    if (name !== 'MenuScene' && !history.held) {
      window.history.pushState({hollowmere: 'play'}, '');
      history.held = true;
    } else if (name === 'MenuScene' && history.held) {
      // The entry is taken back off without leaving the page; its popstate is not a back.
      history.held = false;
      history.dropping = true;
      window.history.back();
    }
  };
  window.addEventListener('popstate', function (event) {
    if (history.dropping) {
      history.dropping = false;
      return;
    }
    if (!history.held) {
      // Forward onto an entry of the game's while the menu shows: taken off again, so that
      // the next back leaves the page.
      if (event.state && event.state.hollowmere && history.scene === 'MenuScene') {
        history.dropping = true;
        window.history.back();
      }
      return;
    }
    history.held = false;
    Module.ccall('hm_back_key', null, [], []);
    // A screen whose back key does not open the menu (a panel closed instead) gets its entry
    // back once the key has been handled.
    setTimeout(function () {
      if (history.scene !== 'MenuScene' && !history.held) {
        window.history.pushState({hollowmere: 'play'}, '');
        history.held = true;
      }
    }, 300);
  });

  // The game ended (the reset of progress quits it): once what it stored is in IndexedDB, the
  // page starts it again as a new launch.
  Module.hollowmereRestart = function () {
    console.log('hollowmere: the game ended; starting it again');
    var again = function () { window.location.reload(); };
    var storage = Module.hollowmereStorage;
    (storage ? storage.whenStored() : Promise.resolve()).then(again, again);
  };

  // Decodes a downloaded stage image on a worker thread, so that the page's thread only copies
  // its pixels in: Module.hollowmereDecode(type, bytes) resolves with {width, height, pixels}
  // (RGBA8, bottom row first) or with null, and the game then decodes the file itself (which
  // also names what is wrong with a damaged one). A picture (WebP) is decoded by the browser's
  // own image decoding; a PNG answer mask by the worker's PNG reader below, which gives its
  // exact bytes (the browser's decoding may manage colour and alpha) and takes only the kinds
  // the build writes (8 bits a channel, not interlaced).
  function decoderWorker() {
    var crcTable = null;
    function crc32(bytes, start, end) {
      if (!crcTable) {
        crcTable = new Uint32Array(256);
        for (var n = 0; n < 256; ++n) {
          var c = n;
          for (var k = 0; k < 8; ++k) {
            c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
          }
          crcTable[n] = c >>> 0;
        }
      }
      var crc = 0xffffffff;
      for (var i = start; i < end; ++i) {
        crc = crcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
      }
      return (crc ^ 0xffffffff) >>> 0;
    }
    function u32(bytes, at) {
      return ((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) |
          bytes[at + 3]) >>> 0;
    }
    var channelsOf = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4};
    // The chunks of a PNG the reader takes, or null for one it leaves to the game.
    function readChunks(bytes) {
      var signature = [137, 80, 78, 71, 13, 10, 26, 10];
      for (var i = 0; i < 8; ++i) {
        if (bytes[i] !== signature[i]) {
          return null;
        }
      }
      var png = {header: null, palette: null, transparency: null, data: [], ended: false};
      var at = 8;
      while (at + 12 <= bytes.length && !png.ended) {
        var length = u32(bytes, at);
        var end = at + 8 + length;
        if (end + 4 > bytes.length || crc32(bytes, at + 4, end) !== u32(bytes, end)) {
          return null;
        }
        var type = String.fromCharCode(bytes[at + 4], bytes[at + 5], bytes[at + 6], bytes[at + 7]);
        var body = bytes.subarray(at + 8, end);
        if (type === 'IHDR') {
          png.header = {width: u32(body, 0), height: u32(body, 4), depth: body[8], colour: body[9],
            compression: body[10], filter: body[11], interlace: body[12]};
        } else if (type === 'PLTE') {
          png.palette = body;
        } else if (type === 'tRNS') {
          png.transparency = body;
        } else if (type === 'IDAT') {
          png.data.push(body);
        } else if (type === 'IEND') {
          png.ended = true;
        }
        at = end + 4;
      }
      var h = png.header;
      if (!png.ended || !h || !png.data.length || h.depth !== 8 || h.compression !== 0 ||
          h.filter !== 0 || h.interlace !== 0 || !(h.colour in channelsOf) || h.width < 1 ||
          h.height < 1 || h.width * h.height > 64 * 1024 * 1024 ||
          (h.colour === 3 && !png.palette)) {
        return null;
      }
      return png;
    }
    function paeth(a, b, c) {
      var p = a + b - c;
      var pa = Math.abs(p - a);
      var pb = Math.abs(p - b);
      var pc = Math.abs(p - c);
      return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }
    // Undoes each row's filter and expands it to RGBA as the game's own PNG reading does (grey
    // to RGB, the palette and tRNS to colours and alpha, opaque where there is no alpha).
    function expand(png, raw) {
      var h = png.header;
      var channels = channelsOf[h.colour];
      var stride = h.width * channels;
      if (raw.length < h.height * (stride + 1)) {
        return null;
      }
      var out = new Uint8Array(h.width * h.height * 4);
      var previous = new Uint8Array(stride);
      var row = new Uint8Array(stride);
      var t = png.transparency;
      var palette = png.palette;
      var paletteAlpha = new Uint8Array(256).fill(255);
      if (h.colour === 3 && t) {
        paletteAlpha.set(t.subarray(0, Math.min(t.length, 256)));
      }
      var colours = palette ? palette.length / 3 : 0;
      // The transparent colour of a grey or RGB image is given in 16 bits, of which an 8-bit
      // image compares the low byte (as libpng does).
      var key = t && h.colour === 0 && t.length >= 2 ? [t[1]] :
          t && h.colour === 2 && t.length >= 6 ? [t[1], t[3], t[5]] : null;
      for (var y = 0; y < h.height; ++y) {
        var at = y * (stride + 1);
        var filter = raw[at];
        var line = raw.subarray(at + 1, at + 1 + stride);
        var x;
        if (filter === 0) {
          row.set(line);
        } else if (filter === 1) {
          for (x = 0; x < stride; ++x) {
            row[x] = line[x] + (x >= channels ? row[x - channels] : 0);
          }
        } else if (filter === 2) {
          for (x = 0; x < stride; ++x) {
            row[x] = line[x] + previous[x];
          }
        } else if (filter === 3) {
          for (x = 0; x < stride; ++x) {
            row[x] = line[x] + (((x >= channels ? row[x - channels] : 0) + previous[x]) >> 1);
          }
        } else if (filter === 4) {
          for (x = 0; x < stride; ++x) {
            row[x] = line[x] + (x >= channels ? paeth(row[x - channels], previous[x],
                previous[x - channels]) : previous[x]);
          }
        } else {
          return null;
        }
        var o = (h.height - 1 - y) * h.width * 4;
        var i;
        if (h.colour === 6) {
          out.set(row, o);
        } else if (h.colour === 2) {
          for (i = 0; i < stride; i += 3, o += 4) {
            out[o] = row[i];
            out[o + 1] = row[i + 1];
            out[o + 2] = row[i + 2];
            out[o + 3] = key && row[i] === key[0] && row[i + 1] === key[1] &&
                row[i + 2] === key[2] ? 0 : 255;
          }
        } else if (h.colour === 0 || h.colour === 4) {
          for (i = 0; i < stride; i += channels, o += 4) {
            out[o] = out[o + 1] = out[o + 2] = row[i];
            out[o + 3] = channels === 2 ? row[i + 1] : key && row[i] === key[0] ? 0 : 255;
          }
        } else {
          for (i = 0; i < stride; ++i, o += 4) {
            var index = row[i];
            if (index >= colours) {
              return null;
            }
            out[o] = palette[index * 3];
            out[o + 1] = palette[index * 3 + 1];
            out[o + 2] = palette[index * 3 + 2];
            out[o + 3] = paletteAlpha[index];
          }
        }
        var swap = previous;
        previous = row;
        row = swap;
      }
      return {width: h.width, height: h.height, pixels: out};
    }
    function decodePng(bytes) {
      var png = readChunks(bytes);
      if (!png || typeof DecompressionStream !== 'function') {
        return Promise.resolve(null);
      }
      var inflated = new Blob(png.data).stream().pipeThrough(new DecompressionStream('deflate'));
      return new Response(inflated).arrayBuffer().then(function (raw) {
        return expand(png, new Uint8Array(raw));
      });
    }
    // The pixels of a decoded bitmap as they are in the file: read back through a WebGL
    // texture, which keeps colour under low and zero alpha (a 2D canvas premultiplies them
    // away, which would darken the edges of scaled art), or through a 2D canvas where there is
    // no WebGL, which is exact for opaque pictures only: one with any alpha is left to the
    // game.
    var gl = null;
    function readThroughWebgl(bitmap) {
      if (gl === null) {
        try {
          gl = new OffscreenCanvas(1, 1).getContext('webgl', {premultipliedAlpha: false}) || false;
        } catch (e) {
          gl = false;
        }
      }
      if (!gl || gl.isContextLost()) {
        return null;
      }
      var width = bitmap.width;
      var height = bitmap.height;
      var texture = gl.createTexture();
      var framebuffer = gl.createFramebuffer();
      try {
        gl.bindTexture(gl.TEXTURE_2D, texture);
        gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
        gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
        gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
        gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
        gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
        if (gl.checkFramebufferStatus(gl.FRAMEBUFFER) !== gl.FRAMEBUFFER_COMPLETE) {
          return null;
        }
        var pixels = new Uint8Array(width * height * 4);
        gl.pixelStorei(gl.PACK_ALIGNMENT, 1);
        gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
        return gl.getError() === gl.NO_ERROR ? pixels : null;
      } finally {
        gl.bindFramebuffer(gl.FRAMEBUFFER, null);
        gl.deleteFramebuffer(framebuffer);
        gl.deleteTexture(texture);
      }
    }
    function readThroughCanvas(bitmap) {
      var canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      var context = canvas.getContext('2d', {willReadFrequently: true});
      context.drawImage(bitmap, 0, 0);
      var data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      var pixels = new Uint8Array(data.buffer);
      for (var i = 3; i < pixels.length; i += 4) {
        if (pixels[i] !== 255) {
          return null;
        }
      }
      return pixels;
    }
    function decodePicture(bytes, type) {
      if (typeof createImageBitmap !== 'function' || typeof OffscreenCanvas !== 'function') {
        return Promise.resolve(null);
      }
      return createImageBitmap(new Blob([bytes], {type: type}), {
        premultiplyAlpha: 'none', colorSpaceConversion: 'none', imageOrientation: 'flipY',
      }).then(function (bitmap) {
        try {
          var pixels = readThroughWebgl(bitmap) || readThroughCanvas(bitmap);
          return pixels && {width: bitmap.width, height: bitmap.height, pixels: pixels};
        } finally {
          bitmap.close();
        }
      });
    }
    self.onmessage = function (event) {
      var job = event.data;
      var reply = function (image) {
        if (image) {
          self.postMessage({id: job.id, image: image}, [image.pixels.buffer]);
        } else {
          self.postMessage({id: job.id, image: null});
        }
      };
      (job.type === 'image/png' ? decodePng(job.bytes) : decodePicture(job.bytes, job.type))
          .then(reply, function () { reply(null); });
    };
  }
  Module.hollowmereDecode = (function () {
    var worker = null;
    var next = 1;
    var waiting = {};
    var stop = function () {
      worker = false;
      Object.keys(waiting).forEach(function (id) { waiting[id](null); });
      waiting = {};
    };
    var start = function () {
      if (worker === null) {
        try {
          var source = '(' + decoderWorker.toString() + ')();';
          worker = new Worker(URL.createObjectURL(new Blob([source], {type: 'text/javascript'})));
          worker.onmessage = function (event) {
            var done = waiting[event.data.id];
            delete waiting[event.data.id];
            if (done) {
              done(event.data.image);
            }
          };
          worker.onerror = stop;
        } catch (e) {
          worker = false;
        }
      }
      return worker;
    };
    // Started with the page: a worker takes a while to come up, which the program's compile
    // covers.
    start();
    return function (type, bytes) {
      return new Promise(function (resolve) {
        if (!start()) {
          resolve(null);
          return;
        }
        var id = next++;
        waiting[id] = resolve;
        worker.postMessage({id: id, type: type, bytes: bytes});
      });
    };
  })();

  // The packed content's WebP images (the interface art) are decoded on the worker as soon as
  // the package is in place, while the program still compiles and starts, so that the frames
  // that first draw them (the menu's first, the clear screen) copy pixels in instead of
  // decoding (web/StageFiles.cpp takes them, or decodes a file itself where its decode has not
  // come). The largest first: those cost a frame the most. A decode not taken within a while
  // is let go.
  var contentDir = '/content';
  Module.hollowmereAhead = {};
  Module.hollowmereDecodeAhead = function (dir) {
    if (Module.hollowmereDecodeAhead.started) {
      return;
    }
    var files = [];
    var walk = function (path) {
      FS.readdir(path).forEach(function (name) {
        if (name === '.' || name === '..') {
          return;
        }
        var full = path + '/' + name;
        var stat = FS.stat(full);
        if (FS.isDir(stat.mode)) {
          walk(full);
        } else if (name.slice(-5) === '.webp') {
          files.push({path: full, size: stat.size});
        }
      });
    };
    try {
      walk(dir);
    } catch (e) {
      return;  // not in place yet
    }
    // The package's loader makes its folders first and all its files at once when the package
    // has come.
    if (!files.length) {
      return;
    }
    Module.hollowmereDecodeAhead.started = true;
    var ahead = Module.hollowmereAhead;
    files.sort(function (a, b) { return b.size - a.size; });
    files.forEach(function (file) {
      var entry = {image: null, dropped: false};
      ahead[file.path] = entry;
      Module.hollowmereDecode('image/webp', FS.readFile(file.path)).then(function (image) {
        if (entry.dropped || !image) {
          if (ahead[file.path] === entry) {
            delete ahead[file.path];
          }
          return;
        }
        entry.image = image;
        setTimeout(function () {
          if (ahead[file.path] === entry) {
            delete ahead[file.path];
          }
        }, 30000);
      });
    });
  };
  // The package's loader makes its files one after the other in one task, each with a run
  // dependency of its own: once one is there, the next task finds them all.
  var monitor = Module.monitorRunDependencies;
  var looking = false;
  Module.monitorRunDependencies = function (left) {
    if (monitor) {
      monitor(left);
    }
    if (!looking && !Module.hollowmereDecodeAhead.started && typeof FS !== 'undefined') {
      looking = true;
      setTimeout(function () {
        looking = false;
        Module.hollowmereDecodeAhead(contentDir);
      }, 0);
    }
  };

  // The service worker keeps each file the page fetched, for the next visit without network;
  // it is registered once the game runs, so that it does not compete with the first download.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    var register = function () {
      navigator.serviceWorker.register('sw.js').then(function (registration) {
        window.hollowmere.offline = registration;
        watchUpdates(registration);
        navigator.serviceWorker.ready.then(keepFetched);
      }, function (error) {
        console.warn('hollowmere: no offline copy: ' + (error && error.message || error));
      });
    };
    if (document.readyState === 'complete') {
      register();
    } else {
      window.addEventListener('load', register);
    }
  }

  // The worker is told what the page fetched before it controlled the page (a first visit);
  // it keeps those of its version that it has not kept yet.
  function keepFetched() {
    var registration = window.hollowmere.offline;
    var worker = registration && registration.active;
    if (!worker) {
      return;
    }
    var urls = [window.location.href];
    performance.getEntriesByType('resource').forEach(function (entry) { urls.push(entry.name); });
    worker.postMessage({type: 'keep', urls: urls});
  }

  // A new version of the page installs beside the one running; it takes over on the menu (the
  // page reloads from it, all its files of one version), or at the next visit.
  function watchUpdates(registration) {
    var hadController = !!navigator.serviceWorker.controller;
    var reloading = false;
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      if (hadController && !reloading) {
        reloading = true;
        console.log('hollowmere: a new version of the page takes over');
        window.location.reload();
      }
      hadController = true;
    });
    var offer = function () {
      var waiting = registration.waiting;
      if (waiting && hadController && history.scene === 'MenuScene') {
        waiting.postMessage('take-over');
      }
    };
    registration.addEventListener('updatefound', function () {
      var worker = registration.installing;
      if (worker) {
        worker.addEventListener('statechange', offer);
      }
    });
    setInterval(offer, 1000);
  }
})();
