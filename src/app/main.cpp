// playroom: the game in a window, or with --headless the same game without window or sound.
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "app/opener.h"
#include "app/setup.h"
#include "content/clips.h"
#include "content/content.h"
#include "content/words.h"
#include "engine/text.h"
#include "platform/text/fonts.h"
#include "platform/headless/options.h"
#include "platform/headless/runner.h"
#include "platform/startup_marks.h"
#ifdef PLAYROOM_HAVE_SDL
#include "platform/sdl/desktop.h"
#include "platform/sdl/text_lines.h"
#endif

namespace {

// Where this program really lives. Started from PATH, argv[0] is only "playroom", so the kernel's
// own link is asked first; the pictures are found relative to it.
std::string ProgramPath(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.string();
    return argv0 ? argv0 : "";
}

}  // namespace

int main(int argc, char** argv) {
    platform::StartupMark("main");
    std::vector<std::string> args(argv + 1, argv + argc);
    platform::ParseResult parsed = platform::ParseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "playroom: %s\n", parsed.error.c_str());
        return 2;
    }
    const platform::Options& o = *parsed.options;
    if (o.help) {
        std::fputs(platform::Usage().c_str(), stdout);
        return 0;
    }

    if (o.printPrefs) {
        engine::StdLog log;
        std::string dir = o.dataDir.empty() ? app::DefaultDataDir() : o.dataDir;
        if (dir.empty()) {
            std::fprintf(stderr, "playroom: no folder for the settings: HOME is not set; give --data-dir DIR\n");
            return 2;
        }
        // Only looks: a damaged store is reported and left where it is, for the game to deal with.
        auto store = app::OpenStore(dir, log, engine::KeyValueStore::Writes::Never);
        std::fputs(app::FormatPrefs(*store).c_str(), stdout);
        return store->loadedDamaged() ? 1 : 0;
    }

    // The grown-ups' screens speak the reader's language, measured and drawn in a font for it.
    content::SetLanguage(content::PickLanguage(o.lang.empty() ? content::DesktopLanguages()
                                                              : std::vector<std::string>{o.lang}));
    platform::FontBook fonts;
    engine::UseTextMeter(&fonts);

    const std::string assets = content::AssetFolder(ProgramPath(argv[0]));
    std::string error;
    if (o.headless) {
        // Nothing leaves the machine from a headless run: addresses are only recorded and traced.
        auto session = app::Setup(o, std::make_unique<app::RecordingTraceOpener>(nullptr, o.trace), &error);
        if (!session) {
            std::fprintf(stderr, "playroom: %s\n", error.c_str());
            return 2;
        }
        platform::HeadlessHost host{session->world.get(), &session->mixer(), &session->log, assets, session->seed,
                                    &fonts, &session->clock};
        return platform::RunHeadless(o, host);
    }

#ifdef PLAYROOM_HAVE_SDL
    if (std::string why; !platform::sdl::DisplayAvailable(&why)) {
        std::fputs(platform::sdl::NoDisplayMessage(why).c_str(), stderr);
        return 1;
    }
    engine::StdLog openerLog;
    platform::sdl::SkipComposeTable();  // before the thread below starts
    // The window opens while the game is set up and its first frame is run: only the drawing of
    // that frame waits for the window (the sounds are made after it).
    std::shared_ptr<platform::sdl::FirstFrame> firstFrame;
    auto pending = std::async(std::launch::async, [&] {
        auto session = app::Setup(
            o, std::make_unique<app::RecordingTraceOpener>(std::make_unique<app::SystemOpener>(&openerLog), o.trace),
            &error);
        if (session) firstFrame = platform::sdl::PrepareFirstFrame(*session->world, o);
        return session;
    });
    platform::sdl::DesktopPtr desktop = platform::sdl::OpenDesktop(o);
    auto session = pending.get();
    platform::sdl::RestoreComposeTable();  // the window is open and the thread is done
    platform::StartupMark("game set up");
    if (!session) {
        std::fprintf(stderr, "playroom: %s\n", error.c_str());
        return 2;
    }
    if (!desktop) return 1;
    platform::sdl::UseFonts(&fonts);
    platform::sdl::DesktopHost host{session->world.get(), &session->mixer(), &session->log, assets,
                                    [s = session.get()] { return s->SoundsReady(); },
                                    [s = session.get()] { s->StartSounds(); }, firstFrame,
                                    content::clips::kLifeStepsPerSecond};
    return platform::sdl::RunDesktop(*desktop, o, host);
#else
    std::fputs("playroom: this build has no window (SDL2 was missing when it was built).\n"
               "  Run it with --headless (see playroom --help), or install libsdl2-dev and build again.\n",
               stderr);
    return 1;
#endif
}
