// Fuzzes the recorded run's decoder, on the bytes as they come and on the bytes packed as a
// record's body (so that the fields' reader gets inputs that inflate): either it refuses with
// a reason, or what it read encodes and decodes again to the very same record.

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Services/RunRecord.h"

namespace {

void check(const std::uint8_t* data, std::size_t size) {
    services::RunRecord run;
    std::string why;
    if (!services::decodeRun(data, size, run, why)) {
        if (why.empty()) std::abort();
        return;
    }
    const std::vector<std::uint8_t> again = services::encodeRun(run);
    services::RunRecord back;
    if (!services::decodeRun(again.data(), again.size(), back, why) || !(back == run)) {
        std::abort();
    }
}

std::vector<std::uint8_t> packed(const std::uint8_t* body, std::size_t size) {
    uLongf n = compressBound(static_cast<uLong>(size));
    std::vector<std::uint8_t> out(10 + n);
    compress2(out.data() + 10, &n, body, static_cast<uLong>(size), 1);
    out.resize(10 + n);
    const std::uint8_t head[6] = {'G', 'C', 'R', 'N', services::kRunFormatVersion, 0};
    std::copy(head, head + 6, out.begin());
    for (int i = 0; i < 4; ++i) out[6 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(data, size);
    const std::vector<std::uint8_t> record = packed(data, size);
    check(record.data(), record.size());
    return 0;
}
