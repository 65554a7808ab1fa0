#pragma once
// What the board keeps in place of a secret or a run's bytes: a BLAKE2b hash (libsodium), as
// hexadecimal. A 256-bit random secret needs no slow password hash: nobody can guess one.

#include <cstdint>
#include <string>
#include <vector>

#include "server/Protocol.h"

namespace board {

// Calls sodium_init once; false when libsodium cannot start (no source of randomness).
bool startSodium();
std::string tokenHash(const Token& token);
std::string runDigest(const std::vector<std::uint8_t>& run);
// 16 random bytes as hexadecimal: a replay worker's name across servers.
std::string randomName();

}  // namespace board
