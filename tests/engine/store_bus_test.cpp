// The key-value store across restarts and damage, and the event bus's order, identity and errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <filesystem>
#include <map>

#include "engine/event_bus.h"
#include "engine/store.h"
#include "support/harness.h"

using namespace engine;

TEST(Store, SurvivesARestartAndKeepsTypesApart) {
    testsupport::TempDir dir;
    testsupport::CaptureLog log;
    {
        // The inner block ends this store before the next one opens the folder, so the values read
        // below have come through the file.
        KeyValueStore s(std::make_unique<FileStoreBackend>(dir.path()), &log);
        s.SetInt("count", 3);
        s.SetFloat("f", 0.1f);
        // Tab, newline and backslash in both key and value check that the file format keeps its
        // own separators apart from the text.
        s.SetString("tab\tand\nnewline", "va\\lue\t");
        s.SetBool("b", true);
    }
    KeyValueStore s(std::make_unique<FileStoreBackend>(dir.path()), &log);
    EXPECT_EQ(s.GetInt("count"), 3);
    EXPECT_EQ(s.GetFloat("f"), 0.1f);
    EXPECT_EQ(s.GetString("tab\tand\nnewline"), "va\\lue\t");
    EXPECT_TRUE(s.GetBool("b"));
    EXPECT_EQ(s.GetInt("f", 9), 9) << "a float is not read as an integer";
    EXPECT_EQ(s.GetInt("Count"), 0) << "keys are case-sensitive";
    s.DeleteKey("count");
    EXPECT_FALSE(s.HasKey("count"));
    EXPECT_TRUE(log.errors.empty());
}

TEST(Store, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
    };
    // Each function turns the saved text into what is put in its place. The flipped byte changes a
    // single bit, so the file keeps its length and may still look like text; it has to be noticed
    // all the same. An existing file of no bytes counts as damaged too.
    std::vector<Case> cases = {
        {"truncated", [](std::string s) { return s.substr(0, s.size() / 2); }},
        {"flipped byte", [](std::string s) { s[s.size() / 3] ^= 0x20; return s; }},
        {"garbage", [](std::string) { return std::string("\x01\x02zzz"); }},
        {"empty", [](std::string) { return std::string(); }},
    };
    for (auto& c : cases) {
        testsupport::TempDir dir;
        {
            KeyValueStore s(std::make_unique<FileStoreBackend>(dir.path()));
            s.SetInt("a", 1);
            s.SetString("b", "text");
        }
        std::string path = dir.path() + "/store.txt";
        std::string data;
        {
            std::ifstream in(path, std::ios::binary);
            data.assign(std::istreambuf_iterator<char>(in), {});
        }
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.damage(data);
        }
        // Made after the healthy store is gone, so the one error counted below belongs to loading
        // the damaged file.
        testsupport::CaptureLog log;
        KeyValueStore s(std::make_unique<FileStoreBackend>(dir.path()), &log);
        EXPECT_TRUE(s.entries().empty()) << c.name;
        EXPECT_EQ(log.errors.size(), 1u) << c.name;
        int bad = 0;
        for (auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("store.txt.bad-", 0) == 0) ++bad;
        EXPECT_EQ(bad, 1) << c.name;
        s.SetInt("again", 2);  // and it keeps working
        EXPECT_EQ(s.GetInt("again"), 2);
    }
}

TEST(Store, AnUnwritableFolderIsAnErrorLineNotACrash) {
    testsupport::CaptureLog log;
    // Folders cannot be created under /proc even by root, so the writes fail whoever runs the
    // test. The values still have to be readable from memory.
    KeyValueStore s(std::make_unique<FileStoreBackend>("/proc/playroom-cannot-write-here"), &log);
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_EQ(log.errors.size(), 1u) << "one line, not one per write";
}

namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file backend that fails the writes it is told to, and remembers every state that reached it.
class FlakyBackend final : public StoreBackend {
public:
    explicit FlakyBackend(std::string dir) : file_(std::move(dir)) {}
    StoreLoad Load(bool toWrite) override { return file_.Load(toWrite); }
    // While failNext is above zero a save is refused before it reaches the file, with errno set as
    // a full disk would leave it. A state is recorded once the file backend has accepted it. Its
    // text must parse and hold the key "n", since at() throws otherwise, so a test using this
    // backend has to set "n" before any other key.
    bool Save(const std::string& data) override {
        if (failNext > 0) {
            --failNext;
            errno = ENOSPC;
            return false;
        }
        bool ok = file_.Save(data);
        if (ok) written.push_back(KeyValueStore::Parse(data)->at("n"));
        return ok;
    }
    bool KeepBadCopy(const std::string& data, std::string* where) override { return file_.KeepBadCopy(data, where); }
    std::string Describe() const override { return file_.Describe(); }

    // Atomic because in background mode the saves that count it down run on the store's writer
    // thread.
    std::atomic<int> failNext{0};
    std::vector<KeyValueStore::Value> written;  // read after Flush only

private:
    FileStoreBackend file_;
};

}  // namespace

TEST(Store, TheWriterThreadKeepsTheOrderAndAnExitWritesTheLastValue) {
    testsupport::TempDir dir;
    testsupport::CaptureLog log;
    auto backend = std::make_unique<FlakyBackend>(dir.path());
    // Taken before the store receives ownership of the backend, and valid only as long as that
    // store lives.
    FlakyBackend* b = backend.get();
    {
        KeyValueStore s(std::move(backend), &log, KeyValueStore::Writes::InBackground);
        // The writer may skip states that newer ones have replaced, so the number of saves is not
        // fixed. What must hold is that the saved values rise strictly and that the last one after
        // Flush is 500.
        for (int32_t i = 1; i <= 500; ++i) s.SetInt("n", i);
        s.Flush();
        // Later states overtake earlier ones that were not written yet, never the other way round.
        ASSERT_FALSE(b->written.empty());
        for (size_t k = 1; k < b->written.size(); ++k)
            EXPECT_LT(std::get<int32_t>(b->written[k - 1]), std::get<int32_t>(b->written[k]));
        EXPECT_EQ(std::get<int32_t>(b->written.back()), 500);
        // No Flush follows these two changes, so closing the store at the end of the block has to
        // write them.
        s.SetInt("n", 501);
        s.SetString("last", "set just before the end");
    }
    KeyValueStore again(std::make_unique<FileStoreBackend>(dir.path()), &log);
    EXPECT_EQ(again.GetInt("n"), 501);
    EXPECT_EQ(again.GetString("last"), "set just before the end");
    EXPECT_TRUE(log.errors.empty());
}

// Changes made together reach the disk in one write, whatever comes between them; nested, they
// wait for the outer one; alone, every change is a write of its own as always.
TEST(Store, ChangesMadeTogetherAreOneWrite) {
    // Keeps every saved state in memory, parsed, so both the number of writes and the content of
    // each can be checked.
    struct Saves final : StoreBackend {
        StoreLoad Load(bool) override { return {}; }
        bool Save(const std::string& data) override {
            states.push_back(*KeyValueStore::Parse(data));
            return true;
        }
        bool KeepBadCopy(const std::string&, std::string*) override { return false; }
        std::string Describe() const override { return "memory"; }
        std::vector<std::map<std::string, KeyValueStore::Value>> states;
    };
    auto backend = std::make_unique<Saves>();
    Saves* saves = backend.get();
    KeyValueStore s(std::move(backend));
    // A change outside any Together is saved at once, so the count stands at 1 before the group
    // begins.
    s.SetString("open", "food");
    ASSERT_EQ(saves->states.size(), 1u);
    {
        KeyValueStore::Together one(s);
        s.SetInt("plays", 1);
        {
            KeyValueStore::Together inner(s);
            s.SetInt("wins", 1);
        }
        EXPECT_EQ(s.GetInt("wins"), 1) << "read back at once, written later";
        // The deletion belongs to the group as well: the single state written at its end has plays
        // and wins but no longer open.
        s.DeleteKey("open");
        EXPECT_EQ(saves->states.size(), 1u) << "written before the last Together ended";
    }
    ASSERT_EQ(saves->states.size(), 2u);
    EXPECT_EQ(saves->states[1], (std::map<std::string, KeyValueStore::Value>{{"plays", 1}, {"wins", 1}}));
    { KeyValueStore::Together nothing(s); }
    s.SetInt("plays", 2);
    // One write for the first change, one for the group, none for the empty Together and one for
    // this change make three.
    EXPECT_EQ(saves->states.size(), 3u);
}

TEST(Store, AFailedWriteIsSaidOnceAndTheNextWriteCatchesUp) {
    for (auto writes : {KeyValueStore::Writes::AtOnce, KeyValueStore::Writes::InBackground}) {
        testsupport::TempDir dir;
        testsupport::CaptureLog log;
        auto backend = std::make_unique<FlakyBackend>(dir.path());
        // One refusal for each round of the loop below. The Flush in each round matters in
        // background mode: without it the writer could merge changes and use up fewer refusals,
        // and the later write that should succeed would fail.
        backend->failNext = 3;
        KeyValueStore s(std::move(backend), &log, writes);
        for (int32_t i = 1; i <= 3; ++i) {
            s.SetInt("n", i);
            s.Flush();
        }
        EXPECT_TRUE(s.lastSaveFailed());
        EXPECT_EQ(log.errors.size(), 1u);
        s.SetInt("n", 3);  // the same value once more: after a failure, it is written all the same
        s.Flush();
        EXPECT_FALSE(s.lastSaveFailed());
        // Recovery is reported once, as an ordinary line and not as an error.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("works again"), std::string::npos);
        // A fresh store reads the folder, so the 3 must have reached the disk and not just the
        // memory of the first store.
        EXPECT_EQ(KeyValueStore(std::make_unique<FileStoreBackend>(dir.path())).GetInt("n"), 3);
    }
}

TEST(Store, AWriteNeverLeavesATemporaryFileAndStepsAroundAnOldOne) {
    testsupport::TempDir dir;
    // A folder by this name cannot be opened as a file, so a write that insisted on this temporary
    // name would fail. It must also still be there at the end, while the leftover file beside it
    // must be gone.
    std::filesystem::create_directory(dir.path() + "/store.txt.tmp");  // in the way of older games
    { std::ofstream(dir.path() + "/store.txt.tmp-1-1") << "left by a kill"; }
    testsupport::CaptureLog log;
    KeyValueStore s(std::make_unique<FileStoreBackend>(dir.path()), &log, KeyValueStore::Writes::InBackground);
    s.SetInt("a", 1);
    s.Flush();
    EXPECT_FALSE(s.lastSaveFailed());
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"store.lock", "store.txt", "store.txt.tmp"}));
}

TEST(Store, OnlyLookingChangesNothing) {
    testsupport::TempDir dir;
    { std::ofstream(dir.path() + "/store.txt") << "not a store"; }
    testsupport::CaptureLog log;
    // With Writes::Never even a damaged file stays where it is. The single entry counted at the
    // end shows that neither a bad copy nor a lock file was made.
    KeyValueStore s(std::make_unique<FileStoreBackend>(dir.path()), &log, KeyValueStore::Writes::Never);
    EXPECT_TRUE(s.loadedDamaged());
    ASSERT_EQ(log.errors.size(), 1u);
    s.SetInt("a", 1);
    s.Flush();
    EXPECT_EQ(FileText(dir.path() + "/store.txt"), "not a store");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Store, TwoStoresOfOneProcessShareTheirFolder) {
    // A restart inside one process (a test reopening its store) is not a second game.
    testsupport::TempDir dir;
    testsupport::CaptureLog log;
    auto first = std::make_unique<KeyValueStore>(std::make_unique<FileStoreBackend>(dir.path()), &log);
    KeyValueStore second(std::make_unique<FileStoreBackend>(dir.path()), &log);
    // Closing the first store must not take the folder away from the second, whose next write
    // still has to reach the disk.
    first.reset();
    second.SetInt("a", 1);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_FALSE(second.savesNothing());
    EXPECT_EQ(KeyValueStore(std::make_unique<FileStoreBackend>(dir.path())).GetInt("a"), 1);
}

namespace {
struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    Action Make(const char* op) {
        // The action carries the instance, the operation name and a new lambda on each call, so
        // two of them can match by the first two parts only. The lambda keeps this, so the
        // Listener must stay in place for as long as its action may be called.
        return {this, op, [this, op] { calls->push_back(name + "." + op); }};
    }
};
}  // namespace

TEST(Bus, OrderIdentityAndErrors) {
    EventBus bus;
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    bus.Broadcast("Nobody");  // nothing happens, nothing raised
    bus.Add("Ev", a.Make("Go"));
    bus.Add("Ev", b.Make("Go"));
    bus.Broadcast("Ev");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Go", "b.Go"}));
    // A listener built again from the same instance and operation is the same listener.
    EXPECT_TRUE(bus.Remove("Ev", a.Make("Go")));
    // Remove tells whether the event has an entry, not whether the listener was found. Here b.Go
    // is still listed, so the answer is true and the count stays 1. Taking b.Go off as well drops
    // the entry, and the same call then returns false.
    EXPECT_TRUE(bus.Remove("Ev", a.Make("Go"))) << "not in a non-empty list: nothing changes";
    EXPECT_EQ(bus.ListenerCount("Ev"), 1u);
    EXPECT_TRUE(bus.Remove("Ev", b.Make("Go")));
    EXPECT_FALSE(bus.HasEntry("Ev"));
    EXPECT_FALSE(bus.Remove("Ev", b.Make("Go"))) << "no entry: an error for the caller";
}

TEST(Bus, ChangesDuringABroadcastCountFromTheNextOne) {
    EventBus bus;
    int late = 0;
    Action lateOne{&late, "late", [&] { ++late; }};
    Action adder{&bus, "adder", [&] { bus.Add("Ev", lateOne); }};
    // The first broadcast runs just the adder, which puts lateOne on the list too late to be
    // called, so late stays 0. The adder is then removed so that it cannot add lateOne again, and
    // the second broadcast brings late to 1.
    bus.Add("Ev", adder);
    bus.Broadcast("Ev");
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(bus.Remove("Ev", adder));
    bus.Broadcast("Ev");
    EXPECT_EQ(late, 1);
}

TEST(Random, IntegersNeverReachTheUpperEnd) {
    // A fixed seed makes the 20000 draws the same on every run.
    SeededRandom r(7);
    bool sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = r.Range(20.0f, 60.0f);
        ASSERT_GE(f, 20.0f);
        ASSERT_LE(f, 60.0f);
        // Staying below 3 would also hold for a generator that gave nothing but 0 and 1, so the
        // highest allowed value has to turn up at least once.
        if (v == 2) sawTop = true;
    }
    EXPECT_TRUE(sawTop);
    // An empty range gives back its lower end.
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Bus, EachWorldHasItsOwn) {
    // A listener left behind by one test's world is never heard in the next one's.
    testsupport::TestWorld a, b;
    int heard = 0;
    a.world().bus().Add("Ping", {&heard, "Ping", [&] { ++heard; }});
    b.world().bus().Broadcast("Ping");
    EXPECT_EQ(heard, 0);
    // Heard in its own world, the listener proves to be properly registered, so the 0 above comes
    // from the buses being separate.
    a.world().bus().Broadcast("Ping");
    EXPECT_EQ(heard, 1);
    // Broadcasting an event without listeners must not create an entry for it.
    EXPECT_FALSE(b.world().bus().HasEntry("Ping"));
}
