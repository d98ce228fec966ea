#pragma once
// Application services the game reaches through the platform: open a store address, quit,
// the temporary cache folder, writing a file, the device type, the cursor.
//
// Opening is locked down: only addresses of the configuration (content/services.json) are
// ever opened, and they go to the desktop's opener as an argument vector (no shell, no
// string interpolation). The cursor is state that the window backend applies: it installs a
// CursorHandler and is called on every change.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/services_config.h"

namespace tf {

enum class DeviceType { Desktop, Handheld, Console, Unknown };

// Hands an address to the platform. Returns false when it could not be handed over.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    virtual bool Open(const std::string& address) = 0;
};

// The desktop's opener (xdg-open), started with posix_spawnp and an argument vector; the
// program name can be changed for unusual desktops.
class DesktopAddressOpener final : public AddressOpener {
public:
    explicit DesktopAddressOpener(std::string program = "xdg-open")
        : program_(std::move(program)) {}
    bool Open(const std::string& address) override;

private:
    std::string program_;
};

class AppServices {
public:
    // Configuration: store links and advert settings. Replaces the earlier one.
    static void Configure(ServicesConfig config);
    static const ServicesConfig& config();
    // Reads content/services.json (or `path`) into the configuration; problems are logged as
    // "file:line: message" and the defaults stay for what was bad.
    static bool LoadConfig(const std::string& path = "");

    // Opens a configured store link. False when the link is not configured or the opener
    // failed ("a failing store operation simply shows nothing": the game does not check).
    static bool OpenStoreLink(StoreLink link);
    // Opens `address` only when it is one of the configured addresses; anything else is
    // refused and logged.
    static bool OpenAddress(const std::string& address);
    // Until the app installs one (the windowed game installs a DesktopAddressOpener), opened
    // addresses are only logged, so headless runs and tests never start a browser.
    static void SetOpener(std::unique_ptr<AddressOpener> opener);
    // Every address handed to the opener so far, in order (tests, headless reports).
    static const std::vector<std::string>& openedAddresses();

    // Asks the running engine to quit after this frame.
    static void Quit();

    // The app's temporary cache folder (created on first use), without a trailing '/':
    // $XDG_CACHE_HOME/OperationTenfold, else ~/.cache/OperationTenfold, else the system's
    // temporary folder. SetCacheFolder overrides it (tests, and the app: its cache folder,
    // which --data-dir moves into that folder).
    static std::string TemporaryCachePath();
    static void SetCacheFolder(std::string dir);

    // Writes `bytes` to `path` through a temporary file and a rename, so a reader never sees
    // half a file and an earlier file is replaced whole. The temporary file is created
    // exclusively (never through a symlink) beside `path`. False (and a log line) on failure.
    static bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

    static DeviceType deviceType();
    static void SetDeviceType(DeviceType t);  // the app (touch build) or tests

    using CursorHandler = std::function<void(bool visible, bool locked)>;
    static void SetCursorHandler(CursorHandler handler);
    static void SetCursorVisible(bool visible);
    static void SetCursorLocked(
        bool locked);  // locked: confined to the window and hidden by the OS
    static bool cursorVisible();
    static bool cursorLocked();

    // Back to the start state (tests): no configuration, logging opener, default folders.
    static void Reset();
};

}  // namespace tf
