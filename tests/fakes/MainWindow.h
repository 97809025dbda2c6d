// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeNoteWindows.h"
#include "FakePendingChanges.h"
#include "FakePlatform.h"
#include "app/UnsavedWork.h"
#include "app/ui/Unit1.h"
#include "core/Names.h"
#include "notes/Notebook.h"
#include "platform/SecondTimer.h"
#include "widgets/ImgBtn.h"

#include <QCoreApplication>
#include <QFile>

// The main window over fake services, the clock at `now` on 2026-12-12,
// with a notebook and fake note windows; `pending` stands for the unsaved
// work of the other windows. For the window's own tests; the rules behind it
// are tested without it.
struct MainWindow {
    static QDate today() { return QDate(2026, 12, 12); }

    explicit MainWindow(QTime now = QTime(12, 0, 0)) {
        fake.clock.set(QDateTime(today(), now));
        unsaved.add(pending);
        make();
    }
    void make() {
        form = std::make_unique<TForm1>(fake.platform(), notebook, noteWindows, unsaved);
    }
    void at(QTime t, QDate d = today()) { fake.clock.set(QDateTime(d, t)); }
    bool running() const { return form->Timer1->isEnabled(); }
    // An existing file in AppDir (the fake device plays anything).
    QString file(const QString& name) {
        const QString path = fake.file(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot create %s", qPrintable(path));
        return path;
    }
    void deliver() {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::sendPostedEvents();
    }
    // Picture and enabled state of mp1, mp2, mp3: "0+ 2+ 4+".
    QString look() const {
        QStringList parts;
        for (const ImgBtn* b : {form->mp1, form->mp2, form->mp3})
            parts << QString::number(b->imageIndex()) + (b->isEnabled() ? u'+' : u'-');
        return parts.join(u' ');
    }

    FakePlatform fake;
    Notebook notebook{fake.file(Names::noteFile)};
    FakeNoteWindows noteWindows;
    FakePendingChanges pending;
    UnsavedWork unsaved{fake.clock, fake.dialogs, fake.file(Names::unsavedLogFile)};
    std::unique_ptr<TForm1> form;
};
