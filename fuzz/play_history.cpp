// The play history as the store keeps it, on anything at all: the history itself and the note of
// the play in hand (a store file can be edited, or damaged). Nothing crashes; what is read holds
// only what a history may hold and comes out of a write and a read again unchanged; and whatever
// the store held, the game's own steps on it (a play left in hand settled, a play recorded) leave
// a history that reads back.
//
// The input is the history's text, then optionally a zero byte and the note of the play in hand.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/services.h"
#include "engine/store.h"
#include "stats/PlayHistory.h"
#include "fuzz_kit.h"

namespace {

using fuzzkit::CheckedLog;
using fuzzkit::Fail;

class Clock final : public engine::Clock {
public:
    int LocalYear() const override { return 2026; }
    double UtcNow() const override { return 1798000000.0; }  // December 2026
};

// What a history read from outside may hold.
void CheckSane(const PlayHistory& h) {
    if (h.empty()) return;
    if (h.days().begin()->first < 0) Fail("a day before 1970");
    if (h.days().rbegin()->first - h.days().begin()->first >= PlayHistory::kKeepDays) Fail("more days than are kept");
    for (const auto& [day, games] : h.days())
        for (const auto& [game, e] : games) {
            if (!PlayHistory::IsGameName(game)) Fail("a game name the play log never writes");
            if (e.seconds < 0 || e.finished < 0 || e.won < 0) Fail("a count below nothing");
            if (e.won > e.finished) Fail("more wins than plays");
        }
}

void CheckRoundTrip(const PlayHistory& h) {
    const std::string text = h.Text();
    auto again = PlayHistory::Parse(text);
    if (!again) Fail("a history that was read cannot be read back after writing it");
    if (again->days() != h.days() || again->Text() != text) Fail("writing a history read back changes it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string data(reinterpret_cast<const char*>(bytes), size);
    const size_t zero = data.find('\0');
    const std::string history = data.substr(0, zero);
    const std::string open = zero == std::string::npos ? "" : data.substr(zero + 1);

    if (auto h = PlayHistory::Parse(history)) {
        CheckSane(*h);
        CheckRoundTrip(*h);
        // One more play on its latest day, however full its counts already are.
        PlayHistory more = *h;
        more.Add(h->empty() ? 0 : h->days().rbegin()->first, "food", 2147483647, true);
        CheckSane(more);
        CheckRoundTrip(more);
    }
    if (auto p = PlayHistory::ParseOpen(open)) {
        if (!PlayHistory::IsGameName(p->game) || p->seconds < 0 || p->day < 0) Fail("a play in hand it may not be");
    }

    // The game's own steps on a store holding these, as at the next start and the next finish.
    CheckedLog log;
    Clock clock;
    engine::KeyValueStore store(nullptr, &log);
    store.SetString(PlayHistory::kKey, history);
    if (zero != std::string::npos) store.SetString(PlayHistory::kOpenKey, open);
    PlayHistory::SettleOpenPlay(store, clock, &log);
    (void)PlayHistory::SecondsPlayedToday(store, clock, &log);
    PlayHistory::Record(store, clock, &log, "food", 30, true);
    auto kept = PlayHistory::Parse(store.GetString(PlayHistory::kKey));
    if (!kept) Fail("the game left a history it cannot read back");
    CheckSane(*kept);
    return 0;
}
