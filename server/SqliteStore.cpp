/*
 * Keeps accounts, runs, the replay queue and grants in a SQLite database. A call borrows a
 * connection through Lease, opens a Transaction where several statements must stand or fall
 * together, and runs its statements through Stmt, which turns SQLite's errors into StoreError.
 * Declared in that order, they are undone in reverse: statements are finalized, an uncommitted
 * transaction is rolled back, then the connection returns to the pool. A run enters by addRun(),
 * is held for a worker by takeWork() and leaves the queue in finishWork(), after which board() can
 * rank it if it was verified.
 */
#include "server/SqliteStore.h"

#include <sqlite3.h>

#include <mutex>
#include <string_view>

#include "server/Migrations.h"
#include "server/Queries.h"
#include "server/StoreRows.h"

namespace board {

namespace {

// The message is that of the connection's latest call, so call this before anything else uses the
// connection.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw StoreError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

// One prepared statement; parameters are bound by number, never spliced into the text.
class Stmt {
public:
    // Only the first statement in the text is compiled; text holding several goes through exec().
    // On failure SQLite leaves stmt_ null, so the throwing constructor has nothing to finalize.
    Stmt(sqlite3* db, std::string_view sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
            SQLITE_OK)
            fail(db, "prepare");
    }
    ~Stmt() { sqlite3_finalize(stmt_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    // Parameters count from 1, while the columns read below count from 0.
    Stmt& bind(int i, std::int64_t v) {
        check(sqlite3_bind_int64(stmt_, i, v));
        return *this;
    }
    Stmt& bind(int i, const std::string& v) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary such as the state's
        // name in addRun() may be gone before step().
        check(sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Stmt& bind(int i, const std::vector<std::uint8_t>& v) {
        check(sqlite3_bind_blob(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Stmt& bindNull(int i) {
        check(sqlite3_bind_null(stmt_, i));
        return *this;
    }
    // True while a row is there to read.
    bool step() {
        // A write without results is done in one step and gives false, which its callers ignore. A
        // lock still held after the busy timeout ends in fail().
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail(db_, "step");
    }
    std::int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
    bool isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
    std::string text(int col) const {
        // The text is fetched before its length, because fetching may convert the value and so
        // change its size in bytes. NULL reads as an empty string; ask isNull() where the
        // difference matters.
        const auto* p = sqlite3_column_text(stmt_, col);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
                 : std::string();
    }
    std::vector<std::uint8_t> blob(int col) const {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, col));
        return p ? std::vector<std::uint8_t>(p, p + sqlite3_column_bytes(stmt_, col))
                 : std::vector<std::uint8_t>();
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) fail(db_, "bind");
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

void exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "failed";
        sqlite3_free(message);
        throw StoreError(std::string("exec: ") + text);
    }
}

// A write transaction taken at its start (BEGIN IMMEDIATE), so that two writers wait for each
// other in the busy handler rather than fail on upgrading a read lock; rolled back unless
// committed.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : db_(db) { exec(db_, "BEGIN IMMEDIATE"); }
    ~Transaction() {
        // Calls SQLite directly, since exec() could throw from a destructor, perhaps while another
        // exception is already on its way.
        if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() {
        exec(db_, "COMMIT");
        // Reached only when COMMIT succeeded; one that throws still leads to the rollback.
        done_ = true;
    }

private:
    sqlite3* db_;
    bool done_ = false;
};

// The shared statements' $N read as SQLite's ?N.
std::string dialect(const char* sql) {
    // Every '$' changes, even one inside a literal, so shared statements may use it for parameters
    // only. `place <= $2` becomes `place <= ?2`, and a number used twice, like $4 in kBoard, stays
    // one parameter.
    std::string text = sql;
    for (char& c : text)
        if (c == '$') c = '?';
    return text;
}

constexpr int kBusyMilliseconds = 10000;
// As the number of rows from the top, it lies beyond any place a table could reach, so the
// condition on place lets every row through.
constexpr std::int64_t kEveryRank = std::int64_t{1} << 62;
// run() reads these by position into a RunRow, so their order must stay the one runStatusFromRow()
// expects.
constexpr const char* kRunColumns =
    "id, account_id, state, game_version, seed, screen_width, screen_height, art_density, "
    "alien, claimed_score, claimed_floors, received_at, score, floors, frames, reason";

}  // namespace

// A connection borrowed from the pool for one call.
class SqliteStore::Lease {
public:
    // Only the pool is touched under the lock; a new connection is opened outside it, so a slow
    // open holds up no other call. The pool thus grows to the largest number of calls made at once
    // and shrinks only when the store is destroyed.
    explicit Lease(SqliteStore& store) : store_(store) {
        {
            std::lock_guard lock(store.mutex_);
            if (!store.idle_.empty()) {
                db_ = store.idle_.back();
                store.idle_.pop_back();
            }
        }
        if (!db_) db_ = store.open();
    }
    ~Lease() {
        std::lock_guard lock(store_.mutex_);
        store_.idle_.push_back(db_);
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    sqlite3* get() const { return db_; }

private:
    SqliteStore& store_;
    sqlite3* db_ = nullptr;
};

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
    // Before SQLite starts: each connection is used by one thread at a time (the pool sees to
    // it), and no allocation counts itself under SQLite's one global lock, which every thread
    // would otherwise wait for.
    static std::once_flag configured;
    // Once per process, because sqlite3_config() works only before the library is initialized; a
    // second store skips it.
    std::call_once(configured, [] {
        sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    });
    Lease first(*this);  // fails here, not at the first request, for a file that cannot open
}

// Closes only the connections that are back in the pool, so every call must have returned before
// the store is destroyed.
SqliteStore::~SqliteStore() {
    for (sqlite3* db : idle_) sqlite3_close(db);
}

sqlite3* SqliteStore::open() {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which carries the message and must be
        // closed. The message is copied first because closing frees it.
        const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreError("cannot open " + path_ + ": " + why);
    }
    // The busy timeout, synchronous and foreign_keys belong to the connection, not to the file, so
    // each new connection needs them set.
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    try {
        // A committed run survives a crash of the machine, not only of the server.
        exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

// Applies the migrations in list order, each in its own transaction together with the row that
// marks it. If the third fails, the first two stay and the next start resumes at the third.
// Returns the last version in the list, or 0 for an empty list.
int SqliteStore::migrate() {
    Lease lease(*this);
    sqlite3* db = lease.get();
    exec(db,
         "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
         "name TEXT NOT NULL, applied_at INTEGER NOT NULL)");
    int at = 0;
    for (const Migration& m : sqliteMigrations()) {
        Transaction tx(db);
        // Asked inside the write transaction: of two servers starting together, the second waits
        // here for the first to commit, then finds the row and skips the migration.
        Stmt seen(db, "SELECT 1 FROM schema_migrations WHERE version = ?1");
        if (!seen.bind(1, std::int64_t{m.version}).step()) {
            exec(db, m.sql);
            Stmt mark(db,
                      "INSERT INTO schema_migrations (version, name, applied_at) "
                      "VALUES (?1, ?2, strftime('%s', 'now'))");
            mark.bind(1, std::int64_t{m.version}).bind(2, std::string(m.name)).step();
        }
        tx.commit();
        at = m.version;
    }
    return at;
}

// Also false before migrate() has first run, since the table it counts does not exist yet.
bool SqliteStore::healthy() {
    try {
        Lease lease(*this);
        Stmt probe(lease.get(), "SELECT COUNT(*) FROM schema_migrations");
        return probe.step();
    } catch (const StoreError&) {
        return false;
    }
}

std::optional<Account> SqliteStore::accountByToken(const std::string& tokenHash) {
    Lease lease(*this);
    Stmt q(lease.get(), "SELECT id, name, created_at FROM accounts WHERE token_hash = ?1");
    if (!q.bind(1, tokenHash).step()) return std::nullopt;
    return Account{q.integer(0), q.text(1), q.integer(2)};
}

// Inserts if the hash is new, then reads the row back either way. An existing account keeps its
// name: a second call with the same hash and another name returns the first name and false.
std::pair<Account, bool> SqliteStore::createAccount(const std::string& tokenHash,
                                                    const std::string& name, std::int64_t now) {
    Lease lease(*this);
    sqlite3* db = lease.get();
    Transaction tx(db);
    Stmt add(db,
             "INSERT INTO accounts (token_hash, name, created_at) VALUES (?1, ?2, ?3) "
             "ON CONFLICT (token_hash) DO NOTHING");
    add.bind(1, tokenHash).bind(2, name).bind(3, now).step();
    // Tells a new row from a conflict that did nothing, and must be read before another write on
    // this connection replaces the count.
    const bool made = sqlite3_changes(db) > 0;
    Stmt q(db, "SELECT id, name, created_at FROM accounts WHERE token_hash = ?1");
    q.bind(1, tokenHash).step();
    Account account{q.integer(0), q.text(1), q.integer(2)};
    tx.commit();
    return {account, made};
}

// An unknown id changes no row and raises no error.
void SqliteStore::renameAccount(std::int64_t accountId, const std::string& name) {
    Lease lease(*this);
    Stmt q(lease.get(), "UPDATE accounts SET name = ?1 WHERE id = ?2");
    q.bind(1, name).bind(2, accountId).step();
}

namespace {

// Fills parameters 1 to 12 of kInsertRun; the caller binds 13 to 15, the state, the reason and the
// finishing time. The numbers here and in that statement must change together.
void bindRun(Stmt& s, const NewRun& run) {
    s.bind(1, run.accountId)
        .bind(2, run.digest)
        .bind(3, run.receivedAt)
        .bind(4, run.claim.gameVersion)
        .bind(5, std::int64_t{run.claim.seed})
        .bind(6, std::int64_t{run.claim.screenWidth})
        .bind(7, std::int64_t{run.claim.screenHeight})
        .bind(8, std::int64_t{run.claim.artDensity})
        .bind(9, std::int64_t{run.claim.alien})
        .bind(10, run.claim.score)
        .bind(11, std::int64_t{run.claim.floors})
        .bind(12, run.data);
}

constexpr const char* kInsertRun =
    "INSERT INTO runs (account_id, digest, received_at, game_version, seed, screen_width, "
    "screen_height, art_density, alien, claimed_score, claimed_floors, data, state, reason, "
    "finished_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15) "
    "ON CONFLICT (account_id, digest) DO NOTHING";

// Looks up by the same pair as kInsertRun's conflict clause, so it finds the row that stood in the
// way of an insert.
std::optional<std::int64_t> runByDigest(sqlite3* db, std::int64_t accountId,
                                        const std::string& digest) {
    Stmt q(db, "SELECT id FROM runs WHERE account_id = ?1 AND digest = ?2");
    if (!q.bind(1, accountId).bind(2, digest).step()) return std::nullopt;
    return q.integer(0);
}

}  // namespace

// The run and its queue entry are committed together, so a crash cannot leave a pending run that
// no worker will find. A repeat of the same digest by the same account returns the first run's id
// and false, and is not queued again.
std::pair<std::int64_t, bool> SqliteStore::addRun(const NewRun& run) {
    Lease lease(*this);
    sqlite3* db = lease.get();
    Transaction tx(db);
    Stmt add(db, kInsertRun);
    bindRun(add, run);
    add.bind(13, std::string("pending")).bindNull(14).bindNull(15).step();
    if (sqlite3_changes(db) == 0) {
        const auto first = runByDigest(db, run.accountId, run.digest);
        tx.commit();
        return {first.value_or(0), false};
    }
    // Read before the insert into the queue, which sets a last rowid of its own.
    const std::int64_t id = sqlite3_last_insert_rowid(db);
    Stmt queue(db, "INSERT INTO replay_queue (run_id, queued_at) VALUES (?1, ?2)");
    queue.bind(1, id).bind(2, run.receivedAt).step();
    tx.commit();
    return {id, true};
}

// Stored as already finished at its arrival and never queued. If the account sent the same run
// before, that row keeps its state and its id is returned.
std::int64_t SqliteStore::addRefusedRun(const NewRun& run, const std::string& reason) {
    Lease lease(*this);
    sqlite3* db = lease.get();
    Transaction tx(db);
    Stmt add(db, kInsertRun);
    bindRun(add, run);
    add.bind(13, std::string("refused")).bind(14, reason).bind(15, run.receivedAt).step();
    // The count must be checked first: after an insert that did nothing, the last rowid is still
    // that of some earlier insert.
    const std::int64_t id = sqlite3_changes(db) > 0
                                ? sqlite3_last_insert_rowid(db)
                                : runByDigest(db, run.accountId, run.digest).value_or(0);
    tx.commit();
    return id;
}

std::optional<RunStatus> SqliteStore::run(std::int64_t runId) {
    Lease lease(*this);
    Stmt q(lease.get(), std::string("SELECT ") + kRunColumns + " FROM runs WHERE id = ?1");
    if (!q.bind(1, runId).step()) return std::nullopt;
    RunRow row;
    for (int i = 0; i < RunRow::kColumns; ++i) {
        // NULL is tested before text() is called, which would turn it into an empty string; a run
        // without a verdict has no score yet.
        if (q.isNull(i))
            row.cells[static_cast<std::size_t>(i)] = std::nullopt;
        else
            row.cells[static_cast<std::size_t>(i)] = q.text(i);
    }
    return runStatusFromRow(row);
}

// Hands out the lowest run id whose lease has ended. A run taken at 1000 for 180 seconds is held
// through 1179 and free again at 1180.
std::optional<WorkItem> SqliteStore::takeWork(const std::string& worker, std::int64_t now,
                                              std::int64_t leaseSeconds) {
    Lease lease(*this);
    sqlite3* db = lease.get();
    // The write lock is taken before the choice, so two workers cannot both pick the same row
    // before either has marked it.
    Transaction tx(db);
    Stmt pick(db,
              "SELECT q.run_id, q.attempts, r.account_id, r.game_version, r.seed, "
              "r.screen_width, r.screen_height, r.art_density, r.alien, r.claimed_score, "
              "r.claimed_floors, r.data FROM replay_queue q JOIN runs r ON r.id = q.run_id "
              "WHERE q.taken_until <= ?1 ORDER BY q.run_id LIMIT 1");
    // Nothing is free: the transaction's destructor rolls back, with no change to undo.
    if (!pick.bind(1, now).step()) return std::nullopt;
    WorkItem item;
    item.runId = pick.integer(0);
    // The count before this take; the UPDATE below raises it in the table only, and
    // ReplayWorkers::once() relies on that.
    item.attempts = static_cast<std::int32_t>(pick.integer(1));
    item.accountId = pick.integer(2);
    item.claim.gameVersion = pick.text(3);
    item.claim.seed = static_cast<std::uint32_t>(pick.integer(4));
    item.claim.screenWidth = static_cast<std::int32_t>(pick.integer(5));
    item.claim.screenHeight = static_cast<std::int32_t>(pick.integer(6));
    item.claim.artDensity = static_cast<std::int32_t>(pick.integer(7));
    item.claim.alien = static_cast<std::int32_t>(pick.integer(8));
    item.claim.score = pick.integer(9);
    item.claim.floors = static_cast<std::int32_t>(pick.integer(10));
    item.data = pick.blob(11);
    Stmt hold(db,
              "UPDATE replay_queue SET taken_by = ?1, taken_until = ?2, attempts = attempts + 1 "
              "WHERE run_id = ?3");
    hold.bind(1, worker).bind(2, now + leaseSeconds).bind(3, item.runId).step();
    tx.commit();
    return item;
}

// The queue entry proves the worker still holds the run. If another has taken it since, taken_by
// differs, nothing is deleted and the verdict is dropped. The lease's end is not checked, so a
// late worker still succeeds while nobody else has taken the run.
bool SqliteStore::finishWork(std::int64_t runId, const std::string& worker, const Verdict& verdict,
                             const std::vector<std::string>& grants, std::int64_t now) {
    Lease lease(*this);
    sqlite3* db = lease.get();
    Transaction tx(db);
    Stmt end(db, "DELETE FROM replay_queue WHERE run_id = ?1 AND taken_by = ?2");
    end.bind(1, runId).bind(2, worker).step();
    if (sqlite3_changes(db) == 0) return false;
    Stmt set(db,
             "UPDATE runs SET state = ?1, score = ?2, floors = ?3, frames = ?4, reason = ?5, "
             "finished_at = ?6 WHERE id = ?7");
    set.bind(1, std::string(outcomeName(verdict.outcome)))
        .bind(2, verdict.score)
        .bind(3, std::int64_t{verdict.floors})
        .bind(4, static_cast<std::int64_t>(verdict.frames))
        .bind(5, verdict.reason)
        .bind(6, now)
        .bind(7, runId)
        .step();
    if (verdict.outcome == Verdict::Outcome::Verified) {
        for (const std::string& id : grants) {
            // The account comes from the run's own row. An achievement the account already has
            // keeps its first run and time.
            Stmt grant(db,
                       "INSERT INTO grants (account_id, achievement_id, run_id, granted_at) "
                       "SELECT account_id, ?1, id, ?2 FROM runs WHERE id = ?3 "
                       "ON CONFLICT (account_id, achievement_id) DO NOTHING");
            grant.bind(1, id).bind(2, now).bind(3, runId).step();
        }
    }
    // The entry's removal, the verdict and the grants take effect together; a crash before this
    // leaves the run queued, to be taken again once its lease ends.
    tx.commit();
    return true;
}

namespace {
std::vector<BoardRow> boardRows(sqlite3* db, std::int64_t since, std::int64_t top,
                                std::int64_t accountId, std::int64_t around) {
    Stmt q(db, dialect(queries::kBoard));
    // With top 10 and around 2, a player in place 50 gets places 1 to 10 and 48 to 52; in place
    // 11, places 1 to 13 with none repeated. An account without a verified run in the span has no
    // place, so the second condition matches nothing.
    q.bind(1, since).bind(2, top).bind(3, accountId).bind(4, around);
    std::vector<BoardRow> rows;
    while (q.step())
        rows.push_back({q.integer(0), q.integer(1), q.text(2), q.integer(3), q.integer(4)});
    return rows;
}
}  // namespace

BoardPage SqliteStore::board(const BoardQuery& query) {
    Lease lease(*this);
    return pageFromRows(
        boardRows(lease.get(), query.since, query.top, query.accountId, query.around), query);
}

std::vector<BoardRow> SqliteStore::ranking(std::int64_t since) {
    Lease lease(*this);
    // Account 0 stands for no player, so only the limit from the top selects rows.
    return boardRows(lease.get(), since, kEveryRank, 0, 0);
}

std::vector<Grant> SqliteStore::grants(std::int64_t accountId) {
    Lease lease(*this);
    // Grants from one finishWork() share a time, so the achievement's id settles their order.
    Stmt q(lease.get(),
           "SELECT achievement_id, run_id, granted_at FROM grants WHERE account_id = ?1 "
           "ORDER BY granted_at, achievement_id");
    q.bind(1, accountId);
    std::vector<Grant> out;
    while (q.step()) out.push_back({q.text(0), q.integer(1), q.integer(2)});
    return out;
}

StoreCounts SqliteStore::counts() {
    Lease lease(*this);
    // One statement reads one snapshot, so the five counts fit together even while runs are being
    // finished. It always yields exactly one row.
    Stmt q(lease.get(),
           "SELECT (SELECT COUNT(*) FROM accounts), "
           "(SELECT COUNT(*) FROM runs WHERE state = 'pending'), "
           "(SELECT COUNT(*) FROM runs WHERE state = 'verified'), "
           "(SELECT COUNT(*) FROM runs WHERE state = 'mismatch'), "
           "(SELECT COUNT(*) FROM runs WHERE state = 'refused')");
    q.step();
    return {q.integer(0), q.integer(1), q.integer(2), q.integer(3), q.integer(4)};
}

// Whatever database the target file held is replaced by the copy.
void SqliteStore::backupTo(const std::string& path) {
    Lease lease(*this);
    sqlite3* out = nullptr;
    if (sqlite3_open(path.c_str(), &out) != SQLITE_OK) {
        const std::string why = out ? sqlite3_errmsg(out) : "out of memory";
        sqlite3_close(out);
        throw StoreError("cannot open the backup " + path + ": " + why);
    }
    // SQLite's online backup in one step: it reads one snapshot, which in write-ahead-log mode
    // holds no writer back, so serving goes on while the copy is made.
    sqlite3_backup* backup = sqlite3_backup_init(out, "main", lease.get(), "main");
    if (!backup) {
        const std::string why = sqlite3_errmsg(out);
        sqlite3_close(out);
        throw StoreError("backup: " + why);
    }
    int rc = SQLITE_OK;
    do {
        // -1 asks for all remaining pages, so success is SQLITE_DONE rather than SQLITE_OK. A
        // locked database is tried again every 5 milliseconds, for as long as it stays locked.
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(5);
    } while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // Must come before closing `out`, which SQLite refuses while a backup is unfinished. It also
    // leaves a failed copy's error on `out`, where the next line reads it.
    sqlite3_backup_finish(backup);
    const std::string why = sqlite3_errmsg(out);
    sqlite3_close(out);
    if (rc != SQLITE_DONE) throw StoreError("backup: " + why);
}

}  // namespace board
