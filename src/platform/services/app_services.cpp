/*
 * Keeps the application's configuration, address opener, cache folder, device type and cursor in
 * one process-wide State that the static methods read and change. Store links resolve through the
 * configuration and then pass the same check as a direct address, so a configuration has to be in
 * place before anything opens. File writing uses that state just for its name counter, and the
 * thread that waits for a started opener takes nothing but the process id.
 */
#include "platform/services/app_services.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/log.h"

extern char** environ;

namespace tf {
namespace {

// Headless and test default: say what would have been opened.
class LoggingOpener final : public AddressOpener {
public:
    bool Open(const std::string& address) override {
        LogInfo({"services"}, "open address: ", address);
        return true;
    }
};

struct State {
    ServicesConfig config;
    std::vector<std::string> opened;
    std::unique_ptr<AddressOpener> opener;
    std::string cacheFolder;
    unsigned tempCounter = 0;
    DeviceType device = DeviceType::Desktop;
    AppServices::CursorHandler cursor;
    bool cursorVisible = true;
    bool cursorLocked = false;
};

// Built on first use, so it does not depend on the order in which other files' globals are
// initialised.
State& S() {
    static State s;
    return s;
}

}  // namespace

bool DesktopAddressOpener::Open(const std::string& address) {
    // Argument vector only: the address is one argument and is never parsed by a shell.
    std::vector<char> prog(program_.begin(), program_.end());
    // The argument vector needs writable, null-terminated strings, hence the copies; they live
    // until the spawn call returns.
    prog.push_back('\0');
    std::vector<char> addr(address.begin(), address.end());
    addr.push_back('\0');
    char* argv[] = {prog.data(), addr.data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value, not in errno. Success means that the program
    // started, not that it managed to open the address.
    int rc = posix_spawnp(&pid, prog.data(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        LogWarning({"services"}, "could not start ", program_, " to open ", address);
        return false;
    }
    // Reap it off the main thread: some openers only return once the browser closes, and the
    // game must never wait for that. Reaping keeps zombies away.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

void AppServices::Configure(ServicesConfig config) { S().config = std::move(config); }
const ServicesConfig& AppServices::config() { return S().config; }

bool AppServices::LoadConfig(const std::string& path) {
    std::string p = path.empty() ? ServicesConfig::DefaultPath() : path;
    // Loaded into a fresh object, so a failed load leaves the current configuration as it was.
    // Messages are logged in either case.
    ServicesConfig c;
    std::vector<std::string> errors;
    bool ok = ServicesConfig::Load(p, c, errors);
    for (const auto& e : errors) LogWarning({"services"}, e);
    if (ok) Configure(std::move(c));
    return ok;
}

bool AppServices::OpenStoreLink(StoreLink link) {
    std::string a = S().config.Address(link);
    if (a.empty()) {
        LogWarning({"services"}, "no store address is configured for this link");
        return false;
    }
    return OpenAddress(a);
}

bool AppServices::OpenAddress(const std::string& address) {
    // Both checks must pass before the address is recorded or reaches an opener, and OpenStoreLink
    // comes through here too.
    if (!S().config.IsConfiguredAddress(address) || !IsSafeAddress(address)) {
        LogWarning({"services"},
                   "refused to open an address that is not in the configuration: ", address);
        return false;
    }
    if (!S().opener) S().opener = std::make_unique<LoggingOpener>();
    // Recorded before the attempt, so an address stays in the list even when the opener then
    // fails.
    S().opened.push_back(address);
    return S().opener->Open(address);
}

void AppServices::SetOpener(std::unique_ptr<AddressOpener> opener) {
    S().opener = std::move(opener);
}
const std::vector<std::string>& AppServices::openedAddresses() { return S().opened; }

void AppServices::Quit() {
    // Without a running engine this does nothing.
    if (Engine* e = Engine::Current()) e->RequestQuit();
}

std::string AppServices::TemporaryCachePath() {
    namespace fs = std::filesystem;
    std::string dir = S().cacheFolder;
    if (dir.empty()) {
        const char* xdg = std::getenv("XDG_CACHE_HOME");
        const char* home = std::getenv("HOME");
        // Only an absolute path counts: a variable that is unset, empty or relative falls through
        // to the next choice.
        if (xdg && xdg[0] == '/')
            dir = std::string(xdg) + "/OperationTenfold";
        else if (home && home[0] == '/')
            dir = std::string(home) + "/.cache/OperationTenfold";
        else
            dir = (fs::temp_directory_path() / "OperationTenfold").string();
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // The error_code overload reports failure without throwing. The path is returned even if the
    // folder could not be made, and a later write there then fails and logs.
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

void AppServices::SetCacheFolder(std::string dir) { S().cacheFolder = std::move(dir); }

bool AppServices::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The temporary file gets a fresh name beside the target and is created exclusively,
    // never through a link: a planted "<name>.part" (a symlink to another file) is neither
    // followed nor overwritten. The rename then replaces the target's directory entry itself.
    std::string tmp;
    int fd = -1;
    // Only a name already taken is worth another try, and the counter gives each try a new one:
    // for process 40 and counter 7, the suffix is ".40-7.part". Any other error ends the loop at
    // once.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tmp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(++S().tempCounter) +
              ".part";
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        LogWarning({"services"}, path, ": cannot be written (", std::strerror(errno), ")");
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal that interrupts the write before any byte went out is no failure. A short write
        // just advances done, and the loop sends the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // The close counts as part of the write, since it can report a late error. It runs here only
    // when all bytes went out; the branch below closes in the other case, so the descriptor is
    // never closed twice.
    const bool written = done == bytes.size() && ::close(fd) == 0;
    if (!written) {
        if (done != bytes.size()) ::close(fd);
        LogWarning({"services"}, path, ": cannot be written");
        ::unlink(tmp.c_str());
        return false;
    }
    // Both names are in one directory, so the rename stays within a file system, as rename
    // requires.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        LogWarning({"services"}, path, ": cannot be replaced (", std::strerror(errno), ")");
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

DeviceType AppServices::deviceType() { return S().device; }
void AppServices::SetDeviceType(DeviceType t) { S().device = t; }

void AppServices::SetCursorHandler(CursorHandler handler) {
    S().cursor = std::move(handler);
    // Called at once with the stored state, so a handler installed late catches up on changes made
    // before it.
    if (S().cursor) S().cursor(S().cursorVisible, S().cursorLocked);
}
void AppServices::SetCursorVisible(bool visible) {
    S().cursorVisible = visible;
    if (S().cursor) S().cursor(S().cursorVisible, S().cursorLocked);
}
void AppServices::SetCursorLocked(bool locked) {
    S().cursorLocked = locked;
    if (S().cursor) S().cursor(S().cursorVisible, S().cursorLocked);
}
bool AppServices::cursorVisible() { return S().cursorVisible; }
bool AppServices::cursorLocked() { return S().cursorLocked; }

// Drops the cursor handler without calling it, so a window keeps the cursor it last applied.
void AppServices::Reset() { S() = State(); }

}  // namespace tf
