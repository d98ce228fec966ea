#pragma once
// Where the game keeps its files on this machine. Saved data (the preference store, the
// player's own bindings and controller mappings) lives in the data folder; the log in the
// state folder; the navigation cache, which can always be rebuilt, in the cache folder. On
// Linux these follow the XDG base directories (XDG_DATA_HOME, XDG_STATE_HOME, XDG_CACHE_HOME,
// falling back to ~/.local/share, ~/.local/state and ~/.cache), each under
// Tenfold/OperationTenfold. Elsewhere state and cache sit in the data folder. --data-dir puts
// all three in one folder (tests, a portable copy).
#include <functional>
#include <string>

namespace tf {

struct AppFolders {
    std::string data;
    std::string state;
    std::string cache;

    // `dataDirOption`: --data-dir, or empty. `prefPath`: SDL's per-user data folder (already
    // the XDG data folder on Linux). `env` reads an environment variable (nullptr: unset).
    static AppFolders Resolve(const std::string& dataDirOption, const std::string& prefPath,
                              const std::function<const char*(const char*)>& env);
    // With the real environment and SDL's per-user folder.
    static AppFolders ForThisMachine(const std::string& dataDirOption);
};

}  // namespace tf
