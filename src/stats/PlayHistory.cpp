/*
 * Turns the moments of a play into per-day, per-game sums and keeps them in the key-value store as
 * one line of text. Begin writes a note of the play in hand, Keep overwrites it as time passes,
 * and Record adds the play to the history and removes the note. A note that outlives its run is
 * counted by SettleOpenPlay. Nothing is cached between calls: each change loads the whole history,
 * alters it and saves it again. Parse accepts only what Add and Text can produce, so a change to
 * the limits or the format has to be made on both sides.
 */
#include "stats/PlayHistory.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

#include "core/PlayLimit.h"
#include "engine/services.h"
#include "engine/store.h"

namespace {

// "v1" then one record per day and game: ";DAY,GAME,SECONDS,FINISHED,WON". No blanks, so that
// tools reading the store's keys line by line and word by word take the value whole.
constexpr std::string_view kVersion = "v1";

// The whole field must be a number in range: "", "12x" and "3000000000" all fail. "-5" passes, so
// callers check the sign themselves.
bool ReadInt(std::string_view s, int32_t& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

// Callers add in 64 bits and then clamp here, so a sum past 2147483647 stays at that value instead
// of overflowing.
int32_t Saturated(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::numeric_limits<int32_t>::max()));
}

// Splits `text` at single commas into exactly `n` fields.
template <size_t N>
bool Fields(std::string_view text, std::string_view (&out)[N]) {
    for (size_t i = 0; i < N; ++i) {
        size_t sp = text.find(',');
        // Every field but the last must be followed by a comma, and the last must not be. With N =
        // 4, "food,30,0" fails at the third field and "food,30,0,20811,1" at the fourth. Empty
        // fields pass and are left to the caller.
        if ((i + 1 < N) == (sp == std::string_view::npos)) return false;
        out[i] = text.substr(0, sp);
        text = sp == std::string_view::npos ? std::string_view() : text.substr(sp + 1);
    }
    return true;
}

// The field order must match ParseOpen: a play of "food" with 30 seconds, not won, begun on day
// 20811 gives "food,30,0,20811".
std::string OpenText(const PlayHistory::OpenPlay& p) {
    return p.game + "," + std::to_string(p.seconds) + "," + (p.won ? "1" : "0") + "," + std::to_string(p.day);
}

}  // namespace

// Names are written into the stored text without escaping, so neither ',' nor ';' may occur in
// them.
bool PlayHistory::IsGameName(std::string_view s) {
    if (s.empty() || s.size() > 32) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

int32_t PlayHistory::LocalDay(double utcSeconds) { return PlayLimit::LocalDay(utcSeconds); }

// With the clock at day 20810 and 20811 already stored, the answer is 20811.
int32_t PlayHistory::LatestDay(const engine::KeyValueStore& store, const engine::Clock& clock) {
    return std::max(LocalDay(clock.UtcNow()), store.GetInt(kDayKey, 0));
}

int32_t PlayHistory::Today(engine::KeyValueStore& store, const engine::Clock& clock) {
    int32_t day = LatestDay(store, clock);
    store.SetInt(kDayKey, day);
    return day;
}

// The latest day in the map sets the window: with 100 as the latest, days up to 10 go and 11 to
// 100 stay, 90 in all. A play older than that window is dropped again at once.
void PlayHistory::Add(int32_t day, const std::string& game, int32_t seconds, bool won) {
    // A name the history could not read back would cost every other day with it.
    if (!IsGameName(game) || day < 0) return;
    Entry& e = days_[day][game];
    // Negative seconds count as zero, but the play still counts as ended. As a win always comes
    // with an ended play, won never exceeds finished, which Parse insists on.
    e.seconds = Saturated(int64_t{e.seconds} + std::max(0, seconds));
    e.finished = Saturated(int64_t{e.finished} + 1);
    if (won) e.won = Saturated(int64_t{e.won} + 1);
    // Only the last kKeepDays days, counted back from the latest.
    int32_t latest = days_.rbegin()->first;
    while (!days_.empty() && days_.begin()->first <= latest - kKeepDays) days_.erase(days_.begin());
}

int32_t PlayHistory::SecondsOn(int32_t day) const {
    auto it = days_.find(day);
    if (it == days_.end()) return 0;
    int64_t total = 0;
    for (auto& [game, e] : it->second) total += e.seconds;
    return Saturated(total);
}

// One win of 30 seconds gives "v1;20811,food,30,1,1". An empty history gives just "v1", which
// Parse reads back as empty.
std::string PlayHistory::Text() const {
    std::string out(kVersion);
    for (auto& [day, games] : days_)
        for (auto& [game, e] : games) {
            out.push_back(';');
            out.append(std::to_string(day)).push_back(',');
            out.append(game).push_back(',');
            out.append(std::to_string(e.seconds)).push_back(',');
            out.append(std::to_string(e.finished)).push_back(',');
            out.append(std::to_string(e.won));
        }
    return out;
}

// All or nothing: one bad record rejects the whole text, so no partly read history can be saved
// over the stored one.
std::optional<PlayHistory> PlayHistory::Parse(std::string_view text) {
    if (text.size() > kMaxBytes) return std::nullopt;
    if (text.substr(0, kVersion.size()) != kVersion) return std::nullopt;
    text.remove_prefix(kVersion.size());
    PlayHistory h;
    while (!text.empty()) {
        if (text[0] != ';') return std::nullopt;
        text.remove_prefix(1);
        size_t end = text.find(';');
        std::string_view rec = text.substr(0, end);
        // The rest keeps its leading ';' for the check at the top of the loop. A trailing ';'
        // therefore leaves an empty record, which Fields rejects.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end);
        std::string_view parts[5];
        if (!Fields(rec, parts)) return std::nullopt;
        int32_t day = 0;
        Entry e;
        if (!ReadInt(parts[0], day) || day < 0 || !IsGameName(parts[1]) || !ReadInt(parts[2], e.seconds) ||
            !ReadInt(parts[3], e.finished) || !ReadInt(parts[4], e.won) || e.seconds < 0 || e.finished < 0 ||
            e.won < 0 || e.won > e.finished)
            return std::nullopt;
        Day& d = h.days_[day];
        if (d.count(std::string(parts[1]))) return std::nullopt;  // the same game twice in a day
        d[std::string(parts[1])] = e;
    }
    // The same window as in Add: days 11 and 100 are 89 apart and pass, 10 and 100 are 90 apart
    // and fail.
    if (!h.days_.empty() && h.days_.rbegin()->first - h.days_.begin()->first >= kKeepDays) return std::nullopt;
    return h;
}

PlayHistory PlayHistory::Load(engine::KeyValueStore& store, engine::LogSink* log) {
    if (!store.HasKey(kKey)) return {};
    std::string text = store.GetString(kKey);
    if (auto h = Parse(text)) return *h;
    // Kept for a look, cut to the limit, and play goes on with an empty history.
    store.SetString(kBadKey, text.substr(0, kMaxBytes));
    // With the key gone, the next Load takes the early return instead of reporting the same damage
    // again.
    store.DeleteKey(kKey);
    if (log) log->Error(std::string("play history is damaged or too large; kept aside as ") + kBadKey +
                        ", starting anew");
    return {};
}

void PlayHistory::Save(engine::KeyValueStore& store) const { store.SetString(kKey, Text()); }

// The longest valid note has 56 characters: a name of 32, two numbers of 10, the won flag and
// three commas. The limit of 64 leaves room for it.
std::optional<PlayHistory::OpenPlay> PlayHistory::ParseOpen(std::string_view text) {
    std::string_view parts[4];
    OpenPlay p;
    if (text.size() > 64 || !Fields(text, parts) || !IsGameName(parts[0]) || !ReadInt(parts[1], p.seconds) ||
        p.seconds < 0 || (parts[2] != "0" && parts[2] != "1") || !ReadInt(parts[3], p.day) || p.day < 0)
        return std::nullopt;
    p.game = std::string(parts[0]);
    p.won = parts[2] == "1";
    return p;
}

void PlayHistory::Record(engine::KeyValueStore& store, const engine::Clock& clock, engine::LogSink* log,
                         const std::string& game, int32_t seconds, bool won) {
    // Counted and no longer in hand in one write: a crash between the two would count the play
    // again at the next start.
    engine::KeyValueStore::Together one(store);
    PlayHistory h = Load(store, log);
    // Counts on the day the play ends, unlike SettleOpenPlay, which uses the day noted at the
    // start.
    h.Add(Today(store, clock), game, seconds, won);
    h.Save(store);
    store.DeleteKey(kOpenKey);
}

void PlayHistory::SettleOpenPlay(engine::KeyValueStore& store, const engine::Clock& clock, engine::LogSink* log) {
    if (!store.HasKey(kOpenKey)) return;
    engine::KeyValueStore::Together one(store);  // no longer in hand, and counted: neither without the other
    std::optional<OpenPlay> open = ParseOpen(store.GetString(kOpenKey));
    store.DeleteKey(kOpenKey);
    // A note that cannot be read is a few seconds lost, not a reason to stop.
    if (!open) return;
    PlayHistory h = Load(store, log);
    // Counted on the day it started (never later than the latest day seen).
    h.Add(std::min(open->day, Today(store, clock)), open->game, open->seconds, open->won);
    h.Save(store);
}

void PlayHistory::Begin(engine::KeyValueStore& store, const engine::Clock& clock, engine::LogSink* log,
                        const std::string& game) {
    engine::KeyValueStore::Together one(store);  // the last play counted, and this one noted
    // Must run before the new note is written, since both use kOpenKey and the old play would be
    // overwritten uncounted. It also runs when the new name is then turned down.
    SettleOpenPlay(store, clock, log);
    if (!IsGameName(game)) return;
    store.SetString(kOpenKey, OpenText({game, 0, false, Today(store, clock)}));
}

// `seconds` is the play's running total and replaces the noted one; it is not added to it.
void PlayHistory::Keep(engine::KeyValueStore& store, const engine::Clock& clock, const std::string& game,
                       int32_t seconds, bool won) {
    if (!IsGameName(game)) return;
    std::optional<OpenPlay> open = ParseOpen(store.GetString(kOpenKey));
    // A play that runs past midnight keeps its starting day. Without a readable note for this
    // game, the day is today.
    int32_t day = open && open->game == game ? open->day : Today(store, clock);
    store.SetString(kOpenKey, OpenText({game, std::max(0, seconds), won, day}));
}

// The note under kOpenKey stays, so a play in hand is still counted when it ends or is settled.
void PlayHistory::Forget(engine::KeyValueStore& store) {
    store.DeleteKey(kKey);
    store.DeleteKey(kBadKey);
}

int32_t PlayHistory::SecondsPlayedOn(engine::KeyValueStore& store, engine::LogSink* log, int32_t day) {
    int64_t total = Load(store, log).SecondsOn(day);
    // Nothing is counted twice, because Record and SettleOpenPlay remove the note in the same
    // write that adds the play to the history.
    if (std::optional<OpenPlay> open = ParseOpen(store.GetString(kOpenKey)); open && open->day == day)
        total += open->seconds;
    return Saturated(total);
}

int32_t PlayHistory::SecondsPlayedToday(engine::KeyValueStore& store, const engine::Clock& clock,
                                        engine::LogSink* log) {
    return SecondsPlayedOn(store, log, Today(store, clock));
}

// Both ends are included: 20805 to 20811 covers seven days. If firstDay is after lastDay the
// result is empty.
PlayHistory::Day PlayHistory::Totals(int32_t firstDay, int32_t lastDay) const {
    Day out;
    for (auto it = days_.lower_bound(firstDay); it != days_.end() && it->first <= lastDay; ++it)
        for (auto& [game, e] : it->second) {
            Entry& sum = out[game];
            sum.seconds = Saturated(int64_t{sum.seconds} + e.seconds);
            sum.finished = Saturated(int64_t{sum.finished} + e.finished);
            sum.won = Saturated(int64_t{sum.won} + e.won);
        }
    return out;
}
