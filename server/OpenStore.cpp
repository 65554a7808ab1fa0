/*
 * Picks the store by the URL's prefix and throws StoreError for an unknown one.
 */
#include <string_view>

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace board {

std::unique_ptr<Store> openStore(const std::string& url) {
    const std::string_view u = url;
    if (u.starts_with("sqlite:")) {
        // Drops the 7 characters of the prefix: sqlite:board.db opens board.db. PostgreSQL gets
        // its URL whole, prefix included.
        const std::string path(u.substr(7));
        if (path.empty()) throw StoreError("sqlite: needs a file, as sqlite:PATH");
        return std::make_unique<SqliteStore>(path);
    }
    if (u.starts_with("postgresql://") || u.starts_with("postgres://"))
        return std::make_unique<PostgresStore>(url);
    // The address is not repeated: it may hold a password.
    throw StoreError("unknown kind of database: give sqlite:PATH or postgresql://...");
}

}  // namespace board
