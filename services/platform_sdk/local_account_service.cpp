#include "services/platform_sdk/local_account_service.h"

#include "engine/engine.h"
#include "engine/storage/settings.h"
#include "services/platform_sdk/account_store.h"

namespace tidekeep::platform_sdk {
namespace {

constexpr const char* kNotInitialised = "the platform SDK is not initialised";

// Settles `answer` with what `work` gives (or throws), on the main thread, when the queue hands it over.
template <class T, class F>
void AnswerWith(const reef::TaskCompletion<T>& answer, F work) {
    try {
        if constexpr (std::is_void_v<T>) {
            work();
            answer.Succeed();
        } else {
            answer.Succeed(work());
        }
    } catch (...) {
        answer.Fail(std::current_exception());
    }
}

}  // namespace

LocalAccountService::LocalAccountService(reef::Engine& engine, std::shared_ptr<AccountStore> accounts,
                                         std::shared_ptr<const WallClock> clock,
                                         std::function<bool()> initialised)
    : m_engine(engine),
      m_accounts(std::move(accounts)),
      m_clock(std::move(clock)),
      m_initialised(std::move(initialised)) {}

int LocalAccountService::Setting(const char* key, int fallback, int low, int high) const {
    const std::optional<int32_t> v = m_engine.settings().TryReadInt(key);
    if (!v) return fallback;
    if (*v < low || *v > high) {
        m_engine.log().Warn("platform login: the setting {} ({}) is not from {} to {}; {} is used", key, *v,
                            low, high, fallback);
        return fallback;
    }
    return *v;
}

reef::Task<std::optional<PlatformUser>> LocalAccountService::CurrentUser() {
    reef::TaskCompletion<std::optional<PlatformUser>> answer(m_engine.scheduler());
    if (!m_initialised()) {
        answer.Fail(std::make_exception_ptr(PlatformError(kNotInitialised)));
        return answer.task();
    }
    AnswerWith(answer, [&] { return m_accounts->Current(); });
    return answer.task();
}

reef::Task<PlatformUser> LocalAccountService::LoginWithPlatform(std::vector<std::string> permissions) {
    if (!m_initialised()) {
        reef::TaskCompletion<PlatformUser> refused(m_engine.scheduler());
        refused.Fail(std::make_exception_ptr(PlatformError(kNotInitialised)));
        return refused.task();
    }
    const int millis = Setting("PlatformLoginMillis", kDefaultLoginMillis, 0, kMaxLoginMillis);
    const int outcome = Setting("PlatformLoginOutcome", 0, 0, 2);
    const int number = Setting("PlatformLoginAccount", 1, 1, AccountStore::kMaxAccountNumber);
    const double due = m_engine.time().RealNow() + millis / 1000.0;
    // The login's work happens when its moment is over, so that what it signs in is what the game hears.
    // Its reservation comes before the answer's, so that the same hand-over runs the work, then the answer.
    reef::MainThreadQueue& queue = m_engine.mainThread();
    const reef::MainThreadQueue::Ticket work = queue.Reserve(due);
    reef::TaskCompletion<PlatformUser> answer(m_engine.scheduler(), due);
    queue.Answer(
        work, [answer, accounts = m_accounts, clock = m_clock, outcome, number, extra = permissions.size()] {
            AnswerWith(answer, [&]() -> PlatformUser {
                if (outcome == 1) throw LoginCancelled("the player cancelled the platform login");
                if (outcome == 2) throw PlatformError("the platform cannot be reached (network error 503)");
                if (extra > 0) throw PlatformError("this game may not ask for extra permissions");
                return accounts->SignIn(number, clock->Now());
            });
        });
    return answer.task();
}

reef::Task<> LocalAccountService::Logout() {
    reef::TaskCompletion<> answer(m_engine.scheduler());
    if (!m_initialised()) {
        answer.Fail(std::make_exception_ptr(PlatformError(kNotInitialised)));
        return answer.task();
    }
    AnswerWith(answer, [&] { m_accounts->SignOut(); });
    return answer.task();
}

bool LocalAccountService::SignedIn() const {
    return m_accounts->Current().has_value();
}

}  // namespace tidekeep::platform_sdk
