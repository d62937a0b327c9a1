// Outside pages: the desktop hands them to the system's opener; the headless runner only
// records them. Either way --trace prints "trace: open ADDRESS".
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/services.h"

namespace app {

// Only web pages and store pages leave the game: http://, https:// and market:// addresses,
// with no spaces or control characters in them.
bool IsOutsideAddress(std::string_view address);

// Starts `xdg-open ADDRESS` with an argument vector, never through a shell.
class SystemOpener final : public engine::Opener {
public:
    explicit SystemOpener(engine::LogSink* log) : log_(log) {}
    ~SystemOpener() override;
    void Open(const std::string& address) override;

private:
    void Reap(bool wait);
    engine::LogSink* log_;
    std::vector<pid_t> children_;
};

// Records every address, traces it when asked, and passes it on to `inner` if there is one.
class RecordingTraceOpener final : public engine::Opener {
public:
    RecordingTraceOpener(std::unique_ptr<engine::Opener> inner, bool trace) : inner_(std::move(inner)), trace_(trace) {}
    void Open(const std::string& address) override;
    std::vector<std::string> opened;

private:
    std::unique_ptr<engine::Opener> inner_;
    bool trace_;
};

}  // namespace app
