#pragma once
// The schema's migrations, one file each under server/migrations/<dialect>/NNNN_name.sql,
// compiled into the server (cmake/BoardMigrations.cmake). A database records the versions it
// has applied; a newer server applies the rest in order, each in its own transaction.

#include <string>
#include <vector>

namespace board {

struct Migration {
    int version = 0;
    const char* name = "";
    const char* sql = "";
};

const std::vector<Migration>& sqliteMigrations();
const std::vector<Migration>& postgresqlMigrations();

}  // namespace board
