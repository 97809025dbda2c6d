// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Pieces of work of the Backgrounds that share it whose results have not yet
// been handed over (posted or dropped). A test hands one in to know when a
// late result has had its chance to arrive.
class WorkCount {
public:
    int pending() const { return m_pending; }

private:
    friend class Background;
    std::atomic<int> m_pending = 0;
};

// Runs work on a thread of its own and hands the result to a callback on the
// thread of a context object. Work that never returns (a read on a dead
// network mount) holds up nothing else; a result that comes after this object
// is gone is dropped.
class Background {
public:
    // `context` outlives this object (it is usually its owner); `count`, if
    // any, counts this object's work.
    explicit Background(QObject* context, std::shared_ptr<WorkCount> count = nullptr);
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    // `work` runs on the new thread and must own everything it uses.
    template <typename Result>
    void run(std::function<Result()> work, std::function<void(Result)> done) {
        if (m_count)
            ++m_count->m_pending;
        std::thread([link = m_link, count = m_count, work = std::move(work),
                     done = std::move(done)]() mutable {
            Result result = work();
            deliver(link, [done = std::move(done), result = std::move(result)]() mutable {
                done(std::move(result));
            });
            if (count)
                --count->m_pending;
        }).detach();
    }

private:
    struct Link {
        std::mutex mutex;
        QObject* context;
    };
    static void deliver(const std::shared_ptr<Link>& link, std::function<void()> call);

    std::shared_ptr<Link> m_link;
    const std::shared_ptr<WorkCount> m_count;
};
