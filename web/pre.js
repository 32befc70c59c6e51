// Runs inside the game's module before it starts: mounts the data folder on IndexedDB and reads
// back what was stored, and keeps the state of the writes to it (see BrowserStorage.h).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var storage = {
    requested: 0,  // prefs writes the game has made
    stored: 0,     // of those, the ones a finished sync has put in IndexedDB
    running: false,
    error: null,      // why the latest sync failed
    loadError: null,  // why the stored data could not be read back
    waiters: [],
    request: function () {
      storage.requested += 1;
      storage.sync();
    },
    sync: function () {
      if (storage.running || storage.stored === storage.requested || storage.loadError) {
        return;
      }
      storage.running = true;
      var upTo = storage.requested;
      FS.syncfs(false, function (err) {
        storage.running = false;
        if (err) {
          storage.error = String(err && err.message || err);
          console.error('hollowmere: progress not saved: ' + storage.error);
        } else {
          storage.error = null;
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
        if (storage.error || storage.loadError) {
          w.reject(new Error(storage.error || storage.loadError));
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
  };
  Module.hollowmereStorage = storage;

  FS.mkdir('/data');
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    storage.loadError = String(e && e.message || e);
    return;
  }
  addRunDependency('hollowmere-data');
  FS.syncfs(true, function (err) {
    if (err) {
      // This emscripten's IndexedDB file system loses the browser's reason when the database
      // cannot be opened, and then fails on the database it did not get.
      storage.loadError = err instanceof TypeError ? 'IndexedDB could not be opened'
                                                   : String(err && err.message || err);
    }
    removeRunDependency('hollowmere-data');
  });
});
