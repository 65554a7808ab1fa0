#pragma once
// The board in PostgreSQL, for several board servers behind one load balancer: the replay
// queue is shared, and a server takes its next run with FOR UPDATE SKIP LOCKED so that two
// never take the same one. Each thread borrows a connection of its own from a small pool.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.h"

namespace board {

class PostgresStore : public Store {
public:
    // At most maxConnections to the database at once: a request past them waits for one.
    explicit PostgresStore(std::string url, std::size_t maxConnections = kDefaultConnections);
    static constexpr std::size_t kDefaultConnections = 32;
    ~PostgresStore() override;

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

private:
    struct Connection;  // a pqxx connection, kept out of this header
    template <class F>
    auto with(F&& f);
    void returnOrDrop(std::unique_ptr<Connection> c);
    std::string url_;
    std::size_t maxConnections_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::size_t open_ = 0;  // idle or in use
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace board
