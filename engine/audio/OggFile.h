#pragma once
// An Ogg Vorbis file opened for reading or streaming, as files::openToRead opens files: a FIFO
// or a device in place of the music is refused at once instead of hanging the game.

#include <vorbis/vorbisfile.h>

#include <string>

namespace engine {

// True when the file is open in `file` (ov_clear closes it); false, with the reason in *error.
bool openOgg(const std::string& path, OggVorbis_File& file, std::string* error = nullptr);

}  // namespace engine
