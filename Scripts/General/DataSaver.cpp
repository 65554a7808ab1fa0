#include "Scripts/General/DataSaver.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {
std::string& persistentDataPath() {
    static std::string path;
    return path;
}

std::string folder() {
    return persistentDataPath() + "data";
}

// The save layer's messages show paths with backslashes.
std::string shown(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}
}  // namespace

void DataSaver::SetPersistentDataPath(const std::string& f) {
    persistentDataPath() = f.empty() || f.back() == '/' ? f : f + "/";
}

std::string DataSaver::PathOf(const std::string& dataFileName) {
    return folder() + "/" + dataFileName + ".txt";
}

void DataSaver::writeText(const std::string& text, const std::string& dataFileName) {
    const std::string path = PathOf(dataFileName);
    std::string error;
    if (!engine::files::exists(folder()) && !engine::files::makeDirectories(folder())) {
        error = "cannot create the folder " + folder();
    } else if (engine::files::writeAtomic(path, text, &error)) {
        return;
    }
    engine::Log::warning("Failed To PlayerInfo Data to: " + shown(path));
    engine::Log::warning("Error: " + error);
}

std::optional<std::string> DataSaver::readText(const std::string& dataFileName) {
    const std::string path = PathOf(dataFileName);
    if (!engine::files::exists(folder()) || !engine::files::exists(path)) return std::nullopt;
    std::string error;
    auto text = engine::files::read(path, &error);
    if (!text) {
        engine::Log::warning("Failed To Load Data from: " + shown(path));
        engine::Log::warning("Error: " + error);
    }
    return text;
}

void DataSaver::damaged(const std::string& dataFileName, const std::string& why) {
    engine::Log::warning("Failed To Load Data from: " + shown(PathOf(dataFileName)));
    engine::Log::warning("Error: " + why + "; starting from the defaults");
}

bool DataSaver::deleteData(const std::string& dataFileName) {
    const std::string path = PathOf(dataFileName);
    if (!engine::files::exists(folder()) || !engine::files::exists(path)) return false;
    std::string error;
    if (!engine::files::remove(path, &error)) {
        engine::Log::warning("Failed To Delete Data: " + error);
        return false;
    }
    return true;
}
