// Opening the window leaves the environment as the user had it: the compose table skipped while
// the window opens comes back, set or unset, for the pages the game opens afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/desktop.h"

namespace {

std::optional<std::string> Compose() {
    const char* v = std::getenv("XCOMPOSEFILE");
    return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(DesktopStart, ComposeTableIsSkippedWhileTheWindowOpensAndTheUsersSettingComesBack) {
    const std::optional<std::string> before = Compose();
    for (const std::optional<std::string>& users : {std::optional<std::string>{}, std::optional<std::string>{"/home/a/.XCompose"}}) {
        if (users)
            setenv("XCOMPOSEFILE", users->c_str(), 1);
        else
            unsetenv("XCOMPOSEFILE");
        platform::sdl::SkipComposeTable();
        platform::sdl::SkipComposeTable();  // twice still gives back the user's own
        EXPECT_EQ(Compose(), std::optional<std::string>("/dev/null"));
        platform::sdl::RestoreComposeTable();
        EXPECT_EQ(Compose(), users);
        platform::sdl::RestoreComposeTable();  // nothing left to give back
        EXPECT_EQ(Compose(), users);
    }
    if (before)
        setenv("XCOMPOSEFILE", before->c_str(), 1);
    else
        unsetenv("XCOMPOSEFILE");
}

}  // namespace
