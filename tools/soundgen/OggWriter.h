#pragma once
// Writes float samples (-1..1, interleaved) as an Ogg Vorbis file at a quality of -0.1..1
// (libvorbis' scale). The stream's serial number is fixed, so every build writes the same bytes.

#include <string>
#include <vector>

namespace soundgen {

bool writeOgg(const std::string& path, const std::vector<float>& samples, int channels,
              float quality);

// A seamless loop, written with a little of its own end before it and of its start after it,
// and the LOOPSTART and LOOPLENGTH comments (in frames) that say where the loop lies: the
// encoder's ragged edges fall outside what is played, so the lap joins as cleanly as the
// samples do.
bool writeLoopOgg(const std::string& path, const std::vector<float>& loop, int channels,
                  float quality);
constexpr long kLoopContext = 4096;  // frames on either side

}  // namespace soundgen
