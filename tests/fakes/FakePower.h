#pragma once

#include "platform/Power.h"

#include <QList>

// Records power requests; answers at once with the scripted result.
class FakePower : public Power {
public:
    struct Request {
        PowerAction action;
        bool interactive;
    };

    void canPowerOff(std::function<void(const QString&)> done) override {
        ++canPowerOffCalls;
        done(canPowerOffAnswer);
    }
    void request(PowerAction action, bool interactive,
                 std::function<void(const PowerResult&)> done) override {
        requests << Request{action, interactive};
        done(result);
    }

    QString canPowerOffAnswer = QStringLiteral("yes");
    PowerResult result{true, {}};
    int canPowerOffCalls = 0;
    QList<Request> requests;
};
