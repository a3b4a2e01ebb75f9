// AdNetwork: the local ad network's own thread. Everything the local SDK reports is made here: the
// answer to a load (whether it fills, with what advertisement, or with which error code) and every
// event of a video or a banner. Each piece of work comes with a reservation of the engine's
// MainThreadQueue, and what it makes is handed to the main thread there, in the frame the reservation
// names, so the SDK's handlers always run on the main thread and a run replays the same however fast
// this thread is.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/app/main_thread_queue.h"
#include "services/ad_sdk/ad_creative.h"
#include "services/ad_sdk/local_ad_settings.h"

namespace tidekeep::services {

/// What the network answers to a load.
struct AdLoadAnswer {
    bool filled = false;
    /// The error code when not filled.
    std::string errorCode;
    AdCreative creative;
};

/// The network's answer to the `serial`-th load under `settings` (a pure function: the same load always
/// gets the same answer).
AdLoadAnswer AnswerLoad(const LocalAdSettings& settings, uint64_t serial);

class AdNetwork {
  public:
    /// Work for the network's thread: it runs there and returns what is to run on the main thread.
    using Job = std::function<std::function<void()>()>;

    /// Starts the thread; its answers go through `queue`.
    explicit AdNetwork(reef::MainThreadQueue& queue);
    /// Stops the thread (work not begun is dropped) and waits for it.
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    /// Any thread. Runs `job` on the network's thread and gives what it returns as the answer to `ticket`.
    void Send(reef::MainThreadQueue::Ticket ticket, Job job);
    /// The network's thread.
    std::thread::id threadId() const { return m_thread.get_id(); }

  private:
    void Run();

    struct Work {
        reef::MainThreadQueue::Ticket ticket;
        Job job;
    };

    reef::MainThreadQueue& m_queue;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Work> m_work;
    bool m_stop = false;
    std::thread m_thread;  // last: starts once everything it reads exists
};

}  // namespace tidekeep::services
