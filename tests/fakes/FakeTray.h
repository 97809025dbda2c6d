// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/TrayHost.h"

#include <QList>
#include <QStringList>

// A notification area that records what the program asks of it and lets the
// test deliver mouse messages. `areaPresent` false makes every add fail, as
// when no panel with a notification area is running.
class FakeTray : public TrayHost {
public:
    enum class Call { Add, Modify, Remove };
    struct Entry {
        Call call;
        Record record;
    };

    bool add(const Record& r) override {
        log << Entry{Call::Add, r};
        shown = true;
        current = r;
        return areaPresent;
    }
    bool modify(const Record& r) override {
        log << Entry{Call::Modify, r};
        current = r;
        return true;
    }
    bool remove() override {
        log << Entry{Call::Remove, {}};
        shown = false;
        return true;
    }
    bool inNotificationArea() const override { return shown && areaPresent; }
    QPoint cursorPos() const override { return cursor; }
    Qt::KeyboardModifiers keyState() const override { return keys; }
    void setMessageHandler(MessageHandler h) override { handler = std::move(h); }

    // Delivers mouse messages, one after the other, as the host would.
    void send(std::initializer_list<Message> messages) {
        for (Message m : messages)
            if (handler)
                handler(m);
    }
    // The calls since the last look, as "add", "modify" and "remove".
    QStringList calls() {
        QStringList out;
        for (const Entry& e : log)
            out << (e.call == Call::Add ? "add" : e.call == Call::Modify ? "modify" : "remove");
        log.clear();
        return out;
    }

    bool areaPresent = true;
    bool shown = false;
    Record current;
    QList<Entry> log;
    QPoint cursor{100, 200};
    Qt::KeyboardModifiers keys;
    MessageHandler handler;
};
