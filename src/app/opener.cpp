/*
 * Checks an address, then starts the system's opener without waiting for it to finish. Started
 * processes stay in children_ until a later Open or the destructor collects those that have ended,
 * so they don't pile up as zombies; ones still running are left alone.
 */
#include "app/opener.h"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "platform/headless/runner.h"

extern char** environ;

namespace app {

bool IsOutsideAddress(std::string_view a) {
    bool scheme = a.rfind("http://", 0) == 0 || a.rfind("https://", 0) == 0 || a.rfind("market://", 0) == 0;
    if (!scheme || a.size() > 2048) return false;
    // Without the cast, bytes from 0x80 up could be negative and count as control characters.
    for (char c : a)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return true;
}

SystemOpener::~SystemOpener() { Reap(false); }

void SystemOpener::Reap(bool wait) {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        pid_t r = waitpid(*it, &status, wait ? 0 : WNOHANG);
        // With WNOHANG, 0 means still running. A pid or -1 means there is nothing left to wait
        // for, so the entry goes.
        if (r == 0) {
            ++it;
        } else {
            it = children_.erase(it);
        }
    }
}

void SystemOpener::Open(const std::string& address) {
    Reap(false);
    if (!IsOutsideAddress(address)) {
        if (log_) log_->Error("not opening '" + address + "': only http, https and market addresses leave the game");
        return;
    }
    std::string prog = "xdg-open";
    std::string arg = address;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns its error number rather than setting errno, so rc is what strerror
    // gets.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        if (log_) log_->Error("cannot start xdg-open for " + address + ": " + std::strerror(rc));
        return;
    }
    children_.push_back(pid);
}

void RecordingTraceOpener::Open(const std::string& address) {
    opened.push_back(address);
    if (trace_) platform::PrintTrace("open " + address);
    if (inner_) inner_->Open(address);
}

}  // namespace app
