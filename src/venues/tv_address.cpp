/*
 * Works out which page the television opens from the player's settings file. tvAddressFrom reads
 * the file and hands a text value to checkTvAddress; the result carries a usable address in either
 * case, plus the rejected value and its reason when there is one. logLine and notice then word
 * that rejection for the log and for the player.
 */
#include "venues/tv_address.hpp"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/data_file.hpp"

namespace hk {

namespace {

std::string reasonForPlayer(const TvAddress& tv) {
    // Tested first because a value that is not a text leaves the problem at None, which would give
    // an empty reason below.
    if (tv.notText) return "唔係一串字";
    switch (tv.problem) {
        case WebAddressProblem::Empty:
            return "係空嘅";
        case WebAddressProblem::SpaceOrControl:
            return "入面有空格或者控制字元";
        case WebAddressProblem::NotHttp:
            return "唔係 http 或者 https 網址";
        case WebAddressProblem::NoHost:
            return "冇寫網站名";
        case WebAddressProblem::None:
            break;
    }
    return "";
}

}  // namespace

std::string TvAddress::logLine() const {
    std::string reason = notText ? "it is not a text" : std::string(describe(problem));
    return "television: the tv_url setting " + rejected + " is not used, " + reason + "; opening " +
           address;
}

std::string TvAddress::notice() const {
    return "設定嘅電視網址 " + rejected + " 用唔到：" + reasonForPlayer(*this) + "，改為開 " +
           address;
}

TvAddress checkTvAddress(const std::string& value) {
    TvAddress tv;
    // On a problem the address is left alone and so keeps the default from its member initialiser.
    tv.problem = webAddressProblem(value);
    if (tv.problem == WebAddressProblem::None)
        tv.address = value;
    else
        // Bytes that are not UTF-8 are shown replaced rather than refused.
        tv.rejected =
            nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return tv;
}

std::string settingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG directory is to be ignored.
    if (config && config[0] == '/') return std::string(config) + "/hkmahjong/settings.json";
    const char* home = std::getenv("HOME");
    // With neither variable usable the path is empty, which tvAddressFrom answers with the
    // defaults.
    if (home && home[0] != '\0') return std::string(home) + "/.config/hkmahjong/settings.json";
    return "";
}

TvAddress tvAddressFrom(const std::string& settingsFile) {
    if (settingsFile.empty()) return {};
    std::string text;
    try {
        text = readDataFile(settingsFile, "settings file", 1u << 20);
    } catch (const std::runtime_error&) {
        // Missing, a folder, unreadable: the settings store names it in the log.
        return {};
    }
    // Without exceptions, broken JSON yields a discarded value; it is not an object, so the next
    // test covers it too.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object() || !doc.contains("tv_url")) return {};
    const nlohmann::json& value = doc["tv_url"];
    if (value.is_string()) return checkTvAddress(value.get<std::string>());
    TvAddress tv;
    // A number such as 5 is quoted back as 5, without the quotation marks a text would have.
    tv.rejected = value.dump();
    tv.notText = true;
    return tv;
}

}  // namespace hk
