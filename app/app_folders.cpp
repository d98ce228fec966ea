/*
 * Works out the folders the game writes to, from one given folder or from the machine's
 * environment. ForThisMachine collects the real inputs and passes them to Resolve, which reads the
 * environment only through the function it is handed, so made-up values can drive it.
 */
#include "app_folders.h"

#include <SDL.h>

#include <cstdlib>

namespace tf {
namespace {

constexpr const char* kOrg = "Tenfold";
constexpr const char* kApp = "OperationTenfold";

// Stops at one character, so "/" stays the root, while "/a//" becomes "/a".
std::string Trimmed(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// $VAR/Tenfold/OperationTenfold, else $HOME/<fallback>/Tenfold/OperationTenfold, else "".
// Only absolute paths count, as the XDG rules ask.
std::string XdgFolder(const std::function<const char*(const char*)>& env, const char* var,
                      const char* fallback) {
    const char* v = env(var);
    std::string base;
    if (v && v[0] == '/') {
        base = v;
    } else if (const char* home = env("HOME"); home && home[0] == '/') {
        base = std::string(home) + "/" + fallback;
    } else {
        return "";
    }
    return Trimmed(base) + "/" + kOrg + "/" + kApp;
}

}  // namespace

AppFolders AppFolders::Resolve(const std::string& dataDirOption, const std::string& prefPath,
                               const std::function<const char*(const char*)>& env) {
    AppFolders f;
    if (!dataDirOption.empty()) {
        f.data = f.state = f.cache = Trimmed(dataDirOption);
        return f;
    }
    f.data = prefPath.empty() ? "." : Trimmed(prefPath);
#if defined(__linux__)
    f.state = XdgFolder(env, "XDG_STATE_HOME", ".local/state");
    f.cache = XdgFolder(env, "XDG_CACHE_HOME", ".cache");
#else
    (void)env;
#endif
    // Still empty outside Linux, or when neither the variable nor HOME holds an absolute path.
    if (f.state.empty()) f.state = f.data;
    if (f.cache.empty()) f.cache = f.data;
    return f;
}

AppFolders AppFolders::ForThisMachine(const std::string& dataDirOption) {
    std::string pref;
    // SDL_GetPrefPath creates the folder it names, so it is not called when --data-dir replaces
    // it. The string belongs to the caller and is released with SDL_free once copied.
    if (dataDirOption.empty()) {
        if (char* p = SDL_GetPrefPath(kOrg, kApp)) {
            pref = p;
            SDL_free(p);
        }
    }
    return Resolve(dataDirOption, pref, [](const char* name) { return std::getenv(name); });
}

}  // namespace tf
