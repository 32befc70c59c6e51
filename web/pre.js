// Runs inside the game's module before it starts: mounts the data folder on IndexedDB and reads
// back what was stored, and keeps the state of the writes to it (see BrowserStorage.h).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var storage = {
    requested: 0,  // prefs writes the game has made
    stored: 0,     // of those, the ones a finished sync has put in IndexedDB
    running: false,
    // Why progress is not being saved, or null: the stored data could not be read back (then
    // nothing is written over it), another tab has the data folder, or the latest sync failed.
    problem: null,
    // The stored data is left alone for the rest of the page's life.
    readOnly: false,
    waiters: [],
    request: function () {
      storage.requested += 1;
      storage.sync();
    },
    sync: function () {
      if (storage.running || storage.stored === storage.requested || storage.readOnly) {
        return;
      }
      storage.running = true;
      var upTo = storage.requested;
      FS.syncfs(false, function (err) {
        storage.running = false;
        if (err) {
          storage.problem = 'the browser\'s storage refused it (' +
              String(err && err.message || err) + ')';
          console.error('hollowmere: progress not saved: ' + storage.problem);
        } else {
          storage.problem = null;
          storage.stored = upTo;
          console.log('hollowmere: stored ' + upTo + ' prefs writes');
        }
        storage.settle();
        storage.sync();
      });
    },
    // Promises of window.hollowmere.whenStored(): each waits for the writes made before it.
    settle: function () {
      storage.waiters = storage.waiters.filter(function (w) {
        if (storage.stored >= w.count) {
          w.resolve(storage.stored);
          return false;
        }
        if (storage.problem) {
          w.reject(new Error(storage.problem));
          return false;
        }
        return true;
      });
    },
    whenStored: function () {
      return new Promise(function (resolve, reject) {
        storage.waiters.push({count: storage.requested, resolve: resolve, reject: reject});
        storage.settle();
      });
    },
    leaveAlone: function (why) {
      storage.readOnly = true;
      storage.problem = why;
    },
  };
  Module.hollowmereStorage = storage;

  FS.mkdir('/data');
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    storage.leaveAlone('the browser\'s storage could not be used (' + String(e && e.message || e) + ')');
    return;
  }
  addRunDependency('hollowmere-data');
  function load() {
    FS.syncfs(true, function (err) {
      if (err) {
        // This emscripten's IndexedDB file system loses the browser's reason when the database
        // cannot be opened, and then fails on the database it did not get.
        storage.leaveAlone('the browser\'s storage refused it (' +
            (err instanceof TypeError ? 'IndexedDB could not be opened'
                                      : String(err && err.message || err)) + ')');
      }
      removeRunDependency('hollowmere-data');
    });
  }
  // One tab at a time writes the data folder: a sync writes the whole folder, so two tabs would
  // each put back what the other stored. A second tab plays from what was stored and saves
  // nothing, and says so. The lock is held until the page closes.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('hollowmere-data', {ifAvailable: true}, function (lock) {
      if (!lock) {
        storage.leaveAlone('Hollowmere is open in another tab or window, which keeps the progress');
      }
      load();
      return lock ? new Promise(function () {}) : undefined;
    });
  } else {
    load();
  }
});
