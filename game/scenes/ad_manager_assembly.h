// The template "AdMgrGo" of the resources store: one object with the advertising SDK (the local one on
// the desktop) and the AdManager that talks to it. The start menu makes it once per process
// (InstantiateAdManagerOnce, game/ads/ad_manager.h); it survives scene loads.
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

}  // namespace tidekeep
