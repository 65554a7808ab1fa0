/*
 * Hashes tokens and runs with libsodium and writes each result as 64 hexadecimal digits.
 * startSodium belongs before the other calls. The domain is passed as the hash's key, so changing
 * one makes hashes already kept stop matching.
 */
#include "server/Hashes.h"

#include <sodium.h>

#include <array>

namespace board {

namespace {

constexpr std::size_t kHashBytes = 32;

std::string hex(const std::uint8_t* data, std::size_t size) {
    // sodium_bin2hex also writes a terminating zero, hence the extra byte that pop_back removes.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), data, size);
    out.pop_back();
    return out;
}

std::string hash(const std::uint8_t* data, std::size_t size, std::string_view domain) {
    // The domain keeps a token's hash and a run's digest apart even for equal bytes.
    std::array<std::uint8_t, kHashBytes> out{};
    crypto_generichash(out.data(), out.size(), data, size,
                       reinterpret_cast<const unsigned char*>(domain.data()), domain.size());
    return hex(out.data(), out.size());
}

}  // namespace

bool startSodium() {
    // sodium_init gives 1 when it has already run, which is no failure.
    return sodium_init() >= 0;
}

std::string tokenHash(const Token& token) {
    return hash(token.data(), token.size(), "glowcrater-board-token");
}

std::string runDigest(const std::vector<std::uint8_t>& run) {
    return hash(run.data(), run.size(), "glowcrater-board-run");
}

std::string randomName() {
    std::array<std::uint8_t, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return hex(bytes.data(), bytes.size());
}

}  // namespace board
