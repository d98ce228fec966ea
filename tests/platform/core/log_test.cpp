// The log: levels per channel, the file's timestamped lines, its size limit with one rotated
// copy, and a warning said again written once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

// A line break at the end of the file adds no empty entry, so the size is the number of log lines.
// A file that cannot be opened gives an empty list.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The log's settings belong to the whole process, so they are set both before and after each test.
// Otherwise a level or a list of repeated warnings would carry over into the next one.
class LogTest : public ::testing::Test {
protected:
    LogTest() {
        SetLogToStderr(false);
        SetLogLevel(LogLevel::Info);
        ResetLogRepeats();
    }
    ~LogTest() override {
        SetLogFile("");
        SetLogLevel(LogLevel::Info);
        ResetLogRepeats();
    }
    test::TempDir dir;
};

TEST_F(LogTest, LinesCarryTimeLevelAndChannelAndFollowTheLevelOfTheirChannel) {
    const std::string path = dir.File("tenfold.log");
    ASSERT_TRUE(SetLogFile(path));
    LogWarning({"navigation"}, "too many obstacles");
    LogInfo({"prefs"}, "prefs: saving works again");  // already names its channel
    LogDebug({"navigation"}, "tile 3,4 built");       // below the default level
    std::string why;
    // The bare level is the default for every channel, and a name with a level overrides it for
    // that channel. From here navigation writes debug lines while prefs needs a warning or worse.
    ASSERT_TRUE(SetLogLevels("warning,navigation=debug", &why)) << why;
    LogDebug({"navigation"}, "tile 5,6 built");
    LogInfo({"prefs"}, "dropped now");
    LogError({"prefs"}, "cannot open");
    Log("EMPTY GUN");  // the game's plain lines are info: dropped at warning
    SetLogFile("");
    const std::vector<std::string> lines = ReadLines(path);
    // Two lines pass before the change of levels and two after it; the debug, info and plain lines
    // in between are dropped.
    ASSERT_EQ(lines.size(), 4u);
    const std::regex stamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )");
    for (const auto& l : lines) EXPECT_TRUE(std::regex_search(l, stamp)) << l;
    // The stamp is 24 characters, as in 2000-01-01T00:00:00.000Z, and a space follows, so the text
    // proper starts at 25.
    EXPECT_EQ(lines[0].substr(25), "warning navigation: too many obstacles");
    EXPECT_EQ(lines[1].substr(25), "info prefs: saving works again");
    EXPECT_EQ(lines[2].substr(25), "debug navigation: tile 5,6 built");
    EXPECT_EQ(lines[3].substr(25), "error prefs: cannot open");
}

TEST_F(LogTest, TheConsoleLevelCutsStderrAloneAndTheFileKeepsItsLevel) {
    const std::string path = dir.File("tenfold.log");
    ASSERT_TRUE(SetLogFile(path));
    SetLogToStderr(true);
    SetLogStderrLevel(LogLevel::Warning);
    testing::internal::CaptureStderr();
    LogInfo({"app"}, "mission 1 started");
    LogWarning({"audio"}, "no sound device");
    const std::string console = testing::internal::GetCapturedStderr();
    // Has to be put back here, because the fixture resets the general level but not the one for
    // stderr.
    SetLogStderrLevel(LogLevel::Debug);
    SetLogToStderr(false);
    SetLogFile("");
    // Lines on stderr carry no time stamp, unlike those in the file, so the whole text can be
    // compared.
    EXPECT_EQ(console, "warning audio: no sound device\n");
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(25), "info app: mission 1 started");
}

TEST_F(LogTest, BadLevelSpecsChangeNothing) {
    // Covers an unknown level, a missing level, a missing channel and a good first part with a bad
    // second one. One bad part fails the whole call.
    for (const char* spec : {"loud", "navigation=", "=debug", "info,prefs=verbose"}) {
        std::string why;
        EXPECT_FALSE(SetLogLevels(spec, &why)) << spec;
        EXPECT_NE(why.find("expected a level"), std::string::npos) << why;
    }
    EXPECT_TRUE(LogEnabled(LogLevel::Info, {"prefs"}));
    EXPECT_FALSE(LogEnabled(LogLevel::Debug, {"prefs"}));
}

TEST_F(LogTest, ARepeatedWarningIsWrittenOnceAndCounted) {
    const std::string path = dir.File("tenfold.log");
    ASSERT_TRUE(SetLogFile(path));
    LogCapture capture;
    for (int frame = 0; frame < 100; ++frame) LogWarning({"audio"}, "all 32 voices are busy");
    LogWarning({"audio"}, "another fault");
    // Repeats are held back from the file only: 100 equal warnings and the different one make 101.
    EXPECT_EQ(capture.lines().size(), 101u) << "captures see every line";
    SetLogFile("");
    const std::vector<std::string> lines = ReadLines(path);
    // The file gets the first of the 100 warnings, the other fault, and a closing line that counts
    // the remaining 99. The count comes last, so a different warning in between does not bring it
    // out early.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("warning audio: all 32 voices are busy"), std::string::npos);
    EXPECT_NE(lines[1].find("another fault"), std::string::npos);
    EXPECT_NE(lines[2].find("99 repeated warning(s) were not written again"), std::string::npos);
}

TEST_F(LogTest, TheFileStaysUnderItsLimitWithOneRotatedCopy) {
    const std::string path = dir.File("tenfold.log");
    constexpr long kLimit = 2000;
    ASSERT_TRUE(SetLogFile(path, kLimit));
    // Each line takes about 50 bytes, so 200 of them make some 10,000, five times the limit. The
    // file has to rotate several times, replacing the one copy each time.
    for (int i = 0; i < 200; ++i) LogInfo({"game"}, "line number ", i);
    SetLogFile("");
    namespace fs = std::filesystem;
    ASSERT_TRUE(fs::exists(path + ".1"));
    EXPECT_FALSE(fs::exists(path + ".2"));
    // The limit holds for each file separately, so the two together may take up to twice as much.
    EXPECT_LE(static_cast<long>(fs::file_size(path)), kLimit);
    EXPECT_LE(static_cast<long>(fs::file_size(path + ".1")), kLimit);
    const std::vector<std::string> last = ReadLines(path);
    ASSERT_FALSE(last.empty());
    EXPECT_NE(last.back().find("line number 199"), std::string::npos) << "the newest lines stay";

    // Reopened over its limit (a previous run), the file starts fresh at once.
    { std::ofstream(path, std::ios::app) << std::string(kLimit, 'x') << "\n"; }
    // The line of 2000 letters added above puts the file over its limit before anything new is
    // logged, so opening it must already start over. The single line left at the end is the new
    // one.
    ASSERT_TRUE(SetLogFile(path, kLimit));
    LogInfo({"game"}, "new run");
    SetLogFile("");
    EXPECT_EQ(ReadLines(path).size(), 1u);
}

}  // namespace
}  // namespace tf
