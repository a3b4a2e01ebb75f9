/*
 * Carries closures from other threads to the thread that calls HandOver, over two lists guarded by
 * one mutex. Posted work is taken as a batch, while reserved work waits for its due time and,
 * within a limit, for its answer. Closures run with the mutex released, so they may themselves
 * post, reserve or cancel.
 */
#include "engine/app/main_thread_queue.h"

#include <algorithm>

#include "engine/app/log.h"

namespace reef {
namespace {
// A due time counts as reached within this; it absorbs the rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(m_mutex);
    m_posted.push_back(std::move(work));
}

MainThreadQueue::Ticket MainThreadQueue::Reserve(double due) {
    std::lock_guard lock(m_mutex);
    const Ticket ticket = m_nextTicket++;
    m_reserved.push_back({ticket, due, false, false, {}});
    return ticket;
}

void MainThreadQueue::Answer(Ticket ticket, std::function<void()> work) {
    {
        std::lock_guard lock(m_mutex);
        auto it = std::find_if(m_reserved.begin(), m_reserved.end(),
                               [ticket](const Reservation& r) { return r.ticket == ticket; });
        // A ticket that was cancelled or handed over is no longer in the list, so its answer falls
        // through here, and the first of two answers wins.
        if (it == m_reserved.end() || it->answered) return;
        it->answered = true;
        it->work = std::move(work);
    }
    m_answered.notify_all();
}

bool MainThreadQueue::Cancel(Ticket ticket) {
    std::lock_guard lock(m_mutex);
    auto it = std::find_if(m_reserved.begin(), m_reserved.end(),
                           [ticket](const Reservation& r) { return r.ticket == ticket; });
    if (it == m_reserved.end()) return false;
    m_reserved.erase(it);
    return true;
}

// Snapshots the last ticket and the posted count first, so work that reserves or posts again while
// running is left for a later call and cannot keep this loop going.
size_t MainThreadQueue::HandOver(double realNow) {
    size_t ran = 0;
    Ticket lastTicket = 0;
    size_t postedBefore = 0;
    {
        std::lock_guard lock(m_mutex);
        lastTicket = m_nextTicket - 1;
        postedBefore = m_posted.size();
    }
    // Only this thread adds or removes reservations, so a ticket found stays put while we wait.
    auto find = [this](Ticket t) {
        return std::find_if(m_reserved.begin(), m_reserved.end(),
                            [t](const Reservation& r) { return r.ticket == t; });
    };
    for (;;) {
        std::function<void()> work;
        Ticket gaveUpOn = 0;
        {
            std::unique_lock lock(m_mutex);
            // Takes the first match in ticket order, not due order: with ticket 1 due at 2.0 and
            // ticket 2 due at 1.0, a call at 1.0 runs only ticket 2. A late reservation is skipped
            // until answered, so it is waited for once.
            auto it = std::find_if(m_reserved.begin(), m_reserved.end(), [&](const Reservation& r) {
                return r.ticket <= lastTicket && r.due <= realNow + kTimeEpsilon && (r.answered || !r.late);
            });
            if (it == m_reserved.end()) break;
            const Ticket ticket = it->ticket;
            if (!it->answered) {
                m_answered.wait_for(lock, m_waitLimit, [&] { return find(ticket)->answered; });
                // The wait releases the mutex, so the entry is looked up again before use.
                it = find(ticket);
                if (!it->answered) {
                    it->late = true;
                    gaveUpOn = ticket;
                }
            }
            if (!gaveUpOn) {
                work = std::move(it->work);
                // Erased before the work runs, so a Cancel of this ticket from inside the work
                // returns false.
                m_reserved.erase(it);
            }
        }
        if (gaveUpOn) {
            m_log.Warn("MainThreadQueue: no answer for reservation {} after {} ms; it runs once it comes",
                       gaveUpOn, m_waitLimit.count());
            continue;
        }
        if (work) work();
        ++ran;
    }

    // Nothing posted is the usual frame: it takes no lock more and allocates nothing.
    if (postedBefore == 0) return ran;
    std::vector<std::function<void()>> posted;
    posted.reserve(postedBefore);
    {
        std::lock_guard lock(m_mutex);
        // A nested HandOver inside the work above may already have taken posted items, hence the
        // smaller of the two counts.
        const auto end =
            m_posted.begin() + static_cast<std::ptrdiff_t>(std::min(postedBefore, m_posted.size()));
        std::move(m_posted.begin(), end, std::back_inserter(posted));
        m_posted.erase(m_posted.begin(), end);
    }
    for (std::function<void()>& w : posted) {
        w();
        ++ran;
    }
    return ran;
}

size_t MainThreadQueue::ReservedCount() const {
    std::lock_guard lock(m_mutex);
    return m_reserved.size();
}

size_t MainThreadQueue::PostedCount() const {
    std::lock_guard lock(m_mutex);
    return m_posted.size();
}

}  // namespace reef
