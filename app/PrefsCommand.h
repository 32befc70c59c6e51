#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "app/RunResult.h"

namespace app {

// `hollowmere prefs ...`: reads and edits the prefs store of a data folder, for support and
// for tests that need a given stored state. Reading opens the store read-only: it never creates,
// changes or sets aside a store, and one that cannot be read is an error. A change that does
// not reach the disk is an error too.
//   list              every pref, one a line: KEY TYPE VALUE (ordered by key)
//   get KEY           the value alone; a missing key is an error
//   set KEY VALUE     an integer as int, a decimal number as float, anything else (or with
//                     forceString) as text
//   delete KEY        removes the key; a missing key is no error
class PrefsCommand {
public:
    enum class Action { List, Get, Set, Delete };

    struct Request {
        Action action = Action::List;
        std::filesystem::path dataDir;
        std::string key;
        std::string value;
        bool forceString = false;
    };

    static RunResult Run(const Request& request, std::ostream& out);
};

}  // namespace app
