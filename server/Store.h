#pragma once
// Where the board keeps its accounts, runs, replay queue and grants: SQLite (one file, the
// default) or PostgreSQL (several servers sharing one database). Every call is safe from any
// thread; outside input reaches the SQL only as bound parameters.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/BoardTypes.h"

namespace board {

// The database could not be reached or refused a statement.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct NewRun {
    std::int64_t accountId = 0;
    RunClaim claim;
    std::vector<std::uint8_t> data;
    std::string digest;  // of the data: a run sent twice is kept once
    std::int64_t receivedAt = 0;
};

struct StoreCounts {
    std::int64_t accounts = 0;
    std::int64_t pending = 0;
    std::int64_t verified = 0;
    std::int64_t mismatch = 0;
    std::int64_t refused = 0;
};

class Store {
public:
    virtual ~Store() = default;

    // Brings the schema to the newest migration; returns the version it is at.
    virtual int migrate() = 0;
    // Whether the database answers now.
    virtual bool healthy() = 0;

    virtual std::optional<Account> accountByToken(const std::string& tokenHash) = 0;
    // The account of that token, made with the name if there is none yet; the bool is true
    // when it was made.
    virtual std::pair<Account, bool> createAccount(const std::string& tokenHash,
                                                   const std::string& name, std::int64_t now) = 0;
    virtual void renameAccount(std::int64_t accountId, const std::string& name) = 0;

    // Keeps the run with its work item; the bool is false when the account already sent those
    // bytes (the first run's id comes back).
    virtual std::pair<std::int64_t, bool> addRun(const NewRun& run) = 0;
    // Keeps a run refused on arrival (no replay) for inspection.
    virtual std::int64_t addRefusedRun(const NewRun& run, const std::string& reason) = 0;
    virtual std::optional<RunStatus> run(std::int64_t runId) = 0;

    // Takes the oldest work item nobody holds (or whose holder's lease ran out: a server that
    // died mid-replay) and holds it for `leaseSeconds`.
    virtual std::optional<WorkItem> takeWork(const std::string& worker, std::int64_t now,
                                             std::int64_t leaseSeconds) = 0;
    // Records the replay's verdict, ends the work item and grants what a verified run earned.
    // False when the worker's lease was lost to another (whose verdict then counts).
    virtual bool finishWork(std::int64_t runId, const std::string& worker, const Verdict& verdict,
                            const std::vector<std::string>& grants, std::int64_t now) = 0;

    virtual BoardPage board(const BoardQuery& query) = 0;
    // Every player's best verified run since that second, in rank order.
    virtual std::vector<BoardRow> ranking(std::int64_t since) = 0;
    virtual std::vector<Grant> grants(std::int64_t accountId) = 0;
    virtual StoreCounts counts() = 0;

    // A consistent copy of the whole database in a file, taken while serving (SQLite only).
    virtual void backupTo(const std::string& path) = 0;
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); throws StoreError for another.
std::unique_ptr<Store> openStore(const std::string& url);

}  // namespace board
