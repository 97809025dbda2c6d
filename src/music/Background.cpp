// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/Background.h"

Background::Background(QObject* context, std::shared_ptr<WorkCount> count)
    : m_link(std::make_shared<Link>()), m_count(std::move(count)) {
    m_link->context = context;
}

Background::~Background() {
    const std::lock_guard lock(m_link->mutex);
    m_link->context = nullptr;
}

void Background::deliver(const std::shared_ptr<Link>& link, std::function<void()> call) {
    // Held while posting, so the context cannot go in between. A call posted
    // earlier is dropped with the context's pending events, or by the check
    // when only this object has gone; both happen on the context's thread.
    const std::lock_guard lock(link->mutex);
    if (link->context)
        QMetaObject::invokeMethod(
            link->context,
            [link, call = std::move(call)] {
                if (link->context)
                    call();
            },
            Qt::QueuedConnection);
}
