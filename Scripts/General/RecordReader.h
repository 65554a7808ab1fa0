#pragma once
// Reads the members of a saved JSON record one by one. A member of the right type and range is
// taken as it is; one of a near type or beyond its range takes the nearest value its field can
// hold, and one that holds nothing usable keeps its default; each of those is noted once, with
// what it took. Missing and unknown members are no fault.

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class RecordReader {
public:
    explicit RecordReader(const nlohmann::ordered_json& object) : object_(object) {}

    void readInt(const char* key, std::int32_t& out);
    void readBool(const char* key, bool& out);
    // Readable entries are kept in place; the others take entryDefault(index).
    void readBools(const char* key, std::vector<bool>& out,
                   const std::function<bool(std::size_t)>& entryDefault);

    // One line per mended member: "bestScore was 42.5: it takes 42".
    const std::vector<std::string>& mended() const { return mended_; }

private:
    const nlohmann::ordered_json* member(const char* key) const;
    void note(const char* key, const std::string& what);

    const nlohmann::ordered_json& object_;
    std::vector<std::string> mended_;
};
