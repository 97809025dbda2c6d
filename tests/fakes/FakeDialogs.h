// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialogs.h"
#include "platform/Power.h"

#include <QList>
#include <QStringList>
#include <functional>

// Records every box the program shows and answers from a script, like a
// pre-answered message box. Unscripted questions and system boxes answer
// Yes/OK; unscripted file dialogs are cancelled.
class FakeDialogs : public Dialogs {
public:
    enum class Kind { Notice, Question, SystemBox, Confirm, ErrorReport, OpenFile, ShutdownChoice };
    struct Shown {
        Kind kind;
        QString text;
        QString title;
    };

    void notice(const QString& text) override;
    bool question(const QString& text) override;
    bool systemBox(const QString& text, const QString& title) override;
    // The two answers are kept as the title, "accept|reject".
    bool confirm(const QString& text, const QString& accept, const QString& reject) override;
    void errorReport(const QString& message) override;
    QString openFile(const QString& filter, OpenFileNames names) override;
    std::optional<PowerAction> shutdownChoice(int defaultChoice) override;

    QList<Shown> shown;
    QList<bool> answers;                // for question(), systemBox() and confirm(), in order
    QStringList chosenFiles;            // for openFile(), in order
    QList<OpenFileNames> openFileNames; // what each openFile() was asked to take
    // For shutdownChoice(), in order; unscripted ones are cancelled.
    QList<std::optional<PowerAction>> shutdownChoices;
    // Runs while a box is "open", to act as the event loop would meanwhile.
    std::function<void(const Shown&)> whileOpen;

    QStringList texts(Kind kind) const;
    QStringList notices() const { return texts(Kind::Notice); }
    QStringList errors() const { return texts(Kind::ErrorReport); }
    void clear() { shown.clear(); }

private:
    bool answer(const Shown& s);
    void record(const Shown& s);
};
