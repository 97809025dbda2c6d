// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusTip.h"

#include "core/ForeignText.h"
#include "core/Formats.h"
#include "core/Texts.h"
#include "tray/AnimTray.h"

#include <algorithm>

namespace {
const QString kSpace = QStringLiteral(" ");

qsizetype bytes(const QString& text) {
    return text.toUtf8().size();
}

// A name as a tip may show it: a "|" would end the tip, a control character
// has no place in one line (a space keeps the words apart), a bidirectional
// formatting character would turn the tip around.
QString clean(QString name) {
    for (QChar& c : name) {
        if (c == u'|')
            c = QChar(0xFF5C);
        else if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return ForeignText::shown(name);
}

// `name` cut to `budget` bytes, an ellipsis marking the cut; empty when not
// even one character fits beside it.
QString fit(const QString& name, qsizetype budget) {
    if (bytes(name) <= budget)
        return name;
    QString shown;
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype step = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        if (bytes(shown + name.mid(i, step) + Formats::elided) > budget)
            break;
        shown += name.mid(i, step);
        i += step;
    }
    return shown.isEmpty() ? QString() : shown + Formats::elided;
}

QString left(const QDateTime& now, const QDateTime& at) {
    const qint64 seconds = (std::max<qint64>(0, now.msecsTo(at)) + 999) / 1000;
    if (seconds <= 60)
        return Texts::tipSeconds().arg(seconds);
    const qint64 minutes = (seconds + 59) / 60;
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}
} // namespace

namespace StatusTip {

QString text(const StatusFacts& facts, const QDateTime& now) {
    const qsizetype limit = TAnimTrayIcon::kTipBytes;
    QString tip = Texts::appTitle();
    if (facts.mode != StatusFacts::Mode::None) {
        tip += kSpace + (facts.mode == StatusFacts::Mode::Shutdown ? Texts::tipShutdown()
                                                                   : Texts::tipAlarm());
        if (!facts.waitingFor.isEmpty()) {
            const QString more = facts.waitingFor.size() > 1 ? Texts::tipAndMore() : QString();
            const qsizetype room =
                limit - bytes(tip + kSpace + Texts::tipWaitingFor().arg(QString()) + more);
            tip += kSpace + Texts::tipWaitingFor().arg(fit(clean(facts.waitingFor.first()), room)) +
                   more;
        } else {
            tip += kSpace + facts.at.toString(Formats::tipAt) + kSpace +
                   Texts::tipLeft().arg(left(now, facts.at));
        }
    }
    if (!facts.playing.isEmpty()) {
        const qsizetype room = limit - bytes(tip + kSpace + Texts::tipPlaying().arg(QString()));
        const QString name = fit(clean(facts.playing), room);
        if (!name.isEmpty())
            tip += kSpace + Texts::tipPlaying().arg(name);
    }
    return tip;
}

} // namespace StatusTip
