// Fuzzes what the board server reads from outside before anything else sees it: a submitted
// run's body, a name request, a bearer token, a board query's parameters, and a replayer's
// verdict line. The first byte picks the reader; every answer is a value within its bounds or
// one sentence saying what was wrong.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "server/ProcessVerifier.h"
#include "server/Protocol.h"

namespace {

void submission(const std::string& text) {
    board::Limits limits;
    limits.maxRunBytes = 4096;
    const auto parsed = board::parseSubmission(text, limits);
    if (const auto* p = std::get_if<board::Problem>(&parsed)) {
        if (p->why.empty()) std::abort();
        return;
    }
    const auto& s = std::get<board::Submission>(parsed);
    if (s.run.empty() || s.run.size() > limits.maxRunBytes) std::abort();
    if (s.claim.score < 0 || s.claim.floors < 0 || s.claim.alien < 0 || s.claim.alien > 95)
        std::abort();
    if (s.claim.screenWidth < 1 || s.claim.screenHeight < 1 || s.claim.artDensity < 1) std::abort();
    if (s.claim.gameVersion.empty() || s.claim.gameVersion.size() > 32) std::abort();
}

void name(const std::string& text) {
    const auto parsed = board::parseNameRequest(text);
    if (const auto* n = std::get_if<std::string>(&parsed))
        if (!board::nameProblem(*n).empty() || n->size() > board::kNameMaxLength) std::abort();
}

void query(const std::string& text) {
    // Three parameters, split at the first two newlines; a missing one is absent.
    std::optional<std::string> parts[3];
    std::size_t at = 0;
    for (auto& part : parts) {
        if (at > text.size()) break;
        const auto end = text.find('\n', at);
        part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() + 1 : end + 1;
    }
    const board::Limits limits;
    const auto parsed = board::parseBoardParams(parts[0], parts[1], parts[2], limits);
    if (const auto* p = std::get_if<board::BoardParams>(&parsed))
        if (p->top < 1 || p->top > limits.maxTop || p->around < 0 || p->around > limits.maxAround)
            std::abort();
}

void verdict(const std::string& text) {
    board::RunClaim claim;
    claim.gameVersion = "1.0.0";
    claim.score = 42;
    const board::Verdict v = board::verdictFromReplayer(text, claim);
    if (v.outcome != board::Verdict::Outcome::Verified && v.reason.empty()) std::abort();
    if (v.outcome == board::Verdict::Outcome::Verified && (v.score != 42 || !v.reason.empty()))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
        case 0:
            submission(text);
            break;
        case 1:
            name(text);
            break;
        case 2:
            board::parseBearer(text);
            break;
        case 3:
            query(text);
            break;
        default:
            verdict(text);
            break;
    }
    return 0;
}
