#include "engine/audio/OggFile.h"

#include <cstdio>

#include "engine/platform/FileStreams.h"

namespace engine {

bool openOgg(const std::string& path, OggVorbis_File& file, std::string* error) {
    std::FILE* f = files::openToRead(path, error);
    if (!f) return false;
    // On success the decoder owns the stream; on a failure it is still ours.
    if (ov_open(f, &file, nullptr, 0) != 0) {
        std::fclose(f);
        if (error) *error = "not an Ogg Vorbis file";
        return false;
    }
    return true;
}

}  // namespace engine
