/*
 * Runs queued jobs one at a time, in the order sent, on a thread of its own, and passes what each
 * returns to the MainThreadQueue. Send and the destructor change m_work and m_stop under m_mutex,
 * then wake Run, which sleeps while there is neither work nor a stop.
 */
#include "services/ad_sdk/ad_network.h"

namespace tidekeep::services {

AdLoadAnswer AnswerLoad(const LocalAdSettings& settings, uint64_t serial) {
    AdLoadAnswer answer;
    switch (settings.fill) {
        case LocalAdSettings::Fill::Always:
            answer.filled = true;
            answer.creative = CreativeFor(serial);
            break;
        case LocalAdSettings::Fill::Never:
            answer.errorCode = LocalAdSettings::kNoFillCode;
            break;
        case LocalAdSettings::Fill::Fail:
            answer.errorCode = settings.failCode;
            break;
    }
    return answer;
}

AdNetwork::AdNetwork(reef::MainThreadQueue& queue) : m_queue(queue), m_thread([this] { Run(); }) {}

// A job already begun still finishes and answers before join returns, so the queue must outlive
// this object.
AdNetwork::~AdNetwork() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_work.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void AdNetwork::Send(reef::MainThreadQueue::Ticket ticket, Job job) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stop) return;
        m_work.push_back({ticket, std::move(job)});
    }
    m_wake.notify_one();
}

void AdNetwork::Run() {
    for (;;) {
        Work work;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_work.empty(); });
            if (m_stop) return;
            work = std::move(m_work.front());
            m_work.pop_front();
        }
        // The mutex is released here, so a slow job doesn't hold up Send. An empty job or result
        // still answers its ticket, with a function that does nothing.
        std::function<void()> answer = work.job ? work.job() : std::function<void()>{};
        m_queue.Answer(
            work.ticket, answer ? std::move(answer) : [] {});
    }
}

}  // namespace tidekeep::services
