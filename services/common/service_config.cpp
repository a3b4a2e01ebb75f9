/*
 * Merges named text settings into one map and answers lookups from it. Load parses the data
 * folder's file and the embedded defaults with the same line parser into separate maps, then folds
 * both into m_values, where the first value stored for a name stays. Get asks the environment hook
 * before that map on every call, so a variable can change an answer after loading. GetSecret wraps
 * whatever Get finds.
 */
#include "services/common/service_config.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/embedded_assets.h"
#include "engine/app/log.h"
#include "services/common/text_lines.h"

namespace tidekeep::services {
namespace {

// The cast to unsigned char matters because std::isalnum is undefined for negative char values.
bool IsName(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
    return true;
}

// A variable that is set but empty still counts as found, so it hides the file's value.
std::optional<std::string> ProcessEnvironment(const std::string& variable) {
    const char* v = std::getenv(variable.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

// The largest configuration file read; anything bigger is not a configuration file.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

}  // namespace

// Different names can share a variable: a.b and a_b both become TIDEKEEP_A_B.
std::string ServiceConfig::VariableFor(std::string_view name) {
    std::string out = "TIDEKEEP_";
    for (char c : name)
        out += std::isalnum(static_cast<unsigned char>(c))
                   ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                   : '_';
    return out;
}

std::vector<int> ServiceConfig::ParseLines(std::string_view text,
                                           std::map<std::string, std::string, std::less<>>& out) {
    std::vector<int> bad;
    ForEachLine(text, [&](std::string_view line, int number) {
        // The cut happens before the split, so a '#' inside a value ends it too: `a = b#c` stores
        // b.
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = TrimBlanks(line);
        if (line.empty()) return;
        const auto kv = SplitKeyValue(line);
        if (!kv || !IsName(kv->first)) {
            bad.push_back(number);
            return;
        }
        // try_emplace keeps the first value, so a repeated name in one text does not replace the
        // earlier one.
        out.try_emplace(std::string(kv->first), std::string(kv->second));
    });
    return bad;
}

ServiceConfig ServiceConfig::Load(const std::string& dataDirectory, reef::Log& log, Environment environment) {
    if (!environment) environment = ProcessEnvironment;
    std::map<std::string, std::string, std::less<>> file;
    if (!dataDirectory.empty()) {
        const std::filesystem::path path = std::filesystem::path(dataDirectory) / "services.conf";
        // With an error code the filesystem calls do not throw; a missing file just skips this
        // layer.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            const std::uintmax_t size = std::filesystem::file_size(path, ec);
            std::ifstream in(path, std::ios::binary);
            // The size is tested before anything is read, and a file of exactly 65536 bytes is
            // still accepted.
            if (ec || size > kMaxFileBytes || !in) {
                log.Warn("services: {} cannot be read or is too large; it is not used", path.string());
            } else {
                std::stringstream text;
                text << in.rdbuf();
                for (int line : ParseLines(text.str(), file))
                    log.Warn("services: {} line {} is not `name = value`; it is skipped", path.string(),
                             line);
            }
        }
    }
    std::map<std::string, std::string, std::less<>> defaults;
    // Bad lines in the embedded defaults are dropped without a warning.
    for (const assets::EmbeddedFile& f : assets::All())
        if (f.path.starts_with("services/") && f.path.ends_with("_config.txt")) ParseLines(f.text, defaults);

    ServiceConfig config;
    // The order of this list is the precedence: file entries go in first, and try_emplace then
    // ignores defaults of the same name.
    for (const auto* layer : {&file, &defaults})
        for (const auto& [name, value] : *layer) config.m_values.try_emplace(name, value);
    // The environment wins over both; it is asked at each Get, so that names no file knows (a secret)
    // come from it too.
    config.m_environment = std::move(environment);
    return config;
}

std::optional<std::string> ServiceConfig::Get(std::string_view name) const {
    if (m_environment)
        if (auto v = m_environment(VariableFor(name))) return v;
    auto it = m_values.find(name);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

std::optional<Secret> ServiceConfig::GetSecret(std::string_view name) const {
    auto v = Get(name);
    if (!v) return std::nullopt;
    return Secret(std::move(*v));
}

bool IsAlphanumeric(std::string_view text, size_t length, bool lowercaseOnly) {
    if (text.size() != length) return false;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are refused first, since some locales count them as letters. Digits
        // pass even when only lowercase is wanted.
        if (u >= 0x80 || !std::isalnum(u)) return false;
        if (lowercaseOnly && std::isupper(u)) return false;
    }
    return true;
}

}  // namespace tidekeep::services
