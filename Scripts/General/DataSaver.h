#pragma once
// Turns a save record into its file and back: "<data folder>/data/<name>.txt", JSON laid out
// for reading. It holds no state of its own besides the data folder the engine gives it.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class DataSaver {
public:
    DataSaver() = default;

    template <class T>
    static void saveData(const T& record, const std::string& dataFileName) {
        writeText(nlohmann::ordered_json(record).dump(4) + "\n", dataFileName);
    }

    // None when there is no file, or when it cannot be read or is damaged (with warnings).
    template <class T>
    static std::optional<T> loadData(const std::string& dataFileName) {
        const auto text = readText(dataFileName);
        if (!text) return std::nullopt;
        return parseData<T>(*text, dataFileName);
    }

    // The record a file's text holds; none when it is damaged (with warnings).
    template <class T>
    static std::optional<T> parseData(const std::string& text, const std::string& dataFileName) {
        const auto j = nlohmann::ordered_json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            damaged(dataFileName, "the file is not a JSON object");
            return std::nullopt;
        }
        try {
            return j.get<T>();
        } catch (const nlohmann::json::exception& e) {
            damaged(dataFileName, e.what());
            return std::nullopt;
        }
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

private:
    static void removeTemporaries();
    static void writeText(const std::string& text, const std::string& dataFileName);
    static std::optional<std::string> readText(const std::string& dataFileName);
    static void damaged(const std::string& dataFileName, const std::string& why);
};
