// The template "AdMgrGo" from the game's configuration: the account and the local network's settings,
// the shipped defaults of the right forms, the environment over them, and the key kept a secret.
#include "game/scenes/ad_manager_assembly.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fmt/format.h"
#include "services/ad_sdk/local_ad_sdk.h"
#include "tests/game/ads/ad_fixture.h"

namespace tidekeep::testing {
namespace {

// Follows the ad settings from the configuration, through the registered template, into the live
// manager and the local network beside it. Each test hands ServiceConfig::Load its own function
// for looking up environment variables, registers the template with the result, creates the
// manager and steps the engine so that requests get their answers. Registration has to come first,
// since the manager is created from that template.
class AdConfiguration : public AdFixture {};

TEST_F(AdConfiguration, TheShippedAccountHasTheRightFormsAndStartsTheNetwork) {
    // Answers every name with nothing, so variables set on the machine that runs the test cannot
    // hide the shipped defaults.
    const auto nothing = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    const services::ServiceConfig config = services::ServiceConfig::Load("", h.engine().log(), nothing);
    const AdAccount account = AdAccountFromConfig(config);
    for (const std::string* id : {&account.appId, &account.rewardedVideoPlacement, &account.bannerPlacement,
                                  &account.nativePlacement})
        EXPECT_TRUE(services::IsAlphanumeric(*id, 14, true)) << *id;
    EXPECT_TRUE(account.appKey.empty()) << "no key is shipped";
    RegisterAdManagerTemplate(h.engine(), config);
    AdManager* m = InstantiateAdManagerOnce(h.engine());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->appId, account.appId);
    // Loading takes simulated time, so the log and the ready state are read after three seconds of
    // it.
    h.StepSeconds(3.0);
    EXPECT_TRUE(h.log().Contains("请求成功"));
    EXPECT_TRUE(m->owner().Get<services::LocalAdSdk>()->IsAutoLoadReady(m->mPlacementId_rewardvideo_all));
}

// The environment (or services.conf) sets the network's behaviour and the key; the key never prints.
TEST_F(AdConfiguration, SettingsAndTheKeyComeFromTheConfiguration) {
    const auto environment = [](const std::string& name) -> std::optional<std::string> {
        // One value carries two settings: the part before the colon becomes Fill::Fail and the
        // part after it the failCode "abc".
        if (name == "TIDEKEEP_AD_FILL") return "fail:abc";
        if (name == "TIDEKEEP_AD_VIDEO_SECONDS") return "8";
        if (name == "TIDEKEEP_AD_APP_KEY") return "ffeeddccbbaa99887766554433221100";
        return std::nullopt;
    };
    const services::ServiceConfig config = services::ServiceConfig::Load("", h.engine().log(), environment);
    RegisterAdManagerTemplate(h.engine(), config);
    AdManager* m = InstantiateAdManagerOnce(h.engine());
    ASSERT_NE(m, nullptr);
    auto* network = m->owner().Get<services::LocalAdSdk>();
    EXPECT_EQ(network->settings.fill, services::LocalAdSettings::Fill::Fail);
    EXPECT_EQ(network->settings.failCode, "abc");
    EXPECT_FLOAT_EQ(network->settings.videoSeconds, 8.0f);
    // Reveal gives the key itself, while formatting the same object gives the placeholder.
    EXPECT_EQ(m->appKey.Reveal(), "ffeeddccbbaa99887766554433221100");
    EXPECT_EQ(fmt::format("{}", m->appKey), "(secret)");
    // Gives the failing request time to reach the manager, and also fills the log that is searched
    // below for the first eight characters of the key.
    h.StepSeconds(5.0);
    EXPECT_EQ(m->errorCode, -1) << "the code abc is not a number";
    for (const reef::LogLine& line : h.log().Lines())
        EXPECT_EQ(line.text.find("ffeeddcc"), std::string::npos) << line.text;
}

}  // namespace
}  // namespace tidekeep::testing
