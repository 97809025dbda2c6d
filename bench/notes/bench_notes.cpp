// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook at 100,000 notes: loading and saving note.dat, filling the
// reminder lists, and one reminder tick.
#include "FakePlatform.h"
#include "app/AppWindows.h"
#include "app/ui/Unit1.h"
#include "core/Names.h"
#include "notes/NoteStore.h"
#include "notes/ui/NoteUnit.h"
#include "platform/SecondTimer.h"
#include "widgets/StatusBar.h"

#include <QCheckBox>
#include <QtTest>

namespace {
// Used both to write the notebook and in every count check below.
constexpr int kNotes = 100000;

// Notes due from tomorrow on, one a minute, with a title and a few lines.
void writeNotebook(const QString& path) {
    NoteStore store;
    store.openEmpty(NoteStore::noteColumns());
    // The first note is due at 9:00 on the day after the fake clock's noon, and note i is due i
    // minutes later (note 100 at 10:40). None is due when the reminder tick runs.
    const DateTimeValue first = DateTimeValue::encode(QDate(2026, 12, 13), 9, 0, 0);
    for (int i = 0; i < kNotes; ++i) {
        // Each record is appended, filled and posted before the next one is appended.
        store.append();
        store.setDateTime(Names::noteDueColumn, first.addMinutes(i));
        store.setText(Names::noteTitleColumn, QStringLiteral("第%1號便箋").arg(i));
        store.setText(Names::noteContentColumn,
                      QStringLiteral("記得帶文件去開會\r\n會議室在三樓\r\n第%1項").arg(i));
        store.post();
    }
    store.save(path);
}
} // namespace

class BenchNotes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void load();
    void save();
    void fillReminderLists();
    void reminderTick();

private:
    FakePlatform m_fake;
    QString m_path;
};

void BenchNotes::initTestCase() {
    // The clock is set before any window reads it, so every note in the notebook lies in the
    // future.
    m_fake.clock.set(QDateTime(QDate(2026, 12, 12), QTime(12, 0, 0)));
    m_path = m_fake.file(Names::noteFile);
    writeNotebook(m_path);
}

void BenchNotes::load() {
    NoteStore store;
    QBENCHMARK {
        store.load(m_path);
    }
    // The store is loaded many times over, yet it must end with exactly kNotes records, not a
    // multiple of it.
    QCOMPARE(store.recordCount(), kNotes);
}

void BenchNotes::save() {
    NoteStore store;
    store.load(m_path);
    // Saving goes to a copy so that the note file the other benchmarks load stays as written.
    const QString copy = m_fake.file(QStringLiteral("copy.dat"));
    QBENCHMARK {
        store.save(copy);
    }
    // Reloading the copy checks that what was saved reads back as all 100,000 notes.
    store.load(copy);
    QCOMPARE(store.recordCount(), kNotes);
}

void BenchNotes::fillReminderLists() {
    AppWindows windows(m_fake.platform());
    // With the timer off, only the benchmark fills the lists, and no tick can run between passes.
    windows.form1().Timer2->setEnabled(false);
    QBENCHMARK {
        windows.notebook().fillReminders();
    }
    QCOMPARE(windows.notebook().reminders().NoteDueList.size(), kNotes);
}

void BenchNotes::reminderTick() {
    AppWindows windows(m_fake.platform());
    TForm1& f = windows.form1();
    f.Timer2->setEnabled(false);
    f.NoteCbk->setChecked(true);
    QBENCHMARK {
        f.Timer2Timer();
    }
    // Nothing was due: the check is still on.
    QVERIFY(f.NoteCbk->isChecked());
    // The tick leaves every due value in place.
    QCOMPARE(windows.notebook().reminders().NoteDueValues.size(), kNotes);
}

QTEST_MAIN(BenchNotes)
#include "bench_notes.moc"
