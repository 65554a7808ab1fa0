/*
 * Keeps accounts, runs, the replay queue and grants in PostgreSQL. Methods that touch the database
 * hand a lambda to with(), which lends it a pooled connection, turns pqxx failures into StoreError
 * and takes the connection back. A new run is stored and queued by addRun in one transaction,
 * leased to a worker by takeWork, and taken off the queue by finishWork, which writes the verdict
 * and the grants. The tables come from migrate(), so it has to have run on the database before
 * accounts or runs are used. The pool's counters and idle list are shared between threads under
 * mutex_.
 */
#include "server/PostgresStore.h"

#include <algorithm>
#include <pqxx/pqxx>

#include "server/Migrations.h"
#include "server/Queries.h"
#include "server/StoreRows.h"

namespace board {

namespace {

// Any two servers migrating at once wait for each other on this lock.
constexpr std::int64_t kMigrationLock = 0x67637262;  // "gcrb"
// ranking() passes this as the board's top, a rank no real board reaches, so that one query serves
// both the short board and the full one.
constexpr std::int64_t kEveryRank = std::int64_t{1} << 62;
// run() copies these into RunRow's cells by position, so the order here and RunRow::kColumns have
// to change together with whatever reads the cells.
constexpr const char* kRunColumns =
    "id, account_id, state, game_version, seed, screen_width, screen_height, art_density, "
    "alien, claimed_score, claimed_floors, received_at, score, floors, frames, reason";
// A second run with the same account and digest inserts nothing and returns no row. That empty
// result is how addRun and addRefusedRun learn of a duplicate.
constexpr const char* kInsertRun =
    "INSERT INTO runs (account_id, digest, received_at, game_version, seed, screen_width, "
    "screen_height, art_density, alien, claimed_score, claimed_floors, data, state, reason, "
    "finished_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15) "
    "ON CONFLICT (account_id, digest) DO NOTHING RETURNING id";

// Makes pqxx send the run as binary data; as a plain string, a zero byte in it would cut it short.
pqxx::binarystring bytes(const std::vector<std::uint8_t>& data) {
    return pqxx::binarystring(data.data(), data.size());
}

// Finds the run that made an insert conflict. It uses the caller's transaction, and at
// PostgreSQL's default isolation level a new statement also sees a row another server committed a
// moment ago.
std::optional<std::int64_t> runByDigest(pqxx::work& w, std::int64_t accountId,
                                        const std::string& digest) {
    const pqxx::result r = w.exec_params(
        "SELECT id FROM runs WHERE account_id = $1 AND digest = $2", accountId, digest);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::int64_t>();
}

}  // namespace

// The header only declares this type, so it must be complete here before with() creates or
// destroys one.
struct PostgresStore::Connection {
    explicit Connection(const std::string& url) : c(url) {}
    pqxx::connection c;
};

// Runs f on a pooled connection.
template <class F>
auto PostgresStore::with(F&& f) {
    // The lambda has to return a value, because the result is held in a variable while the
    // connection goes back; callers with nothing to say return 0. Transactions live inside the
    // lambda, so they have ended before another thread can borrow the connection.
    std::unique_ptr<Connection> c;
    {
        std::unique_lock lock(mutex_);
        // open_ counts idle and borrowed connections together. With a maximum of 2 and both lent
        // out, idle_ is empty and open_ is 2, so a third caller sleeps until one is returned or
        // dropped.
        returned_.wait(lock, [&] { return !idle_.empty() || open_ < maxConnections_; });
        if (!idle_.empty()) {
            c = std::move(idle_.back());
            idle_.pop_back();
        } else {
            // The slot is claimed under the lock but the connection is opened after it is
            // released, so a slow connect does not hold up threads that return or borrow others.
            ++open_;  // this thread opens it below
        }
    }
    // A connection that failed is closed rather than pooled; every database error comes out
    // as a StoreError.
    auto drop = [&] {
        std::lock_guard lock(mutex_);
        --open_;
        returned_.notify_one();
    };
    try {
        // An idle connection found closed is replaced within the same slot, so open_ stays as it
        // is.
        if (!c || !c->c.is_open()) c = std::make_unique<Connection>(url_);
        auto result = f(c->c);
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(c));
        returned_.notify_one();
        return result;
    } catch (const pqxx::broken_connection& e) {
        // Giving up the slot lowers open_ and wakes a waiter, which may then open a fresh
        // connection in its place.
        drop();
        throw StoreError(std::string("database unreachable: ") + e.what());
    } catch (const pqxx::sql_error& e) {
        // A failed statement, such as a broken constraint, usually leaves the connection usable,
        // so it goes back to the pool if still open. This handler and the one above must precede
        // pqxx::failure, their base class, which would otherwise catch both.
        returnOrDrop(std::move(c));
        throw StoreError(std::string("database: ") + e.what());
    } catch (const pqxx::failure& e) {
        drop();
        throw StoreError(std::string("database: ") + e.what());
    }
}

// Settles a borrowed slot in one of two ways: an open connection becomes idle and open_ stays, a
// closed or null one lowers open_. Either way one waiter can go on.
void PostgresStore::returnOrDrop(std::unique_ptr<Connection> c) {
    std::lock_guard lock(mutex_);
    if (c && c->c.is_open())
        idle_.push_back(std::move(c));
    else
        --open_;
    returned_.notify_one();
}

PostgresStore::PostgresStore(std::string url, std::size_t maxConnections)
    : url_(std::move(url)), maxConnections_(std::max<std::size_t>(1, maxConnections)) {
    // Fails here, not at the first request, for a database that cannot be reached.
    with([](pqxx::connection&) { return 0; });
}

// Defined here because destroying idle_ needs the complete Connection type.
PostgresStore::~PostgresStore() = default;

// Applies the migrations not yet recorded, in list order, and returns the version of the last one
// in the list, whether it was applied now or earlier; an empty list gives 0. All of it is one
// transaction, so a failing migration also undoes those applied before it in the same call.
int PostgresStore::migrate() {
    return with([](pqxx::connection& c) {
        pqxx::work w(c);
        // The lock lasts until the transaction ends. It has to come before the table is created
        // and read, so that a server that waited sees the versions the other has just committed
        // and skips them.
        w.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
        w.exec(
            "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
            "name TEXT NOT NULL, applied_at BIGINT NOT NULL)");
        int at = 0;
        for (const Migration& m : postgresqlMigrations()) {
            if (w.exec_params("SELECT 1 FROM schema_migrations WHERE version = $1", m.version)
                    .empty()) {
                w.exec(m.sql);
                w.exec_params(
                    "INSERT INTO schema_migrations (version, name, applied_at) "
                    "VALUES ($1, $2, EXTRACT(EPOCH FROM now())::BIGINT)",
                    m.version, std::string(m.name));
            }
            at = m.version;
        }
        w.commit();
        return at;
    });
}

// True only when the database answers and at least one migration is recorded. A missing
// schema_migrations table raises a StoreError in with() and so counts as unhealthy, as does a lost
// connection.
bool PostgresStore::healthy() {
    try {
        return with([](pqxx::connection& c) {
            pqxx::nontransaction n(c);
            return !n.exec("SELECT 1 FROM schema_migrations LIMIT 1").empty();
        });
    } catch (const StoreError&) {
        return false;
    }
}

std::optional<Account> PostgresStore::accountByToken(const std::string& tokenHash) {
    return with([&](pqxx::connection& c) -> std::optional<Account> {
        pqxx::nontransaction n(c);
        const pqxx::result r = n.exec_params(
            "SELECT id, name, created_at FROM accounts WHERE token_hash = $1", tokenHash);
        if (r.empty()) return std::nullopt;
        return Account{r[0][0].as<std::int64_t>(), r[0][1].as<std::string>(),
                       r[0][2].as<std::int64_t>()};
    });
}

// The bool tells whether this call made the account. For a token hash already stored the insert
// does nothing and the select reads the old account, so the name passed in is ignored and the
// stored one comes back.
std::pair<Account, bool> PostgresStore::createAccount(const std::string& tokenHash,
                                                      const std::string& name, std::int64_t now) {
    return with([&](pqxx::connection& c) {
        pqxx::work w(c);
        const bool made = !w.exec_params(
                                "INSERT INTO accounts (token_hash, name, created_at) "
                                "VALUES ($1, $2, $3) ON CONFLICT (token_hash) DO NOTHING "
                                "RETURNING id",
                                tokenHash, name, now)
                               .empty();
        const pqxx::row r = w.exec_params1(
            "SELECT id, name, created_at FROM accounts WHERE token_hash = $1", tokenHash);
        w.commit();
        return std::pair{
            Account{r[0].as<std::int64_t>(), r[1].as<std::string>(), r[2].as<std::int64_t>()},
            made};
    });
}

// An id with no account updates no row and raises no error.
void PostgresStore::renameAccount(std::int64_t accountId, const std::string& name) {
    with([&](pqxx::connection& c) {
        pqxx::work w(c);
        w.exec_params("UPDATE accounts SET name = $1 WHERE id = $2", name, accountId);
        w.commit();
        return 0;
    });
}

// Returns the run's id and whether it is new. The run and its queue entry commit together, so a
// failure between the two inserts leaves neither, and no pending run is left without a place in
// the queue.
std::pair<std::int64_t, bool> PostgresStore::addRun(const NewRun& run) {
    return with([&](pqxx::connection& c) {
        pqxx::work w(c);
        const pqxx::result r = w.exec_params(
            kInsertRun, run.accountId, run.digest, run.receivedAt, run.claim.gameVersion,
            std::int64_t{run.claim.seed}, run.claim.screenWidth, run.claim.screenHeight,
            run.claim.artDensity, run.claim.alien, run.claim.score, run.claim.floors,
            bytes(run.data), std::string("pending"), nullptr, nullptr);
        // A duplicate gets the first run's id and is not queued again, so sending the same run
        // twice costs one replay. An id of 0 means the earlier row could not be found.
        if (r.empty()) {
            const auto first = runByDigest(w, run.accountId, run.digest);
            w.commit();
            return std::pair{first.value_or(0), false};
        }
        const auto id = r[0][0].as<std::int64_t>();
        w.exec_params("INSERT INTO replay_queue (run_id, queued_at) VALUES ($1, $2)", id,
                      run.receivedAt);
        w.commit();
        return std::pair{id, true};
    });
}

// Stores a run that will not be replayed: it gets no queue entry, and its finish time is its
// arrival time. If the account already sent the same digest, that run keeps its own state and
// reason and its id is returned.
std::int64_t PostgresStore::addRefusedRun(const NewRun& run, const std::string& reason) {
    return with([&](pqxx::connection& c) {
        pqxx::work w(c);
        const pqxx::result r = w.exec_params(
            kInsertRun, run.accountId, run.digest, run.receivedAt, run.claim.gameVersion,
            std::int64_t{run.claim.seed}, run.claim.screenWidth, run.claim.screenHeight,
            run.claim.artDensity, run.claim.alien, run.claim.score, run.claim.floors,
            bytes(run.data), std::string("refused"), reason, run.receivedAt);
        const std::int64_t id = r.empty() ? runByDigest(w, run.accountId, run.digest).value_or(0)
                                          : r[0][0].as<std::int64_t>();
        w.commit();
        return id;
    });
}

std::optional<RunStatus> PostgresStore::run(std::int64_t runId) {
    return with([&](pqxx::connection& c) -> std::optional<RunStatus> {
        pqxx::nontransaction n(c);
        const pqxx::result r =
            n.exec_params(std::string("SELECT ") + kRunColumns + " FROM runs WHERE id = $1", runId);
        if (r.empty()) return std::nullopt;
        RunRow row;
        // Cells are filled as text for runStatusFromRow to decode. NULL columns are skipped, as
        // reading one as a string would throw; a pending run has no reason yet, for example.
        for (int i = 0; i < RunRow::kColumns; ++i)
            if (!r[0][i].is_null())
                row.cells[static_cast<std::size_t>(i)] = r[0][i].as<std::string>();
        return runStatusFromRow(row);
    });
}

// Leases the free run with the lowest id, or returns nothing when each queued run is leased or
// being taken. At now 1000 with a lease of 60 seconds the run is held until 1060; from then on
// another call may take it, which is how the run of a crashed worker comes back.
std::optional<WorkItem> PostgresStore::takeWork(const std::string& worker, std::int64_t now,
                                                std::int64_t leaseSeconds) {
    return with([&](pqxx::connection& c) -> std::optional<WorkItem> {
        pqxx::work w(c);
        // Rows another server is taking right now are skipped, not waited for.
        const pqxx::result taken = w.exec_params(
            "WITH next AS (SELECT run_id FROM replay_queue WHERE taken_until <= $1 "
            "ORDER BY run_id LIMIT 1 FOR UPDATE SKIP LOCKED) "
            "UPDATE replay_queue q SET taken_by = $2, taken_until = $3, "
            "attempts = q.attempts + 1 FROM next WHERE q.run_id = next.run_id "
            "RETURNING q.run_id, q.attempts - 1",
            now, worker, now + leaseSeconds);
        if (taken.empty()) {
            w.commit();
            return std::nullopt;
        }
        WorkItem item;
        item.runId = taken[0][0].as<std::int64_t>();
        // RETURNING sees the row after the update, so one is subtracted to give the attempts made
        // before this one: 0 on the first take.
        item.attempts = taken[0][1].as<std::int32_t>();
        // Read in the transaction that took the lease, so if this fails the lease and the raised
        // attempt count are rolled back too. It expects exactly one row.
        const pqxx::row r = w.exec_params1(
            "SELECT account_id, game_version, seed, screen_width, screen_height, art_density, "
            "alien, claimed_score, claimed_floors, data FROM runs WHERE id = $1",
            item.runId);
        item.accountId = r[0].as<std::int64_t>();
        item.claim.gameVersion = r[1].as<std::string>();
        // Seeds travel as 64-bit integers because the upper half of the unsigned range, such as
        // 4294967295, does not fit a signed 32-bit one.
        item.claim.seed = static_cast<std::uint32_t>(r[2].as<std::int64_t>());
        item.claim.screenWidth = r[3].as<std::int32_t>();
        item.claim.screenHeight = r[4].as<std::int32_t>();
        item.claim.artDensity = r[5].as<std::int32_t>();
        item.claim.alien = r[6].as<std::int32_t>();
        item.claim.score = r[7].as<std::int64_t>();
        item.claim.floors = r[8].as<std::int32_t>();
        const pqxx::binarystring data(r[9]);
        item.data.assign(data.data(), data.data() + data.size());
        w.commit();
        return item;
    });
}

// Records a verdict if this worker still holds the run, and returns false without writing when it
// does not. Queue entry, verdict and grants change in one transaction, so after a failure the run
// is still queued and can be replayed again.
bool PostgresStore::finishWork(std::int64_t runId, const std::string& worker,
                               const Verdict& verdict, const std::vector<std::string>& grants,
                               std::int64_t now) {
    return with([&](pqxx::connection& c) {
        pqxx::work w(c);
        // The delete is also the ownership test. If the lease ran out and another worker took the
        // run, taken_by has changed and nothing matches. A late worker whose run nobody else took
        // still succeeds, as the lease time is not checked.
        if (w.exec_params("DELETE FROM replay_queue WHERE run_id = $1 AND taken_by = $2 "
                          "RETURNING run_id",
                          runId, worker)
                .empty())
            return false;
        w.exec_params(
            "UPDATE runs SET state = $1, score = $2, floors = $3, frames = $4, reason = $5, "
            "finished_at = $6 WHERE id = $7",
            std::string(outcomeName(verdict.outcome)), verdict.score, verdict.floors,
            static_cast<std::int64_t>(verdict.frames), verdict.reason, now, runId);
        // Only a verified run earns grants. An achievement the account already holds keeps its
        // first run and time.
        if (verdict.outcome == Verdict::Outcome::Verified)
            for (const std::string& id : grants)
                w.exec_params(
                    "INSERT INTO grants (account_id, achievement_id, run_id, granted_at) "
                    "SELECT account_id, $1, id, $2 FROM runs WHERE id = $3 "
                    "ON CONFLICT (account_id, achievement_id) DO NOTHING",
                    id, now, runId);
        w.commit();
        return true;
    });
}

namespace {
// The parameters go to the query by position as $1 to $4, and the five columns fill BoardRow in
// its field order.
std::vector<BoardRow> boardRows(pqxx::connection& c, std::int64_t since, std::int64_t top,
                                std::int64_t accountId, std::int64_t around) {
    pqxx::nontransaction n(c);
    std::vector<BoardRow> rows;
    for (const pqxx::row& row : n.exec_params(queries::kBoard, since, top, accountId, around))
        rows.push_back({row[0].as<std::int64_t>(), row[1].as<std::int64_t>(),
                        row[2].as<std::string>(), row[3].as<std::int64_t>(),
                        row[4].as<std::int64_t>()});
    return rows;
}
}  // namespace

BoardPage PostgresStore::board(const BoardQuery& query) {
    return with([&](pqxx::connection& c) {
        return pageFromRows(boardRows(c, query.since, query.top, query.accountId, query.around),
                            query);
    });
}

std::vector<BoardRow> PostgresStore::ranking(std::int64_t since) {
    return with([&](pqxx::connection& c) { return boardRows(c, since, kEveryRank, 0, 0); });
}

// Oldest first; the achievement id breaks ties, since grants from one run share the same time.
std::vector<Grant> PostgresStore::grants(std::int64_t accountId) {
    return with([&](pqxx::connection& c) {
        pqxx::nontransaction n(c);
        std::vector<Grant> out;
        for (const pqxx::row& row :
             n.exec_params("SELECT achievement_id, run_id, granted_at FROM grants "
                           "WHERE account_id = $1 ORDER BY granted_at, achievement_id",
                           accountId))
            out.push_back(
                {row[0].as<std::string>(), row[1].as<std::int64_t>(), row[2].as<std::int64_t>()});
        return out;
    });
}

// One statement counts everything, so the five numbers come from the same snapshot. The words for
// pending and refused have to match those addRun and addRefusedRun store.
StoreCounts PostgresStore::counts() {
    return with([](pqxx::connection& c) {
        pqxx::nontransaction n(c);
        const pqxx::row r = n.exec1(
            "SELECT (SELECT COUNT(*) FROM accounts), "
            "(SELECT COUNT(*) FROM runs WHERE state = 'pending'), "
            "(SELECT COUNT(*) FROM runs WHERE state = 'verified'), "
            "(SELECT COUNT(*) FROM runs WHERE state = 'mismatch'), "
            "(SELECT COUNT(*) FROM runs WHERE state = 'refused')");
        return StoreCounts{r[0].as<std::int64_t>(), r[1].as<std::int64_t>(),
                           r[2].as<std::int64_t>(), r[3].as<std::int64_t>(),
                           r[4].as<std::int64_t>()};
    });
}

// Throws whatever the path, without borrowing a connection.
void PostgresStore::backupTo(const std::string&) {
    throw StoreError(
        "a PostgreSQL board is backed up with PostgreSQL's own tools (pg_dump, or a replica)");
}

}  // namespace board
