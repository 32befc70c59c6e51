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
