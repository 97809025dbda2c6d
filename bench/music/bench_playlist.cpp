// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/PlaylistFile.h"

#include <QTemporaryDir>
#include <QtTest>

// ReadPlayList on playlists of 100,000 lines.
class BenchPlaylist : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs this before readPlayList_data, so a temporary directory that could not be made
    // stops the run before any playlist is written into it.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void readPlayList_data();
    void readPlayList();

private:
    QTemporaryDir m_dir;
};

void BenchPlaylist::readPlayList_data() {
    QTest::addColumn<QString>("path");
    const QString ascii = QStringLiteral("/home/user/Music/Album %1/Track %2 - Good Morning.wma");
    const QString chinese = QStringLiteral("/home/user/音樂/專輯 %1/第 %2 首 - 早安.mp3");
    // Writes 100,000 lines of the form "$" + entry + ";" + lineEnd and adds a row with the file's
    // path; for example, entry 25 of the ASCII kind gives "$/home/user/Music/Album 2/Track 25 -
    // Good Morning.wma;" because 25 / 12 is 2.
    auto add = [this](const char* name, const QString& file, const QByteArray& lineEnd,
                      const std::function<QString(int)>& entry) {
        QByteArray text;
        for (int i = 0; i < 100000; ++i)
            text += '$' + entry(i).toUtf8() + ';' + lineEnd;
        QFile f(m_dir.filePath(file));
        // A short write is recorded as a failure, and the lambda returns before that file's row is
        // added.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(text) == text.size());
        QTest::newRow(name) << f.fileName();
    };
    add("ASCII names", QStringLiteral("ascii.txt"), "\r\n",
        [&](int i) { return ascii.arg(i / 12).arg(i); });
    add("a third of the names Chinese", QStringLiteral("mixed.txt"), "\r\n",
        [&](int i) { return (i % 3 == 0 ? chinese : ascii).arg(i / 12).arg(i); });
    // Lines ended by CR alone must not be any slower.
    add("lone CR line ends", QStringLiteral("cr.txt"), "\r",
        [&](int i) { return ascii.arg(i / 12).arg(i); });
}

void BenchPlaylist::readPlayList() {
    QFETCH(QString, path);
    QStringList list;
    QBENCHMARK {
        QVERIFY(ReadPlayList(path, list));
    }
    // After the repeated reads, list must hold exactly one entry per written line.
    QCOMPARE(list.size(), 100000);
}

QTEST_GUILESS_MAIN(BenchPlaylist)
#include "bench_playlist.moc"
