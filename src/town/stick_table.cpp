/*
 * Loads the fortune-stick texts from JSON and checks their shape from the outer object inwards, so
 * a caller gets 293 rows of six strings or an exception. Shape errors go through one helper that
 * adds the path to the message.
 */
#include "town/stick_table.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/data_file.hpp"

namespace hk {

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& why) {
    throw std::runtime_error("fortune-stick table " + path + ": " + why);
}

}  // namespace

std::string stickTablePath(const std::string& assetDir) { return assetDir + "/data/allsharp.json"; }

StickTable loadStickTable(const std::string& assetDir) {
    const std::string path = stickTablePath(assetDir);
    // The real table is some 60 kilobytes.
    const std::string text = readDataFile(path, "fortune-stick table", 4u << 20);
    // Exceptions are switched off here: bad JSON gives a discarded value, which lets fail report
    // it with the file's path.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) fail(path, "is not valid JSON");
    if (!doc.is_object() || !doc.contains("rows") || !doc["rows"].is_array())
        fail(path, "has no \"rows\" list");
    const auto& rows = doc["rows"];
    if (rows.size() != kStickCount)
        fail(path,
             "holds " + std::to_string(rows.size()) + " rows, not " + std::to_string(kStickCount));
    StickTable table;
    table.reserve(kStickCount);
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (!row.is_array() || row.size() != 6)
            fail(path, "row " + std::to_string(r) + " does not hold six texts");
        StickRow cells;
        for (size_t c = 0; c < 6; ++c) {
            // Checked before get, which would otherwise throw the JSON library's own type error,
            // without the path, row or column.
            if (!row[c].is_string())
                fail(path, "row " + std::to_string(r) + " column " + std::to_string(c) +
                               " is not a text");
            cells[c] = row[c].get<std::string>();
        }
        table.push_back(std::move(cells));
    }
    return table;
}

}  // namespace hk
