#include "Scripts/General/DataSaver.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>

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

// What a save must do about the file that is there.
enum class Standing {
    Replace,        // write over it
    SetAsideFirst,  // it could not be read, parsed or taken whole: keep it beside, then write
    Untouchable,    // the system refuses it to us: never write over it
};

std::map<std::string, Standing>& standings() {
    static std::map<std::string, Standing> s;
    return s;
}

Standing standingOf(const std::string& path) {
    const auto it = standings().find(path);
    return it == standings().end() ? Standing::Replace : it->second;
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
        // A new folder is claimed and read afresh.
        claim().lock.release();
        claim().refused = false;
        standings().clear();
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

namespace {
// Whether the file at path may be replaced now; a damaged one is first set aside.
bool readyToReplace(const std::string& path) {
    switch (standingOf(path)) {
        case Standing::Replace:
            return true;
        case Standing::Untouchable:
            return false;  // said once, when it could not be read
        case Standing::SetAsideFirst:
            break;
    }
    if (engine::files::exists(path)) {
        std::string error;
        const auto aside = engine::files::setAside(path, std::time(nullptr),
                                                   DataSaver::kKeptDamagedCopies, &error);
        if (!aside) {
            engine::Log::warning("Failed To Set Aside Data: " + shown(path) + " (" + error +
                                 "); it is not replaced");
            return false;
        }
        engine::Log::warning("Set Aside Data from: " + shown(path) + " as " + shown(*aside));
    }
    standings()[path] = Standing::Replace;
    return true;
}
}  // namespace

void DataSaver::writeText(const std::string& text, const std::string& dataFileName) {
    if (!SavingAllowed()) return;
    const std::string path = PathOf(dataFileName);
    std::string error;
    if (!engine::files::exists(folder()) && !engine::files::makeDirectories(folder())) {
        error = "cannot create the folder " + folder();
    } else if (!readyToReplace(path)) {
        return;
    } else if (engine::files::writeAtomic(path, text, &error)) {
        return;
    }
    engine::Log::warning("Failed To PlayerInfo Data to: " + shown(path));
    engine::Log::warning("Error: " + error);
}

std::optional<std::string> DataSaver::readText(const std::string& dataFileName) {
    const std::string path = PathOf(dataFileName);
    standings().erase(path);
    if (!engine::files::exists(folder()) || !engine::files::exists(path)) return std::nullopt;
    std::string error;
    bool denied = false;
    auto text = engine::files::read(path, &error, kMaxFileBytes, &denied);
    if (!text) {
        engine::Log::warning("Failed To Load Data from: " + shown(path));
        engine::Log::warning("Error: " + error);
        if (denied) {
            // The player's own file, kept from us: it stays as it is, and so does what it holds.
            engine::Log::warning("Kept As It Is: " + shown(path) +
                                 "; this copy plays on without saving it");
            standings()[path] = Standing::Untouchable;
        } else {
            standings()[path] = Standing::SetAsideFirst;
        }
    }
    return text;
}

void DataSaver::damaged(const std::string& dataFileName, const std::string& why) {
    engine::Log::warning("Failed To Load Data from: " + shown(PathOf(dataFileName)));
    engine::Log::warning("Error: " + why + "; starting from the defaults");
}

void DataSaver::repaired(const std::string& dataFileName, const std::string& what) {
    engine::Log::warning("Repaired Data from: " + shown(PathOf(dataFileName)) + ": " + what);
}

void DataSaver::loaded(const std::string& dataFileName, bool whole) {
    standings()[PathOf(dataFileName)] = whole ? Standing::Replace : Standing::SetAsideFirst;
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
