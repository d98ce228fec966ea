/*
 * Reads the services' JSON settings into a ServicesConfig and answers questions about its store
 * addresses. Load walks the two known sections, checks each entry by itself and stores the good
 * ones straight into the caller's object. Problems are gathered as messages with path and line, so
 * one pass reports as many as it can.
 */
#include "platform/services/services_config.h"

#include <cstdio>

#include "platform/content/content_library.h"
#include "platform/content/json_reader.h"

namespace tf {
namespace {

const std::pair<const char*, StoreLink> kLinkNames[] = {
    {"gamePage", StoreLink::GamePage},
    {"developerPage", StoreLink::DeveloperPage},
    {"makerSearch", StoreLink::MakerSearch},
    {"partnerSearch", StoreLink::PartnerSearch},
};

}  // namespace

bool IsSafeAddress(const std::string& a) {
    if (a.empty() || a.size() > 2048 || a[0] == '-') return false;
    // Holds whether char is signed or not: a byte above 127 is either negative, and so below the
    // space, or greater than '~'.
    for (char c : a)
        if (c <= ' ' || c > '~') return false;  // control characters, spaces, non-ASCII
    // The scheme must stand at the very start, in lower case, with at least one character after
    // it, so a bare scheme is refused.
    for (const char* scheme : {"https://", "http://", "market://", "itms-apps://"})
        if (a.rfind(scheme, 0) == 0 && a.size() > std::string(scheme).size()) return true;
    return false;
}

std::string ServicesConfig::Address(StoreLink link) const {
    auto it = storeLinks.find(link);
    // A link that was not configured gives an empty string, which IsSafeAddress refuses.
    return it == storeLinks.end() ? std::string() : it->second;
}

bool ServicesConfig::IsConfiguredAddress(const std::string& address) const {
    // The match is exact, so a different letter case or an extra slash at the end makes another
    // address.
    for (const auto& [link, a] : storeLinks)
        if (a == address) return true;
    return false;
}

std::string ServicesConfig::DefaultPath() {
    return ContentLibrary::Get().root() + "/services.json";
}

// Entries the file leaves out, or that fail their check, keep the value `out` came in with, so
// pass a fresh ServicesConfig to get the defaults. Because values are written as they are read,
// `out` may be partly changed when errors are reported.
bool ServicesConfig::Load(const std::string& path, ServicesConfig& out,
                          std::vector<std::string>& errors) {
    Value root;
    if (!ReadJsonFile(path, root, errors)) return false;
    auto err = [&](const Value& v, const std::string& m) {
        errors.push_back(path + ":" + std::to_string(v.line()) + ": " + m);
    };
    if (!root.IsObject()) {
        err(root, "expected an object with \"storeLinks\" and \"adverts\"");
        return false;
    }
    for (const auto& [key, val] : root.members()) {
        if (key == "storeLinks") {
            if (!val.IsObject()) {
                err(val, "\"storeLinks\" must be an object of addresses");
                // A section of the wrong type is skipped whole, and the other sections are still
                // read.
                continue;
            }
            for (const auto& [name, addr] : val.members()) {
                // Null means no name matched. The loop below binds by reference, so the pointer
                // leads into the static kLinkNames table and stays valid after the loop; binding
                // by value would leave it dangling.
                const StoreLink* link = nullptr;
                for (const auto& [n, l] : kLinkNames)
                    if (name == n) link = &l;
                if (!link) {
                    err(addr, "unknown store link '" + name +
                                  "' (gamePage, developerPage, makerSearch, partnerSearch)");
                } else if (!addr.IsString() || !IsSafeAddress(addr.AsString())) {
                    err(addr, "store link '" + name +
                                  "' must be an http(s) or store address without spaces");
                } else {
                    out.storeLinks[*link] = addr.AsString();
                }
            }
        } else if (key == "adverts") {
            if (!val.IsObject()) {
                err(val, "\"adverts\" must be an object");
                continue;
            }
            OfflineAdvertSettings& a = out.adverts;
            for (const auto& [name, v] : val.members()) {
                // Stores v in dst when it passes the check, and otherwise reports the limits and
                // leaves dst alone. A fillRate of 1.5 gives "'fillRate' must be a number from 0 to
                // 1".
                auto number = [&](float& dst, float lo, float hi) {
                    if (!v.IsNumber() || v.AsDouble() < lo || v.AsDouble() > hi) {
                        char range[64];
                        std::snprintf(range, sizeof range, " must be a number from %g to %g", lo,
                                      hi);
                        err(v, "'" + name + "'" + range);
                        return;
                    }
                    dst = static_cast<float>(v.AsDouble());
                };
                if (name == "enabled" || name == "autoClose") {
                    if (v.IsBool())
                        (name == "enabled" ? a.enabled : a.autoClose) = v.AsBool();
                    else
                        err(v, "'" + name + "' must be true or false");
                } else if (name == "fillRate")
                    number(a.fillRate, 0, 1);
                else if (name == "rewardedLoadSeconds")
                    number(a.rewardedLoadSeconds, 0, 60);
                else if (name == "interstitialLoadSeconds")
                    number(a.interstitialLoadSeconds, 0, 600);
                else if (name == "rewardedVideoSeconds")
                    number(a.rewardedVideoSeconds, 0.1f, 120);
                else if (name == "interstitialCloseSeconds")
                    number(a.interstitialCloseSeconds, 0, 30);
                else if (name == "seed") {
                    if (v.IsInt() && v.AsInt() >= 0)
                        a.seed = static_cast<unsigned>(v.AsInt());
                    else
                        err(v, "'seed' must be a whole number of 0 or more");
                } else {
                    err(v, "unknown advert setting '" + name + "'");
                }
            }
        } else {
            // Unknown names are errors at both levels, so a misspelt key is reported and not
            // silently ignored.
            err(val, "unknown section '" + key + "'");
        }
    }
    // True means the file was read and its root is an object, not that every entry was accepted;
    // callers must look at `errors` too.
    return true;
}

}  // namespace tf
