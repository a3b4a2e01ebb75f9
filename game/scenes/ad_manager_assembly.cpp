#include "game/scenes/ad_manager_assembly.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/engine.h"
#include "game/battle/config_number.h"
#include "services/ad_sdk/local_ad_sdk.h"

namespace tidekeep {

reef::Template AdManagerTemplate(const AdAccount& account, const services::LocalAdSettings& settings) {
    return reef::MakeTemplate(std::string(kAdManagerTemplate), [account, settings](reef::GameObject& root) {
        auto& network = root.Add<services::LocalAdSdk>();
        network.settings = settings;
        auto& manager = root.Add<AdManager>(account);
        manager.sdk = reef::Ref<services::AdSdk>(&network);
    });
}

void RegisterAdManagerTemplate(reef::Engine& engine, const AdAccount& account,
                               const services::LocalAdSettings& settings) {
    engine.resources().Add(AdManagerTemplate(account, settings));
}

AdManager* InstantiateAdManagerOnce(reef::Engine& engine) {
    if (ConfigNumber::IsLogin) return nullptr;
    const reef::Template tpl = engine.resources().Load(kAdManagerTemplate);
    if (!tpl) {
        engine.log().Error("the resources store has no template \"{}\"; no ad manager", kAdManagerTemplate);
        return nullptr;
    }
    reef::GameObject* made = engine.Instantiate(tpl).Get();
    ConfigNumber::IsLogin = true;
    return made ? made->Get<AdManager>() : nullptr;
}

}  // namespace tidekeep
