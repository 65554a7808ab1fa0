#pragma once
// Files opened as streams for the media libraries and the driver's outputs, without ever
// waiting: a FIFO, a device or a terminal put where a picture, a sound, a dump or a screenshot
// belongs is refused at once rather than blocking the game.

#include <cstdio>
#include <string>

namespace engine::files {

// A regular file to read; null, with the reason in *error, for anything else.
std::FILE* openToRead(const std::string& path, std::string* error = nullptr);
// A regular file or a new one to write, emptied; null, with the reason, for anything else.
std::FILE* openToWrite(const std::string& path, std::string* error = nullptr);
// Flushes and closes a file opened to write: false, with the reason, when any write to it
// failed (a full disk) or the close did.
bool closeWritten(std::FILE* file, std::string* error = nullptr);
// The bytes as the whole of the file (openToWrite, then closeWritten).
bool writeWhole(const std::string& path, const std::string& bytes, std::string* error = nullptr);

}  // namespace engine::files
