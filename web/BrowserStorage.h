#pragma once

#include <string>

namespace web {

// Keeps the data folder (/data, an IndexedDB-backed file system that the page mounted and read
// back before the game started) written through to IndexedDB. Every prefs write empties the
// store's journal into its file and starts a sync at once, in the same task: the files of the
// folder that changed go to IndexedDB in one transaction (web/pre.js), so that a tab closed
// right after a clear keeps it. The page counts a write as stored only when a sync that began
// after it has finished (window.hollowmere.whenStored()).
//
// When IndexedDB cannot be read or written the store rule holds as for a disk that fails: the
// game goes on with what it has, the log says why, and the page says that progress is not
// being saved; stored data that could not be read is never written over. A second tab of the
// game is like a second copy on one data folder: it plays from what was stored and saves
// nothing while the first tab is open.
class BrowserStorage {
public:
    BrowserStorage();
    ~BrowserStorage();
    BrowserStorage(const BrowserStorage&) = delete;
    BrowserStorage& operator=(const BrowserStorage&) = delete;

    // Reports once (log and page) that progress is not being saved: the stored data could not
    // be read back, another tab has it, or a sync failed. Called every frame.
    void Poll();

private:
    int listener_ = 0;
    bool reported_ = false;
};

}  // namespace web
