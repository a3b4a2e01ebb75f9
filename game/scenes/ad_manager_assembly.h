// The template "AdMgrGo" of the resources store: one object with the advertising SDK (the local one on
// the desktop) and the AdManager that talks to it. The start menu makes it once per process
// (InstantiateAdManagerOnce); it survives scene loads.
#pragma once

#include <string_view>

#include "engine/core/template.h"
#include "game/ads/ad_manager.h"
#include "services/ad_sdk/local_ad_settings.h"
#include "services/common/service_config.h"

namespace reef {
class Engine;
}

namespace tidekeep {

/// The resources store's name of the ad manager's template.
inline constexpr std::string_view kAdManagerTemplate = "AdMgrGo";

/// The account from configuration: ad_app_id, ad_app_key (a secret), ad_rewarded_placement,
/// ad_banner_placement, ad_native_placement. A missing value is empty (the SDK's initialisation refuses
/// an empty identifier; the local network takes an empty key).
AdAccount AdAccountFromConfig(const services::ServiceConfig& config);

/// The template: a LocalAdSdk of `settings`, then the AdManager of `account` with its sdk set.
reef::Template AdManagerTemplate(const AdAccount& account, const services::LocalAdSettings& settings);
/// Adds (or replaces) "AdMgrGo" in the engine's resources store.
void RegisterAdManagerTemplate(reef::Engine& engine, const AdAccount& account,
                               const services::LocalAdSettings& settings);

/// Adds "AdMgrGo" with the account and the local network's settings (LocalAdSettings::FromConfig) read
/// from `config`.
void RegisterAdManagerTemplate(reef::Engine& engine, const services::ServiceConfig& config);
/// As above, from the game's configuration: the environment, the data folder's services.conf and the
/// shipped defaults (assets/services/ads_config.txt).
void RegisterAdManagerTemplate(reef::Engine& engine);

/// The menu's once-per-process step: unless ConfigNumber::IsLogin says it was done, loads "AdMgrGo"
/// from the resources store, instantiates it and sets IsLogin. Returns the new ad manager, or null when
/// there was one already or the template is missing (logged; IsLogin stays false then).
AdManager* InstantiateAdManagerOnce(reef::Engine& engine);

}  // namespace tidekeep
