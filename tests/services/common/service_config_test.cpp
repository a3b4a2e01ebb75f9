// The services' configuration: the environment over the data folder's file over the shipped defaults,
// bad lines reported by number without their text, secrets that never print.
#include "services/common/service_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/log.h"

namespace tidekeep::services {
namespace {

// Checks where ServiceConfig takes a value from and what it reports about lines it cannot read.
// TempDir gives a test its own folder for a services.conf, Logged keeps the log lines for
// searching, and a lambda passed to Load plays the environment. Load must come after Write, and
// Get or GetSecret then read the result. Line parsing, variable names, Secret and IsAlphanumeric
// are tested directly, with no folder.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // current_test_info() is null outside a running test, so a TempDir has to be created
        // inside one. A later run can arrive at the same name, hence the remove_all before the
        // folder is made.
        path = std::filesystem::temp_directory_path() /
               ("tidekeep-config-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    void Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before Load reads it.
        std::ofstream(path / name, std::ios::binary) << text;
    }
};

struct Logged {
    std::shared_ptr<reef::LogCapture> capture = std::make_shared<reef::LogCapture>();
    reef::Log log{"test", false};
    Logged() { log.AddCapture(capture); }
};

TEST(ServiceConfig, TheEnvironmentWinsOverTheFile) {
    TempDir dir;
    dir.Write("services.conf", "# ours\nclient_id = fromthefile000001\nserverUrl=https://file.example\n");
    Logged l;
    auto env = [](const std::string& var) -> std::optional<std::string> {
        // serverUrl is in both sources, client_id only in the file and clientToken only here, so
        // each path is seen once.
        if (var == "TIDEKEEP_SERVERURL") return "https://env.example";
        if (var == "TIDEKEEP_CLIENTTOKEN") return "TokenFromTheEnvironment";
        return std::nullopt;
    };
    const ServiceConfig c = ServiceConfig::Load(dir.path.string(), l.log, env);
    EXPECT_EQ(c.Get("client_id"), "fromthefile000001");
    EXPECT_EQ(c.Get("serverUrl"), "https://env.example");
    ASSERT_TRUE(c.GetSecret("clientToken"));
    EXPECT_EQ(c.GetSecret("clientToken")->Reveal(), "TokenFromTheEnvironment");
    EXPECT_FALSE(c.Get("nothing"));
}

TEST(ServiceConfig, ABadLineIsReportedByNumberWithoutItsText) {
    TempDir dir;
    dir.Write("services.conf", "clientToken ThisLooksLikeASecretValue\n\nok = 1\nbad name = 2\n");
    Logged l;
    const ServiceConfig c = ServiceConfig::Load(
        dir.path.string(), l.log, [](const std::string&) { return std::optional<std::string>(); });
    EXPECT_EQ(c.Get("ok"), "1");
    EXPECT_TRUE(l.capture->Contains(reef::LogLevel::Warn, "line 1 "));
    EXPECT_TRUE(l.capture->Contains(reef::LogLevel::Warn, "line 4 "));
    EXPECT_FALSE(l.capture->Contains("ThisLooksLikeASecretValue"));
}

TEST(ServiceConfig, AFileLaterLineDoesNotOverrideAnEarlierOne) {
    std::map<std::string, std::string, std::less<>> out;
    // The repeated name is not reported as a problem, and the value of b ends before the space and
    // the # that starts a note.
    EXPECT_TRUE(ServiceConfig::ParseLines("a = 1\na = 2\nb = x # note\n", out).empty());
    EXPECT_EQ(out["a"], "1");
    EXPECT_EQ(out["b"], "x");
}

TEST(ServiceConfig, VariableNames) {
    EXPECT_EQ(ServiceConfig::VariableFor("client_id"), "TIDEKEEP_CLIENT_ID");
    EXPECT_EQ(ServiceConfig::VariableFor("clientToken"), "TIDEKEEP_CLIENTTOKEN");
}

TEST(Secret, NeverPrintsItsValue) {
    const Secret s("AbVvQvKrPrAiJuImQhMbWaEtIn9285086449NrBb");
    EXPECT_EQ(fmt::format("token {}", s), "token (secret)");
    EXPECT_EQ(s.size(), 40u);
}

TEST(IsAlphanumeric, FormsOfIdentifiers) {
    // One digit short fails, a capital fails only when lower is set, and a dash or a byte above
    // ASCII fails either way.
    struct Case {
        const char* text;
        size_t length;
        bool lower;
        bool ok;
    } cases[] = {
        {"abcdefghij01234567", 18, true, true},   {"abcdefghij0123456", 18, true, false},
        {"Abcdefghij01234567", 18, true, false},  {"Abcdefghij01234567", 18, false, true},
        {"abcdefghij0123456-", 18, false, false}, {"abcdefghij0123456\xc3", 18, false, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAlphanumeric(c.text, c.length, c.lower), c.ok) << c.text;
}

}  // namespace
}  // namespace tidekeep::services
