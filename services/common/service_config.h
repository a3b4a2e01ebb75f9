// The outside services' configuration: identifiers, addresses and secrets, as text values under names.
// It is read at start, never written in code. Where a value comes from, first found wins:
//   1. the environment: TIDEKEEP_ and the name in capitals, other characters as '_' (client_id is
//      TIDEKEEP_CLIENT_ID, clientToken is TIDEKEEP_CLIENTTOKEN);
//   2. the file services.conf in the data folder: `name = value` lines, '#' starts a comment;
//   3. the defaults shipped with the game (assets/services/*_config.txt, the same form), which hold no
//      secrets.
// A secret is handed out as a Secret, which never prints its value; bad lines are reported by their line
// number only, since the value on them may be a secret.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace reef {
class Log;
}

namespace tidekeep::services {

/// A value that must never be logged or shown. It prints as "(secret)"; Reveal hands the value to the
/// one call that needs it.
class Secret {
  public:
    Secret() = default;
    explicit Secret(std::string value) : m_value(std::move(value)) {}
    const std::string& Reveal() const { return m_value; }
    bool empty() const { return m_value.empty(); }
    size_t size() const { return m_value.size(); }

  private:
    std::string m_value;
};

class ServiceConfig {
  public:
    /// Looks a name up in the environment (the process's by default).
    using Environment = std::function<std::optional<std::string>(const std::string& variable)>;

    /// An empty configuration (tests fill it with Set).
    ServiceConfig() = default;
    /// Reads the configuration: `environment`, then `<dataDirectory>/services.conf` (when the folder is
    /// given and the file exists), then the shipped defaults. Problems go to `log` as warnings.
    static ServiceConfig Load(const std::string& dataDirectory, reef::Log& log, Environment environment = {});

    /// The value of `name`, or nothing.
    std::optional<std::string> Get(std::string_view name) const;
    /// The value of `name` as a secret, or nothing.
    std::optional<Secret> GetSecret(std::string_view name) const;
    /// Sets `name` (tests, and the layers of Load).
    void Set(std::string name, std::string value) { m_values[std::move(name)] = std::move(value); }

    /// The environment variable that holds `name`.
    static std::string VariableFor(std::string_view name);
    /// Reads `name = value` lines into `out`, keeping what `out` already has. Returns the numbers of the
    /// lines that are neither blank, comments nor `name = value`.
    static std::vector<int> ParseLines(std::string_view text,
                                       std::map<std::string, std::string, std::less<>>& out);

  private:
    std::map<std::string, std::string, std::less<>> m_values;
    Environment m_environment;
};

/// True when `text` has exactly `length` characters, each an ASCII letter or digit, lowercase only
/// when `lowercaseOnly`.
bool IsAlphanumeric(std::string_view text, size_t length, bool lowercaseOnly);

}  // namespace tidekeep::services

template <>
struct fmt::formatter<tidekeep::services::Secret> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(const tidekeep::services::Secret&, Context& ctx) const {
        return fmt::formatter<std::string_view>::format("(secret)", ctx);
    }
};
