// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeDialogs.h"

// The box joins `shown` before `whileOpen` runs, so the hook already finds it there.
void FakeDialogs::record(const Shown& s) {
    shown << s;
    if (whileOpen)
        whileOpen(s);
}

// Scripted answers are taken from the front, one per box. An empty script answers true.
bool FakeDialogs::answer(const Shown& s) {
    record(s);
    return answers.isEmpty() ? true : answers.takeFirst();
}

void FakeDialogs::notice(const QString& text) {
    record({Kind::Notice, text, {}});
}

bool FakeDialogs::question(const QString& text) {
    return answer({Kind::Question, text, {}});
}

bool FakeDialogs::systemBox(const QString& text, const QString& title) {
    return answer({Kind::SystemBox, text, title});
}

bool FakeDialogs::confirm(const QString& text, const QString& accept, const QString& reject) {
    return answer({Kind::Confirm, text, accept + u'|' + reject});
}

void FakeDialogs::errorReport(const QString& message) {
    record({Kind::ErrorReport, message, {}});
}

// The requested names are kept even when the dialog is cancelled. An empty `chosenFiles` returns
// an empty path, the cancel.
QString FakeDialogs::openFile(const QString& filter, OpenFileNames names) {
    openFileNames << names;
    record({Kind::OpenFile, filter, {}});
    return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
}

// The default choice is kept as text, so 2 is recorded as "2".
std::optional<PowerAction> FakeDialogs::shutdownChoice(int defaultChoice) {
    record({Kind::ShutdownChoice, QString::number(defaultChoice), {}});
    return shutdownChoices.isEmpty() ? std::nullopt : shutdownChoices.takeFirst();
}

// Matching texts keep the order the boxes were shown in.
QStringList FakeDialogs::texts(Kind kind) const {
    QStringList out;
    for (const Shown& s : shown)
        if (s.kind == kind)
            out << s.text;
    return out;
}
