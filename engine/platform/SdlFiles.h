#pragma once
// Files for SDL's readers (SDL_image, SDL_ttf, SDL's WAV loader), opened as files::openToRead
// opens them: a FIFO or a device in place of a picture, a font or a sound is refused at once
// instead of hanging the game.

#include <SDL.h>

#include <string>

namespace engine::files {

// A stream that closes the file with itself; null, with the reason in *error, when the path is
// not a regular file that can be read.
SDL_RWops* openToReadRW(const std::string& path, std::string* error = nullptr);

}  // namespace engine::files
