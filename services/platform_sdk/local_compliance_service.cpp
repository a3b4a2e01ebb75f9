#include "services/platform_sdk/local_compliance_service.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/storage/settings.h"
#include "services/platform_sdk/account_store.h"

namespace tidekeep::platform_sdk {
namespace {
// The oldest birth year the identity check takes.
constexpr int kOldestBirthYear = 1900;
}  // namespace

struct LocalComplianceService::State : std::enable_shared_from_this<State> {
    reef::Engine& engine;
    std::shared_ptr<AccountStore> accounts;
    std::shared_ptr<const WallClock> clock;
    MinorsPlayRules rules;

    bool initialised = false;
    CodeHandler onResult;
    std::string account;    // the account started up last
    bool minor = false;     // ... is a minor who may play now
    bool allowed = false;   // ... got 500
    bool inGame = false;    // EnterGame was called
    bool watching = false;  // the play-time check runs
    bool ranOut = false;    // 1050 was reported for this start-up
    panel::Panel identity;
    std::string identityFor;  // the account the open identity check is for
    int shownYear = kFirstShownBirthYear;
    reef::Ref<reef::Text> yearLabel;

    State(reef::Engine& e, std::shared_ptr<AccountStore> a, std::shared_ptr<const WallClock> c,
          MinorsPlayRules r)
        : engine(e), accounts(std::move(a)), clock(std::move(c)), rules(std::move(r)) {}

    int ThisYear() const { return static_cast<int>(ChinaTime::From(clock->Now()).date.year()); }

    // Results go through the main-thread queue, so that the game hears them in frame step 6 whatever
    // called the service.
    void Report(int code, std::string message) {
        std::weak_ptr<State> weak = weak_from_this();
        engine.mainThread().Post([weak, code, message = std::move(message)] {
            std::shared_ptr<State> s = weak.lock();
            if (!s || !s->onResult) return;
            const CodeHandler handler = s->onResult;  // the handler may call Init again
            handler(code, message);
        });
    }

    std::optional<int> BirthYearOf(const std::string& objectId) {
        if (std::optional<int32_t> set = engine.settings().TryReadInt("PlatformBirthYear")) {
            if (*set >= kOldestBirthYear && *set <= ThisYear()) return *set;
            engine.log().Warn(
                "age compliance: the setting PlatformBirthYear ({}) is not a year from {} to {}; "
                "the identity check asks instead",
                *set, kOldestBirthYear, ThisYear());
        }
        return accounts->BirthYear(objectId);
    }

    void Decide(int birthYear) {
        const WallTime now = clock->Now();
        minor = MinorsPlayRules::IsMinor(birthYear, ChinaTime::From(now).date.year());
        const int code = rules.StartCode(minor, now);
        allowed = code == compliance::kPlayAllowed;
        if (allowed) {
            Report(code, minor ? "未成年人可在当前时段游戏" : "已通过实名认证，可以开始游戏");
        } else {
            Report(code, "未成年人仅可在周五、周六、周日和法定节假日的20:00至21:00游戏");
        }
        Watch();
    }

    // The play-time check: once a minor who may play has entered the game, once a second of real time.
    void Watch() {
        if (watching || !inGame || !allowed || !minor || ranOut) return;
        watching = true;
        ScheduleCheck();
    }
    void ScheduleCheck() {
        std::weak_ptr<State> weak = weak_from_this();
        reef::MainThreadQueue& queue = engine.mainThread();
        const std::string checked = account;
        queue.Answer(queue.Reserve(engine.time().RealNow() + kCheckEverySeconds), [weak, checked] {
            std::shared_ptr<State> s = weak.lock();
            if (!s || !s->watching || s->account != checked) return;
            if (s->rules.MinorMayPlay(s->clock->Now())) {
                s->ScheduleCheck();
                return;
            }
            s->watching = false;
            s->ranOut = true;
            s->allowed = false;
            s->Report(compliance::kPlayTimeRanOut, "未成年人今日可游戏时间已用完");
        });
    }

    void OpenIdentityCheck(const std::string& objectId) {
        identityFor = objectId;
        if (panel::IsOpen(identity)) return;
        shownYear = std::clamp(kFirstShownBirthYear, kOldestBirthYear, ThisYear());
        std::weak_ptr<State> weak = weak_from_this();
        auto with = [weak](auto fn) {
            return [weak, fn] {
                if (std::shared_ptr<State> s = weak.lock()) fn(*s);
            };
        };
        identity = panel::Open(engine, "IdentityCheck", "实名认证", {1000, 620},
                               with([](State& s) { s.CloseIdentity(); }));
        reef::Transform& card = *identity.card;
        panel::Label(card, "Notice", "根据国家防沉迷规定，游戏前需完成实名认证。\n请选择您的出生年份：", 32,
                     {0, 110}, {880, 120}, panel::kInk);
        panel::Block(card, "YearBox", {0, -10}, {300, 110}, panel::kLine);
        reef::Text& year = panel::Label(card, "Year", std::to_string(shownYear), 64, {0, -10}, {300, 110});
        year.bold = true;
        yearLabel = &year;
        const struct {
            const char* name;
            const char* label;
            float x;
            int step;
        } steps[] = {{"Minus10", "-10", -370, -10},
                     {"Minus1", "-1", -240, -1},
                     {"Plus1", "+1", 240, 1},
                     {"Plus10", "+10", 370, 10}};
        for (const auto& st : steps)
            panel::Button(card, st.name, st.label, {st.x, -10}, {110, 90}, panel::kLine,
                          with([step = st.step](State& s) { s.StepYear(step); }));
        panel::Button(card, "Confirm", "确认", {0, -210}, {320, 96}, panel::kAccent,
                      with([](State& s) { s.Confirm(); }));
    }
    void StepYear(int step) {
        shownYear = std::clamp(shownYear + step, kOldestBirthYear, ThisYear());
        if (yearLabel) yearLabel->text = std::to_string(shownYear);
    }
    void Confirm() {
        if (!panel::IsOpen(identity)) return;
        const std::string objectId = identityFor;
        panel::Close(engine, identity);
        identity = {};
        try {
            accounts->SetBirthYear(objectId, shownYear);
        } catch (const std::exception& e) {
            engine.log().Error("age compliance: the identity check's answer was not kept: {}", e.what());
        }
        if (objectId == account) Decide(shownYear);
    }
    void CloseIdentity() {
        if (!panel::IsOpen(identity)) return;
        panel::Close(engine, identity);
        identity = {};
        Report(compliance::kIdentityCheckClosed, "实名认证未完成");
    }
};

LocalComplianceService::LocalComplianceService(reef::Engine& engine, std::shared_ptr<AccountStore> accounts,
                                               std::shared_ptr<const WallClock> clock, MinorsPlayRules rules)
    : m_state(std::make_shared<State>(engine, std::move(accounts), std::move(clock), std::move(rules))) {}

LocalComplianceService::~LocalComplianceService() {
    panel::Close(m_state->engine, m_state->identity);
}

void LocalComplianceService::Init(const ComplianceConfig& config, CodeHandler onResult) {
    if (config.gameIdentifier.empty()) {
        m_state->engine.log().Error("age compliance: no game identifier given; the service stays off");
        return;
    }
    m_state->initialised = true;
    m_state->onResult = std::move(onResult);
}

void LocalComplianceService::Startup(const std::string& objectId) {
    State& s = *m_state;
    if (!s.initialised) {
        s.engine.log().Warn("age compliance: Startup before Init; nothing is checked");
        return;
    }
    if (!s.accounts->FindUser(objectId)) {
        s.engine.log().Error("age compliance: there is no account \"{}\" to start up", objectId);
        return;
    }
    s.account = objectId;
    s.minor = false;
    s.allowed = false;
    s.watching = false;
    s.ranOut = false;
    if (std::optional<int> year = s.BirthYearOf(objectId)) {
        s.Decide(*year);
    } else {
        s.OpenIdentityCheck(objectId);
    }
}

void LocalComplianceService::EnterGame() {
    m_state->inGame = true;
    m_state->Watch();
}

const panel::Panel& LocalComplianceService::identityPanel() const {
    return m_state->identity;
}

int LocalComplianceService::shownBirthYear() const {
    return m_state->shownYear;
}

void LocalComplianceService::ConfirmIdentity() {
    m_state->Confirm();
}

void LocalComplianceService::CloseIdentityCheck() {
    m_state->CloseIdentity();
}

}  // namespace tidekeep::platform_sdk
