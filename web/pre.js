// Runs inside the game's module before it starts: mounts the data folder on IndexedDB and reads
// back what was stored, and keeps the state of the writes to it (see BrowserStorage.h).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var storage = {
    requested: 0,  // prefs writes the game has made
    stored: 0,     // of those, the ones a finished sync has put in IndexedDB
    // Why progress is not being saved, or null: the stored data could not be read back (then
    // nothing is written over it), another tab has the data folder, or the latest sync failed.
    problem: null,
    // The stored data is left alone for the rest of the page's life.
    readOnly: false,
    waiters: [],
    // A prefs write: counted at once, flushed (checkpoint, then sync) once the task that made
    // it is done, so that the writes of one frame are flushed together and still in the task
    // they were made in (a microtask runs before the browser's next task, a page's close
    // included).
    flushing: false,
    request: function () {
      storage.requested += 1;
      if (storage.flushing) {
        return;
      }
      storage.flushing = true;
      var flush = function () {
        storage.flushing = false;
        if (!storage.readOnly) {
          try {
            Module.ccall('hm_storage_checkpoint', null, [], []);
          } catch (e) {
            // The journal is copied with the store file instead.
          }
        }
        storage.sync();
      };
      if (typeof queueMicrotask === 'function') {
        queueMicrotask(flush);
      } else {
        Promise.resolve().then(flush);
      }
    },
    // The files of the data folder as IndexedDB holds them (path -> bytes), or null until the
    // folder was read back, and after a failed write (the next write then copies the folder
    // the slow way, through the file system's own sync, which compares it with IndexedDB).
    kept: null,
    inFlight: 0,
    // Copies what changed in the data folder to IndexedDB in one transaction, begun at once in
    // the caller's task so that the browser has it before the page can go: a write needs no
    // further turn of the page's event loop to be sent. The -shm file is SQLite's index of its
    // journal, which it rebuilds from the journal when it is missing, so it is never copied.
    sync: function () {
      if (storage.readOnly || storage.stored === storage.requested) {
        return;
      }
      var db = IDBFS.dbs['/data'];
      if (!storage.kept || !db) {
        storage.fullSync();
        return;
      }
      var upTo = storage.requested;
      var now = storage.folder();
      var puts = [];
      var removes = [];
      Object.keys(now).forEach(function (path) {
        var before = storage.kept[path];
        var bytes = now[path];
        if (!before || before.length !== bytes.length || !storage.same(before, bytes)) {
          puts.push(path);
        }
      });
      Object.keys(storage.kept).forEach(function (path) {
        if (!now[path]) {
          removes.push(path);
        }
      });
      if (!puts.length && !removes.length && !storage.inFlight && !storage.staleIndex.length) {
        storage.done(upTo, null);
        return;
      }
      // Otherwise a transaction even with nothing in it: it finishes after those before it.
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var files = transaction.objectStore(IDBFS.DB_STORE_NAME);
        puts.forEach(function (path) {
          var stat = FS.stat(path);
          files.put({timestamp: stat.mtime, mode: stat.mode, contents: now[path]}, path);
        });
        removes.forEach(function (path) { files.delete(path); });
        storage.removeIndex(files);
      } catch (e) {
        storage.kept = null;
        storage.done(upTo, e);
        return;
      }
      // Taken as stored now: the next write compares with this. A failure sends the next one
      // through the full sync.
      storage.kept = now;
      storage.inFlight += 1;
      transaction.oncomplete = function () {
        storage.inFlight -= 1;
        storage.done(upTo, null);
      };
      transaction.onabort = function () {
        storage.inFlight -= 1;
        storage.kept = null;
        storage.done(upTo, transaction.error || new Error('the write was cut off'));
      };
      if (transaction.commit) {
        transaction.commit();
      }
    },
    // The regular files under /data, each as a copy of its bytes (the folder is a few KB).
    folder: function () {
      var files = {};
      var check = ['/data'];
      while (check.length) {
        var dir = check.pop();
        FS.readdir(dir).forEach(function (name) {
          if (name === '.' || name === '..' || /-shm$/.test(name)) {
            return;
          }
          var path = dir + '/' + name;
          var stat = FS.stat(path);
          if (FS.isDir(stat.mode)) {
            check.push(path);
          } else if (FS.isFile(stat.mode)) {
            files[path] = FS.readFile(path);
          }
        });
      }
      return files;
    },
    same: function (a, b) {
      for (var i = 0; i < a.length; ++i) {
        if (a[i] !== b[i]) {
          return false;
        }
      }
      return true;
    },
    // An -shm file stored by an earlier version of the page is removed with the next write.
    staleIndex: [],
    removeIndex: function (files) {
      storage.staleIndex.forEach(function (path) { files.delete(path); });
      storage.staleIndex = [];
    },
    // The whole folder through the file system's sync (before the first read-back is known,
    // and after a failure); one runs at a time.
    fullRunning: false,
    fullSync: function () {
      if (storage.fullRunning) {
        return;
      }
      storage.fullRunning = true;
      var upTo = storage.requested;
      FS.syncfs(false, function (err) {
        storage.fullRunning = false;
        if (!err) {
          storage.kept = storage.folder();
        }
        storage.done(upTo, err);
        storage.sync();
      });
    },
    done: function (upTo, err) {
      if (err) {
        storage.problem = 'the browser\'s storage refused it (' +
            String(err && err.message || err) + ')';
        console.error('hollowmere: progress not saved: ' + storage.problem);
      } else {
        // Transactions on one store finish in the order they began.
        storage.problem = null;
        storage.stored = Math.max(storage.stored, upTo);
        console.log('hollowmere: stored ' + storage.stored + ' prefs writes');
      }
      storage.settle();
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
  // A page that goes to the background or away copies anything not yet copied (after a failed
  // write); a write in flight has been sent already.
  window.addEventListener('pagehide', function () { storage.sync(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      storage.sync();
    }
  });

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
      } else {
        // SQLite makes its -shm index anew beside the journal; an old copy is dropped here and
        // from IndexedDB with the next write.
        FS.readdir('/data').forEach(function (name) {
          if (/-shm$/.test(name)) {
            storage.staleIndex.push('/data/' + name);
            FS.unlink('/data/' + name);
          }
        });
        storage.kept = storage.folder();
      }
      removeRunDependency('hollowmere-data');
    });
  }
  // One tab at a time writes the data folder: a sync writes the whole folder, so two tabs would
  // each put back what the other stored. A second tab plays from what was stored and saves
  // nothing, and says so. The lock is held until the page closes. A tab that closed a moment
  // ago (a reload, a tab closed and opened again) still holds it until the browser has let that
  // page go, so the lock is waited for a short time before the page takes itself for a second
  // tab.
  var lockWaitMs = 2000;
  if (navigator.locks && navigator.locks.request) {
    var granted = function () {
      load();
      return new Promise(function () {});
    };
    var taken = function () {
      storage.leaveAlone('Hollowmere is open in another tab or window, which keeps the progress');
      load();
    };
    if (typeof AbortController !== 'function') {
      navigator.locks.request('hollowmere-data', {ifAvailable: true}, function (lock) {
        if (!lock) {
          taken();
          return undefined;
        }
        return granted();
      });
    } else {
      var giveUp = new AbortController();
      var timer = setTimeout(function () { giveUp.abort(); }, lockWaitMs);
      navigator.locks.request('hollowmere-data', {signal: giveUp.signal}, function (lock) {
        clearTimeout(timer);
        return granted();
      }).catch(function (error) {
        // Only a request that never got the lock ends here: the granted one never settles.
        // One given up on waited out the other tab; any other refusal leaves the page as a
        // browser without locks would be.
        clearTimeout(timer);
        if (error && error.name === 'AbortError') {
          taken();
        } else {
          load();
        }
      });
    }
  } else {
    load();
  }
});
