/*
 * Builds the template that puts an ad manager and a local ad SDK on one object, and adds it to the
 * engine's resources. The register overloads feed one another: the engine alone loads a service
 * config, the config yields an account and settings, and those two make the template.
 */
#include "game/scenes/ad_manager_assembly.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "services/ad_sdk/local_ad_sdk.h"

namespace tidekeep {

reef::Template AdManagerTemplate(const AdAccount& account, const services::LocalAdSettings& settings) {
    // Account and settings are captured by value, so the builder does not depend on the caller's
    // objects staying alive.
    return reef::MakeTemplate(std::string(kAdManagerTemplate), [account, settings](reef::GameObject& root) {
        auto& network = root.Add<services::LocalAdSdk>();
        network.settings = settings;
        auto& manager = root.Add<AdManager>(account);
        // The SDK is added first because the manager refers to that very component; the link is
        // set after AdManager's constructor has run, so the constructor cannot use it.
        manager.sdk = reef::Ref<services::AdSdk>(&network);
    });
}

void RegisterAdManagerTemplate(reef::Engine& engine, const AdAccount& account,
                               const services::LocalAdSettings& settings) {
    engine.resources().Add(AdManagerTemplate(account, settings));
}

AdAccount AdAccountFromConfig(const services::ServiceConfig& config) {
    AdAccount account;
    // A missing entry becomes an empty value instead of stopping the load.
    account.appId = config.Get("ad_app_id").value_or("");
    account.appKey = config.GetSecret("ad_app_key").value_or(services::Secret());
    account.rewardedVideoPlacement = config.Get("ad_rewarded_placement").value_or("");
    account.bannerPlacement = config.Get("ad_banner_placement").value_or("");
    account.nativePlacement = config.Get("ad_native_placement").value_or("");
    return account;
}

void RegisterAdManagerTemplate(reef::Engine& engine, const services::ServiceConfig& config) {
    // The lookup borrows config by reference, so it is valid only while config lives.
    const services::LocalAdSettings settings = services::LocalAdSettings::FromConfig(
        [&config](std::string_view name) { return config.Get(name); }, engine.log());
    RegisterAdManagerTemplate(engine, AdAccountFromConfig(config), settings);
}

void RegisterAdManagerTemplate(reef::Engine& engine) {
    RegisterAdManagerTemplate(engine,
                              services::ServiceConfig::Load(engine.app().DataDirectory(), engine.log()));
}

}  // namespace tidekeep
