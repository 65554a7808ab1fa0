// The stores' replay queue and schema, over SQLite and over PostgreSQL: a run is held by one
// worker at a time, a dead worker's run is taken again, a late verdict does not overwrite.

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "BoardHarness.h"
#include "server/Hashes.h"
#include "server/Migrations.h"
#include "server/ProcessVerifier.h"
#include "server/ReplayWorkers.h"
#include "server/Store.h"

namespace {

using board::Verdict;

// Each test runs once for each kind of store, on a fresh, migrated database that holds a single
// account.
class StoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const auto url = boardtest::freshDatabase(GetParam(), dir);
        // The skip returns from SetUp with store still null; GoogleTest then does not run the
        // test's body.
        if (!url)
            GTEST_SKIP() << "no PostgreSQL cluster for the tests (tests/server/pg_cluster.sh)";
        store = board::openStore(*url);
        store->migrate();
        account = store->createAccount("hash-of-ann", "Ann", kNow).first.id;
    }
    // Queues a run whose claim and replay both end at n, so replaying it would verify. n is part
    // of the text, so runs with different n have different bytes to digest.
    std::int64_t queue(int n) {
        board::NewRun run;
        run.accountId = account;
        run.claim.gameVersion = "1.0.0";
        run.claim.score = run.claim.floors = n;
        boardtest::FakeRun fake;
        fake.claim = fake.score = n;
        fake.claimFloors = fake.floors = n;
        const std::string text = fake.text();
        run.data.assign(text.begin(), text.end());
        run.digest = board::runDigest(run.data);
        run.receivedAt = kNow;
        return store->addRun(run).first;
    }
    static Verdict verified(std::int64_t score) {
        Verdict v;
        v.outcome = Verdict::Outcome::Verified;
        v.score = score;
        return v;
    }
    static constexpr std::int64_t kNow = 1'700'000'000;
    // Members are destroyed in reverse order, so the store goes before the folder that holds its
    // SQLite file.
    TempDir dir;
    std::unique_ptr<board::Store> store;
    std::int64_t account = 0;
};

TEST_P(StoreTest, MigratingAgainChangesNothing) {
    const int version = store->migrate();
    // The SQLite list gives the expected version for both stores, so the PostgreSQL migrations
    // must end at the same number.
    EXPECT_EQ(version, board::sqliteMigrations().back().version);
    EXPECT_EQ(store->migrate(), version);
    EXPECT_TRUE(store->healthy());
    EXPECT_EQ(store->counts().accounts, 1);
}

// The lease runs from kNow for 60 seconds and its end is exclusive: at kNow + 59 the run is still
// held, at kNow + 60 another worker gets it.
TEST_P(StoreTest, ARunWhoseWorkerDiedIsTakenAgainAndItsLateVerdictIsDropped) {
    const std::int64_t id = queue(5);
    const auto first = store->takeWork("dead", kNow, 60);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->runId, id);
    // attempts counts the takes before this one, so it is 0 here and 1 for the second worker.
    EXPECT_EQ(first->attempts, 0);
    EXPECT_FALSE(store->takeWork("other", kNow + 59, 60)) << "held for its lease";
    const auto again = store->takeWork("other", kNow + 60, 60);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->runId, id);
    EXPECT_EQ(again->attempts, 1);
    EXPECT_EQ(again->data, first->data);
    // "dead" lost the run when "other" took it, so its verdict is turned down. The scores 99 and 5
    // differ to show which verdict was stored.
    EXPECT_FALSE(store->finishWork(id, "dead", verified(99), {}, kNow + 61));
    EXPECT_TRUE(store->finishWork(id, "other", verified(5), {"A"}, kNow + 62));
    const auto status = store->run(id);
    ASSERT_TRUE(status && status->verdict);
    EXPECT_EQ(status->state, board::RunState::Verified);
    EXPECT_EQ(status->verdict->score, 5);
    // The second lease is long over by now, so only the verdict keeps the run from being taken
    // again.
    EXPECT_FALSE(store->takeWork("other", kNow + 1000, 60));
    EXPECT_EQ(store->grants(account).size(), 1u);
}

TEST_P(StoreTest, AWorkerTakesNoRunAnotherHolds) {
    constexpr int kRuns = 40;
    for (int i = 1; i <= kRuns; ++i) queue(i);
    std::mutex mutex;
    std::multiset<std::int64_t> taken;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&, w] {
            const std::string name = "w" + std::to_string(w);
            // All four workers pass the same time and a lease of 600 seconds, so no lease can run
            // out during the test and a run taken twice would be a real double hold. The loop ends
            // when nothing is left to take.
            while (const auto item = store->takeWork(name, kNow, 600)) {
                std::lock_guard lock(mutex);
                taken.insert(item->runId);
            }
        });
    for (auto& t : workers) t.join();
    EXPECT_EQ(taken.size(), static_cast<std::size_t>(kRuns));
    // The multiset counts every take and the set only distinct runs; both being 40 means that each
    // run was taken exactly once.
    EXPECT_EQ(std::set<std::int64_t>(taken.begin(), taken.end()).size(),
              static_cast<std::size_t>(kRuns));
}

TEST_P(StoreTest, ARunThatStopsItsServerEachTimeIsRefusedAtLast) {
    const std::int64_t id = queue(7);
    board::ReplaySettings settings;
    settings.maxAttempts = 2;
    for (int i = 0; i < settings.maxAttempts; ++i)
        ASSERT_TRUE(store->takeWork("crashed", kNow + i * 1000, 1));
    board::ProcessVerifier verifier(boardtest::fakeReplayer());
    board::Metrics metrics;
    board::ReplayWorkers workers(*store, verifier, metrics, settings, [] { return kNow + 10'000; });
    // The workers' clock stands at kNow + 10,000, so the run is free again. Its two attempts have
    // reached maxAttempts, so it is refused although its text would verify.
    EXPECT_EQ(workers.drain(), 1);
    const auto status = store->run(id);
    ASSERT_TRUE(status && status->verdict);
    EXPECT_EQ(status->state, board::RunState::Refused);
    EXPECT_EQ(status->verdict->reason, "the replay stopped its server 2 times");
}

// The lambda puts the store's name into the test's name in place of an index.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values("SQLite", "Postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
