#include "Scripts/General/DataSaver.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace {
std::string& persistentDataPath() {
    static std::string path;
    return path;
}

struct FolderClaim {
    engine::files::Lock lock;
    bool refused = false;  // another copy holds the folder
    bool suspended = false;
};

FolderClaim& claim() {
    static FolderClaim c;
    return c;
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
    const std::string path = f.empty() || f.back() == '/' ? f : f + "/";
    if (path != persistentDataPath()) {
        // A new folder is claimed afresh.
        claim().lock.release();
        claim().refused = false;
    }
    persistentDataPath() = path;
}

bool DataSaver::ClaimDataFolder() {
    FolderClaim& c = claim();
    const std::string lockPath = folder() + "/.lock";
    if (c.lock.held() && c.lock.path() == lockPath) return !c.suspended;
    c.refused = false;
    if (!engine::files::exists(folder())) engine::files::makeDirectories(folder());
    std::string error;
    switch (c.lock.take(lockPath, &error)) {
        case engine::files::Lock::Result::Taken:
            removeTemporaries();
            break;
        case engine::files::Lock::Result::Busy:
            c.refused = true;
            engine::Log::warning("Another copy of the game is using " + shown(folder()) +
                                 "; this one plays without saving");
            break;
        case engine::files::Lock::Result::Unavailable:
            // A read-only folder, most likely: each save will say why it failed.
            engine::Log::warning("Cannot lock " + shown(folder()) + " (" + error +
                                 "); another copy of the game could save over this one");
            break;
    }
    return SavingAllowed();
}

void DataSaver::removeTemporaries() {
    // Only one copy writes here, so the temporaries of killed writes, whatever file they
    // were for, are nobody's: "<file>.tmp." and six characters.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec)) {
        const std::string file = entry.path().filename().string();
        const auto mark = file.rfind(".tmp.");
        if (mark != std::string::npos && mark > 0 && file.size() == mark + 5 + 6) {
            engine::files::removeStaleTemporaries(folder() + "/" + file.substr(0, mark));
        }
    }
}

bool DataSaver::AnotherCopyHoldsFolder() {
    return claim().refused;
}

bool DataSaver::SavingAllowed() {
    return !claim().refused && !claim().suspended;
}

void DataSaver::SetSavingSuspended(bool suspended) {
    claim().suspended = suspended;
}

std::string DataSaver::PathOf(const std::string& dataFileName) {
    return folder() + "/" + dataFileName + ".txt";
}

void DataSaver::writeText(const std::string& text, const std::string& dataFileName) {
    if (!SavingAllowed()) return;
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
    auto text = engine::files::read(path, &error, kMaxFileBytes);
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
    if (!SavingAllowed()) return false;
    const std::string path = PathOf(dataFileName);
    if (!engine::files::exists(folder()) || !engine::files::exists(path)) return false;
    std::string error;
    if (!engine::files::remove(path, &error)) {
        engine::Log::warning("Failed To Delete Data: " + error);
        return false;
    }
    return true;
}
