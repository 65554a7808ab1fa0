/*
 * Implements Store over SQLite, keeping a path, a mutex and the handles that wait in idle_.
 * Callers work through the Store interface, and main() calls migrate() straight after openStore(),
 * before it reads, backs up or serves.
 */
#pragma once
// The board in one SQLite file, in write-ahead-log mode so that readers never wait for a
// writer. Each thread borrows a connection of its own from a small pool.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.h"

// Only the name is declared, which is enough for pointers and keeps SQLite's own header out of the
// files that include this one.
struct sqlite3;

namespace board {

class SqliteStore : public Store {
public:
    explicit SqliteStore(std::string path);
    ~SqliteStore() override;

    int migrate() override;
    bool healthy() override;
    std::optional<Account> accountByToken(const std::string& tokenHash) override;
    std::pair<Account, bool> createAccount(const std::string& tokenHash, const std::string& name,
                                           std::int64_t now) override;
    void renameAccount(std::int64_t accountId, const std::string& name) override;
    std::pair<std::int64_t, bool> addRun(const NewRun& run) override;
    std::int64_t addRefusedRun(const NewRun& run, const std::string& reason) override;
    std::optional<RunStatus> run(std::int64_t runId) override;
    std::optional<WorkItem> takeWork(const std::string& worker, std::int64_t now,
                                     std::int64_t leaseSeconds) override;
    bool finishWork(std::int64_t runId, const std::string& worker, const Verdict& verdict,
                    const std::vector<std::string>& grants, std::int64_t now) override;
    BoardPage board(const BoardQuery& query) override;
    std::vector<BoardRow> ranking(std::int64_t since) override;
    std::vector<Grant> grants(std::int64_t accountId) override;
    StoreCounts counts() override;
    void backupTo(const std::string& path) override;

    // A nested class may use the private open(), mutex_ and idle_ without being a friend.
    class Lease;

private:
    sqlite3* open();
    std::string path_;
    std::mutex mutex_;
    // Plain pointers: destroying or shrinking the vector closes no connection, so a handle needs
    // an explicit close.
    std::vector<sqlite3*> idle_;
};

}  // namespace board
