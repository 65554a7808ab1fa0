/*
 * Encodes float samples to an Ogg Vorbis file in one pass. The encoder takes the samples in chunks
 * and turns them into blocks, the blocks into packets and the packets into Ogg pages, which are
 * written as they fill. A loop takes the same path, after being padded with its own end and start
 * and given comments that locate it.
 */
#include "tools/soundgen/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

#include "tools/soundgen/Synth.h"

namespace soundgen {
namespace {
// With flush set, a partly filled page is forced out too; otherwise a page leaves only once libogg
// considers it full, and the rest waits in the stream. Returns false on a short write.
bool writePages(std::FILE* out, ogg_stream_state& os, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
        if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out) !=
                static_cast<size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out) !=
                static_cast<size_t>(page.body_len)) {
            return false;
        }
    }
    return true;
}
}  // namespace

namespace {
bool encode(const std::string& path, const std::vector<float>& samples, int channels, float quality,
            const std::vector<std::string>& comments) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    bool ok = vorbis_encode_init_vbr(&vi, channels, kRate, quality) == 0;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    for (const std::string& c : comments) vorbis_comment_add(&vc, c.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    ogg_stream_state os;
    if (ok) {
        vorbis_analysis_init(&vd, &vi);
        vorbis_block_init(&vd, &vb);
        ogg_stream_init(&os, 0x47435231);  // fixed, for identical builds
        // This comments packet hides the parameter of the same name; the caller's strings already
        // went into vc above.
        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
        ogg_stream_packetin(&os, &header);
        ogg_stream_packetin(&os, &comments);
        ogg_stream_packetin(&os, &codebooks);
        // Flushing here makes the audio start on a fresh page, as Vorbis in Ogg requires.
        ok = writePages(out, os, true);

        const long frames = static_cast<long>(samples.size()) / channels;
        constexpr long kChunk = 4096;
        for (long at = 0; ok;) {
            // For 10000 frames n runs 4096, 4096, 1808, then 0, and that last round ends the
            // stream.
            const long n = std::min(kChunk, frames - at);
            if (n > 0) {
                float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
                for (long i = 0; i < n; ++i) {
                    for (int c = 0; c < channels; ++c) {
                        buffer[c][i] = samples[static_cast<size_t>((at + i) * channels + c)];
                    }
                }
                vorbis_analysis_wrote(&vd, static_cast<int>(n));
            } else {
                vorbis_analysis_wrote(&vd, 0);  // the end of the stream
            }
            // One chunk may complete several blocks or none, so drain whatever is ready before
            // feeding more.
            while (ok && vorbis_analysis_blockout(&vd, &vb) == 1) {
                vorbis_analysis(&vb, nullptr);
                vorbis_bitrate_addblock(&vb);
                ogg_packet packet;
                while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                    ogg_stream_packetin(&os, &packet);
                    ok = writePages(out, os, false);
                }
            }
            if (n <= 0) break;
            at += n;
        }
        ok = ok && writePages(out, os, true);
        ogg_stream_clear(&os);
        vorbis_block_clear(&vb);
        vorbis_dsp_clear(&vd);
    }
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Close comes first in the expression so that it runs even after a failure, and buffered data
    // that fails to reach the disk counts too.
    ok = std::fclose(out) == 0 && ok;
    return ok;
}
}  // namespace

bool writeOgg(const std::string& path, const std::vector<float>& samples, int channels,
              float quality) {
    return encode(path, samples, channels, quality, {});
}

bool writeLoopOgg(const std::string& path, const std::vector<float>& loop, int channels,
                  float quality) {
    const long frames = static_cast<long>(loop.size()) / channels;
    // A shorter loop cannot fill the context on either side, so it is refused before a file is
    // created.
    if (frames < kLoopContext) return false;
    const auto context = static_cast<std::ptrdiff_t>(kLoopContext * channels);
    std::vector<float> padded(loop.end() - context, loop.end());
    padded.insert(padded.end(), loop.begin(), loop.end());
    padded.insert(padded.end(), loop.begin(), loop.begin() + context);
    // A loop of 10000 frames becomes 18192, with LOOPSTART=4096 and LOOPLENGTH=10000.
    return encode(
        path, padded, channels, quality,
        {"LOOPSTART=" + std::to_string(kLoopContext), "LOOPLENGTH=" + std::to_string(frames)});
}

}  // namespace soundgen
