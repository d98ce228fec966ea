// The command line: usage errors are one line and exit 2, numbers are checked, prefs words
// stay prefs words.
#include "app_options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tf {
namespace {

// What one parse produced. In these tests code is 2 for a usage error, 0 when --version or --help
// has been answered, and -1 when parsing succeeded and options are to be used.
struct Parsed {
    int code;
    std::string out, err;
    AppOptions options;
};

// Takes the words by value because it adds one and lends out writable pointers to their
// characters; the copies live until the parse has returned.
Parsed Parse(std::vector<std::string> words) {
    // The program name takes the place of argv[0]. It goes in before any pointer is collected,
    // since inserting can move the strings and leave earlier pointers dangling.
    words.insert(words.begin(), "tenfold");
    std::vector<char*> argv;
    // By reference: data() of a loop copy would dangle after its iteration.
    for (auto& w : words) argv.push_back(w.data());
    Parsed p;
    std::ostringstream out, err;
    p.code = ParseAppOptions(static_cast<int>(argv.size()), argv.data(), p.options, out, err);
    p.out = out.str();
    p.err = err.str();
    return p;
}

TEST(AppOptions, UsageErrorsAreOneLineAndExitTwo) {
    // err is only the start of the expected message, so "must be 1 to" leaves the upper bound
    // open. The replay cases name this source file because it exists: the file check passes and
    // the excluded option is what gets reported.
    const struct {
        std::vector<std::string> words;
        const char* err;
    } cases[] = {
        {{"--frames", "0"}, "tenfold: --frames: must be 1 or more"},
        {{"--frames", "-3"}, "tenfold: --frames: must be 1 or more"},
        {{"--seconds", "0"}, "tenfold: --seconds: must be above 0 and at most 86400"},
        {{"--seconds", "1e10", "--frame-dt", "1"},
         "tenfold: --seconds: must be above 0 and at most 86400"},
        {{"--frame-dt", "nan"}, "tenfold: --frame-dt: expected a number, got 'nan'"},
        {{"--frame-dt", "inf"}, "tenfold: --frame-dt: expected a number, got 'inf'"},
        {{"--frame-dt", "0"}, "tenfold: --frame-dt: must be 0.0001..1 seconds"},
        {{"--bogus"}, "tenfold: The following argument was not expected: --bogus"},
        {{"prefs"}, "tenfold: prefs needs a command: list, get, set or delete-all"},
        // A replay brings its own start: what would change it is refused beside it.
        {{"--replay", TENFOLD_TEST_SOURCE "/app/app_options_test.cpp", "--seed", "3"},
         "tenfold: --seed excludes --replay"},
        {{"--replay", TENFOLD_TEST_SOURCE "/app/app_options_test.cpp", "--record", "x.rec"},
         "tenfold: --record excludes --replay"},
        {{"--replay", "/nowhere/game.rec"}, "tenfold: --replay: File does not exist"},
        {{"--replay-window"}, "tenfold: --replay-window requires --replay"},
        {{"--record", "x.rec", "--record-every", "0"}, "tenfold: --record-every: must be 1 to"},
        {{"--replay", TENFOLD_TEST_SOURCE "/app/app_options_test.cpp", "--autoplay"},
         "tenfold: --autoplay excludes --replay"},
    };
    for (const auto& c : cases) {
        Parsed p = Parse(c.words);
        SCOPED_TRACE(c.err);
        EXPECT_EQ(p.code, 2);
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(p.err.rfind(c.err, 0), 0u) << p.err;
        EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1);
    }
}

TEST(AppOptions, VersionHelpAndPrefsWords) {
    Parsed v = Parse({"--version"});
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.out, "tenfold 0.1\n");
    Parsed h = Parse({"--help"});
    EXPECT_EQ(h.code, 0);
    EXPECT_NE(h.out.find("headless or windowed"), std::string::npos);  // --input
    // "-inf" is a value of prefs set, and the data folder may follow the prefs words.
    Parsed p = Parse({"prefs", "set", "Aim", "float", "-inf", "--data-dir", "/tmp/d"});
    // Stops the test here on failure, printing the parser's message, because the options mean
    // nothing after a failed parse.
    ASSERT_EQ(p.code, -1) << p.err;
    EXPECT_EQ(p.options.command, AppOptions::Command::Prefs);
    EXPECT_EQ(p.options.prefsArgs, (std::vector<std::string>{"set", "Aim", "float", "-inf"}));
    EXPECT_EQ(p.options.dataDir, "/tmp/d");
    // Here "prefs" is the value of --scene and must not be taken for the command of the same name.
    Parsed s = Parse({"--scene", "prefs", "--headless", "--frames", "3"});
    ASSERT_EQ(s.code, -1) << s.err;
    EXPECT_EQ(s.options.scene, "prefs");
    EXPECT_EQ(s.options.frames, 3);
}

}  // namespace
}  // namespace tf
