// Where the game's files go: saved data, the log (state) and the navigation cache, from the
// XDG variables with their usual fallbacks, or all in --data-dir.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app_folders.h"

namespace tf {
namespace {

TEST(AppFolders, DataStateAndCacheFollowXdgOrAllGoUnderDataDir) {
    // One row of the table: env holds the only variables the case can see, and state, cache and
    // data are the folders expected back.
    struct Case {
        const char* what;
        std::string dataDir;
        std::map<std::string, std::string> env;
        std::string state, cache, data;
    };
    // Ends in a slash while the expected folders do not, so the comparison also checks that
    // Resolve drops it.
    const std::string pref = "/home/p/.local/share/Tenfold/OperationTenfold/";
    const std::string tail = "/Tenfold/OperationTenfold";
    // Slashes at the end of a variable must not double up: "/c/" gives
    // "/c/Tenfold/OperationTenfold". With a data dir the tail is not added at all, and "/tmp/run/"
    // comes back as "/tmp/run" even though XDG_STATE_HOME is set.
    const Case cases[] = {
        {"the variables",
         "",
         {{"HOME", "/home/p"}, {"XDG_STATE_HOME", "/s"}, {"XDG_CACHE_HOME", "/c/"}},
         "/s" + tail,
         "/c" + tail,
         "/home/p/.local/share" + tail},
        {"the fallbacks under HOME",
         "",
         {{"HOME", "/home/p"}},
         "/home/p/.local/state" + tail,
         "/home/p/.cache" + tail,
         "/home/p/.local/share" + tail},
        {"a relative variable is ignored",
         "",
         {{"HOME", "/home/p"}, {"XDG_CACHE_HOME", "cache"}},
         "/home/p/.local/state" + tail,
         "/home/p/.cache" + tail,
         "/home/p/.local/share" + tail},
        {"no HOME: beside the data",
         "",
         {},
         "/home/p/.local/share" + tail,
         "/home/p/.local/share" + tail,
         "/home/p/.local/share" + tail},
        {"--data-dir takes everything",
         "/tmp/run/",
         {{"HOME", "/home/p"}, {"XDG_STATE_HOME", "/s"}},
         "/tmp/run",
         "/tmp/run",
         "/tmp/run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lookup reads the case's map instead of the process environment, so the machine
        // running the test cannot change the result. A name not in the map yields nullptr, as an
        // unset variable would.
        const AppFolders f = AppFolders::Resolve(c.dataDir, pref, [&](const char* name) {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(f.data, c.data);
        EXPECT_EQ(f.state, c.state);
        EXPECT_EQ(f.cache, c.cache);
    }
}

}  // namespace
}  // namespace tf
