#pragma once

#include <string>

namespace web {

// Keeps the data folder (/data, an IndexedDB-backed file system that the page mounted and read
// back before the game started) written through to IndexedDB. Every prefs write starts a sync
// at once; the page counts a write as stored only when a sync that began after it has finished
// (window.hollowmere.whenStored()). One sync runs at a time: writes made during it are taken
// by the next one.
//
// When IndexedDB cannot be read or written the store rule holds as for a disk that fails: the
// game goes on with what it has, the log says why, and the page says that progress is not
// being saved.
class BrowserStorage {
public:
    BrowserStorage();
    ~BrowserStorage();
    BrowserStorage(const BrowserStorage&) = delete;
    BrowserStorage& operator=(const BrowserStorage&) = delete;

    // Reports a failed load or sync once (log and page); called every frame.
    void Poll();
    // Why the page could not read the stored data back, empty when it could.
    [[nodiscard]] static std::string LoadError();

private:
    int listener_ = 0;
    bool reported_ = false;
};

}  // namespace web
