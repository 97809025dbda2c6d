// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Runs work on a thread of its own and hands the result to a callback on the
// thread of a context object. Work that never returns (a read on a dead
// network mount) holds up nothing else; a result that comes after this object
// is gone is dropped.
class Background {
public:
    // `context` outlives this object (it is usually its owner).
    explicit Background(QObject* context);
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    // `work` runs on the new thread and must own everything it uses.
    template <typename Result>
    void run(std::function<Result()> work, std::function<void(Result)> done) {
        ++s_working;
        std::thread([link = m_link, work = std::move(work), done = std::move(done)]() mutable {
            Result result = work();
            deliver(link, [done = std::move(done), result = std::move(result)]() mutable {
                done(std::move(result));
            });
            --s_working;
        }).detach();
    }

    // Pieces of work of the whole program whose results have not yet been
    // handed over (posted or dropped).
    static int working() { return s_working; }

private:
    struct Link {
        std::mutex mutex;
        QObject* context;
    };
    static void deliver(const std::shared_ptr<Link>& link, std::function<void()> call);

    std::shared_ptr<Link> m_link;
    static inline std::atomic<int> s_working = 0;
};
