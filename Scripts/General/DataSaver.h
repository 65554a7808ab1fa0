#pragma once
// Turns a save record into its file and back: "<data folder>/data/<name>.txt", JSON laid out
// for reading. It holds no state of its own besides the data folder the engine gives it and
// what it found of each file it read (whether a save may replace it as it is).

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class DataSaver {
public:
    DataSaver() = default;

    template <class T>
    static void saveData(const T& record, const std::string& dataFileName) {
        writeText(nlohmann::ordered_json(record).dump(4) + "\n", dataFileName);
    }

    // None when there is no file, or when it cannot be read or is no JSON object (with
    // warnings). A file that cannot be read or parsed, or that needed mending, is set aside
    // before the first save replaces it; one that the system refuses us (its permissions) is
    // never replaced: this copy plays on without saving it.
    template <class T>
    static std::optional<T> loadData(const std::string& dataFileName) {
        const auto text = readText(dataFileName);
        if (!text) return std::nullopt;
        bool mended = false;
        auto record = parseData<T>(*text, dataFileName, &mended);
        loaded(dataFileName, record.has_value() && !mended);
        return record;
    }

    // The record a file's text holds, each mended member with a warning (readRecord of the
    // record's type); none when the text is no JSON object (with warnings).
    template <class T>
    static std::optional<T> parseData(const std::string& text, const std::string& dataFileName,
                                      bool* mended = nullptr) {
        const auto j = nlohmann::ordered_json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            damaged(dataFileName, "the file is not a JSON object");
            return std::nullopt;
        }
        T record;
        std::vector<std::string> notes;
        readRecord(j, record, notes);
        for (const std::string& n : notes) repaired(dataFileName, n);
        if (mended) *mended = !notes.empty();
        return record;
    }

    static bool deleteData(const std::string& dataFileName);

    // The persistent data folder, set once at start-up from the engine.
    static void SetPersistentDataPath(const std::string& folder);
    static std::string PathOf(const std::string& dataFileName);

    // Takes the data folder for this copy of the game. When another copy already plays on it,
    // this one is told so (a warning) and saves nothing, rather than fighting over the file.
    // Returns whether saving is allowed.
    static bool ClaimDataFolder();
    static bool SavingAllowed();
    // Whether another copy held the folder when this one claimed it: the player is told.
    static bool AnotherCopyHoldsFolder();
    // Attract runs and the like: play without touching the file (true again restores saving,
    // when the folder is ours).
    static void SetSavingSuspended(bool suspended);

    // A save record is a few kilobytes; a larger file is damaged, not read.
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    // Set-aside copies of a damaged file kept beside it; older ones are removed.
    static constexpr std::size_t kKeptDamagedCopies = 3;

private:
    static void removeTemporaries();
    static void writeText(const std::string& text, const std::string& dataFileName);
    static std::optional<std::string> readText(const std::string& dataFileName);
    static void damaged(const std::string& dataFileName, const std::string& why);
    static void repaired(const std::string& dataFileName, const std::string& what);
    // Whether the file loaded as it stands (nothing to keep of it once it is replaced).
    static void loaded(const std::string& dataFileName, bool whole);
};
