#pragma once
// Writes a replay file (replay_file.h, docs/replays.md) line by line through stdio's buffer;
// formatting uses fixed buffers, so an event or a check allocates nothing.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/runner/replay_file.h"

namespace tf {

class ReplayWriter {
public:
    explicit ReplayWriter(const std::string& path);
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;
    bool ok() const { return file_ != nullptr && !failed_; }

    void Start(const ReplayStart& s);
    void Event(long frame, const ReplayEvent& e);
    void CheckLine(long step, std::uint64_t combined, std::size_t count);
    void Named(std::uint32_t id, std::uint32_t parent, std::uint32_t occurrence,
               std::string_view name);
    void Changed(std::uint32_t id, std::uint32_t hash);
    void Removed(std::uint32_t id);
    void End(long frames, long steps);
    void Flush();

private:
    void Put(const char* text, std::size_t n);
    void Word(std::string_view s);  // " " + escaped s, without allocating
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace tf
