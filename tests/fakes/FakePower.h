// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Power.h"

#include <QList>
#include <QObject>

// Records power requests and answers them with the scripted results, later,
// from the event loop, as the login manager does. With `holdAnswers` the
// answers wait until the test releases them, in the order it chooses; the
// list of locks is held apart, by `holdInhibitors`.
class FakePower : public Power {
public:
    struct Request {
        PowerAction action;
        bool interactive;
    };

    void canPowerOff(std::function<void(const PowerPermission&)> done) override {
        ++canPowerOffCalls;
        m_permissionAnswers << [this, done = std::move(done)] { done(permission); };
        answerSoon();
    }
    void request(PowerAction action, bool interactive,
                 std::function<void(const PowerResult&)> done) override {
        requests << Request{action, interactive};
        m_requestAnswers << [this, done = std::move(done)] { done(result); };
        answerSoon();
    }

    void listInhibitors(std::function<void(const std::optional<QList<Inhibitor>>&)> done) override {
        ++listCalls;
        m_inhibitorAnswers << [this, done = std::move(done)] {
            if (inhibitorsUnknown)
                done(std::nullopt);
            else
                done(inhibitors);
        };
        if (!holdInhibitors)
            QMetaObject::invokeMethod(
                &m_context, [this] { answerInhibitors(); }, Qt::QueuedConnection);
    }
    void setSleepHandler(std::function<void(bool)> handler) override {
        sleepHandler = std::move(handler);
    }
    void setInhibitorsChangedHandler(std::function<void()> handler) override {
        inhibitorsChanged = std::move(handler);
    }

    // Release the held answers.
    void answerCanPowerOff() { answer(m_permissionAnswers); }
    void answerRequests() { answer(m_requestAnswers); }
    void answerInhibitors() { answer(m_inhibitorAnswers); }
    // The machine sleeps or wakes, as logind tells it.
    void sleep(bool sleeping) {
        if (sleepHandler)
            sleepHandler(sleeping);
    }

    PowerPermission permission = PowerPermission::answered(QStringLiteral("yes"));
    PowerResult result{true, {}, {}};
    bool holdAnswers = false;
    int canPowerOffCalls = 0;
    QList<Request> requests;
    // The locks held, and whether the list cannot be had.
    QList<Inhibitor> inhibitors;
    bool inhibitorsUnknown = false;
    bool holdInhibitors = false;
    int listCalls = 0;
    std::function<void(bool)> sleepHandler;
    std::function<void()> inhibitorsChanged;

private:
    using Answers = QList<std::function<void()>>;
    static void answer(Answers& answers) {
        const Answers due = std::exchange(answers, {});
        for (const auto& a : due)
            a();
    }
    void answerSoon() {
        if (holdAnswers)
            return;
        // Dropped with this fake if it goes first.
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                answerCanPowerOff();
                answerRequests();
            },
            Qt::QueuedConnection);
    }

    QObject m_context;
    Answers m_permissionAnswers;
    Answers m_requestAnswers;
    Answers m_inhibitorAnswers;
};
