#pragma once
// File access for the game: whole-file reads, crash-safe writes, deletes, folders.

#include <optional>
#include <string>

namespace engine::files {

// Nothing here logs: failures come back with the system's message in *error.
std::optional<std::string> read(const std::string& path, std::string* error = nullptr);
// Writes the text to a temporary file beside the target, flushes it to disk and renames it over
// the target, so that the file is always either the old content or the new one.
bool writeAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
bool remove(const std::string& path, std::string* error = nullptr);
bool exists(const std::string& path);
bool makeDirectories(const std::string& path);

}  // namespace engine::files
