// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/Logind.h"

#include <QDBusMetaType>

// Both the element type and its list are registered, so that qdbus_cast can read an a(ssssuu)
// answer.
void Logind::registerTypes() {
    qDBusRegisterMetaType<Inhibitor>();
    qDBusRegisterMetaType<QList<Inhibitor>>();
}

QDBusArgument& operator<<(QDBusArgument& argument, const Inhibitor& i) {
    argument.beginStructure();
    // The field order and types must match (ssssuu): four strings, then uid and pid; any change
    // here breaks the reading side too.
    argument << i.what << i.who << i.why << i.mode << i.uid << i.pid;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Inhibitor& i) {
    argument.beginStructure();
    argument >> i.what >> i.who >> i.why >> i.mode >> i.uid >> i.pid;
    argument.endStructure();
    return argument;
}
