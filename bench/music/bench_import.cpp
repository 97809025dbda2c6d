// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of 10,000 music files: listing it in the import window's file list,
// and importing all of it into the playlist editor (each file looked at again
// first).
#include "FakePlatform.h"
#include "app/AppWindows.h"
#include "music/ui/DirTree.h"
#include "music/ui/FileList.h"
#include "music/ui/LoadDirUnit.h"
#include "music/ui/MListUnit.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QtTest>
#include <algorithm>

namespace {
constexpr int kFiles = 10000;
}

class BenchImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void listFolder();
    void importFolder();

private:
    FakePlatform m_fake;
    std::unique_ptr<AppWindows> m_windows;
    QString m_folder;
};

void BenchImport::initTestCase() {
    QVERIFY(m_fake.dir.isValid());
    m_folder = m_fake.dir.filePath(QStringLiteral("music"));
    QVERIFY(QDir().mkpath(m_folder));
    // Mixed names and cases, and a tenth of the files of other kinds.
    for (int i = 0; i < kFiles + kFiles / 10; ++i) {
        const QString name = i >= kFiles  ? QStringLiteral("cover %1.jpg").arg(i)
                             : i % 3 == 0 ? QStringLiteral("第 %1 首 - 早安.MP3").arg(i)
                             : i % 3 == 1 ? QStringLiteral("Track %1 - Good Morning.mp3").arg(i)
                                          : QStringLiteral("album %1.wma").arg(i);
        QFile f(m_folder + u'/' + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    m_windows = std::make_unique<AppWindows>(m_fake.platform());
    m_windows->mlistForm().show();
    TLoadDirForm& dir = m_windows->loadDirForm();
    dir.show();
    dir.DirTree1->selectPath(m_folder);
    QTRY_COMPARE_WITH_TIMEOUT(dir.FileList1->count(), kFiles, 10000);
}

void BenchImport::listFolder() {
    TFileList& list = *m_windows->loadDirForm().FileList1;
    QSignalSpy listed(&list, &TFileList::listed);
    QBENCHMARK {
        list.setDirectory(m_folder);
        while (list.busy())
            QVERIFY(listed.wait(10000));
        // Laid out and drawn, as the user would see it.
        list.repaint();
    }
    QCOMPARE(list.count(), kFiles);
}

void BenchImport::importFolder() {
    TLoadDirForm& dir = m_windows->loadDirForm();
    TMListForm& editor = m_windows->mlistForm();
    QList<qint64> runs;
    for (int i = 0; i < 15; ++i) {
        editor.ListBox1->clear();
        dir.show();
        QCoreApplication::processEvents();
        QSignalSpy chosen(&dir, &TLoadDirForm::filesChosen);
        QElapsedTimer timer;
        timer.start();
        // Checks that the files are still there, away from the window, and
        // adds them when the answer comes.
        dir.SkinButton1Click();
        QVERIFY(chosen.wait(10000));
        // Laid out and drawn, as the user would see it.
        editor.ListBox1->repaint();
        runs << timer.nsecsElapsed();
        QCOMPARE(editor.ListBox1->count(), kFiles);
    }
    std::sort(runs.begin(), runs.end());
    QTest::setBenchmarkResult(runs[runs.size() / 2] / 1e6, QTest::WalltimeMilliseconds);
}

QTEST_MAIN(BenchImport)
#include "bench_import.moc"
