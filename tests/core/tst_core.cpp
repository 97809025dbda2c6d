// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeZone.h"
#include "core/AppError.h"
#include "core/DateText.h"
#include "core/DateTimeValue.h"
#include "core/FileName.h"
#include "core/ForeignText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

// Qt Test runs each private slot as a test case, and a slot whose name has a matching _data slot
// runs once for every row that slot adds, reading the row's columns with QFETCH.
class TestCore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dateTimeValue_data();
    void dateTimeValue();
    void dateTimeValueComparesWholeValue();
    void fiveMinutesBefore_data();
    void fiveMinutesBefore();
    void dateTimeValueRejectsBadFields();
    void skippedTimesNameTheMomentAfter_data();
    void skippedTimesNameTheMomentAfter();
    void encoderGivesWhatEncodeGives_data();
    void encoderGivesWhatEncodeGives();
    void dateTextFormat_data();
    void dateTextFormat();
    void dateTextParse_data();
    void dateTextParse();
    void dateSeparatorStartsAsThePlatformsDefault();
    void fileNameKeepsBytes_data();
    void fileNameKeepsBytes();
    void fileNameShown_data();
    void fileNameShown();
    void foreignTextShown_data();
    void foreignTextShown();
};

// Each row pairs a local date and time with its day count from the epoch row. The fraction is the
// share of the day gone, so noon adds 0.5 and 6 am adds 0.25. The day before the epoch at 18:00
// counts as -1 + 0.75 = -0.25, so the value keeps counting backward rather than mirroring the time
// of day.
void TestCore::dateTimeValue_data() {
    QTest::addColumn<QDateTime>("dt");
    QTest::addColumn<double>("days");
    QTest::newRow("epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    QTest::newRow("1900-01-01") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << 2.0;
    QTest::newRow("2000-01-01 noon") << QDateTime(QDate(2000, 1, 1), QTime(12, 0)) << 36526.5;
    QTest::newRow("6 am") << QDateTime(QDate(2000, 1, 1), QTime(6, 0)) << 36526.25;
    QTest::newRow("before epoch") << QDateTime(QDate(1899, 12, 29), QTime(18, 0)) << -0.25;
}

// The day count must match the row, fromQDateTime and toQDateTime must round-trip exactly, and
// encode from the separate fields must give a value equal to the converted one.
void TestCore::dateTimeValue() {
    QFETCH(QDateTime, dt);
    QFETCH(double, days);
    const DateTimeValue v = DateTimeValue::fromQDateTime(dt);
    QCOMPARE(v.days(), days);
    QCOMPARE(v.toQDateTime(), dt);
    QCOMPARE(
        DateTimeValue::encode(dt.date(), dt.time().hour(), dt.time().minute(), dt.time().second()),
        v);
}

// Ordering uses the whole value down to the millisecond, so a time 1 ms before or after the target
// must compare on the correct side, and the exact millisecond must count as reached.
void TestCore::dateTimeValueComparesWholeValue() {
    const QDate d(2026, 12, 12);
    const DateTimeValue target = DateTimeValue::encode(d, 23, 55, 55, 0);
    const auto at = [&](int h, int m, int s, int ms) {
        return DateTimeValue::fromQDateTime(QDateTime(d, QTime(h, m, s, ms)));
    };
    QVERIFY(at(23, 55, 54, 999) < target);
    QVERIFY(at(23, 55, 55, 0) >= target);
    QVERIFY(at(23, 55, 55, 1) > target);
    // A day later at an earlier hour is still later.
    QVERIFY(DateTimeValue::encode(d.addDays(1), 0, 0, 0) > target);
}

// Row names are the ISO text of each target, so a failure names its moment. The fixed rows cover a
// target whose five-minute warning falls on the day before, one close to the epoch, and one late
// in a century.
void TestCore::fiveMinutesBefore_data() {
    QTest::addColumn<QDateTime>("target");
    const auto row = [](const QDateTime& t) {
        QTest::newRow(qPrintable(t.toString(Qt::ISODate))) << t;
    };
    row(QDateTime(QDate(2026, 12, 12), QTime(23, 55, 55)));
    row(QDateTime(QDate(2026, 12, 13), QTime(0, 3, 0)));
    row(QDateTime(QDate(1899, 12, 30), QTime(0, 2, 0)));
    row(QDateTime(QDate(2100, 2, 28), QTime(12, 0, 1)));
    // A step of 3607 seconds is one hour and seven seconds, so the 24 rows from 0 to 82961 seconds
    // land in a different hour each and shift the seconds too.
    for (int second = 0; second < 86400; second += 3607)
        row(QDateTime(QDate(2031, 7, 19), QTime(0, 0).addSecs(second)));
}

void TestCore::fiveMinutesBefore() {
    // The warning comes at the first tick at or after the target less five
    // minutes: a tick at that very millisecond, never one a millisecond
    // sooner.
    QFETCH(QDateTime, target);
    // addMinutes(-5) on the day-count value must land exactly where QDateTime::addSecs(-300)
    // lands. Any rounding of the fraction would move the warning by a millisecond and fail one of
    // the two bounds below.
    const DateTimeValue warnAt = DateTimeValue::fromQDateTime(target).addMinutes(-5);
    const QDateTime moment = target.addSecs(-300);
    QVERIFY(DateTimeValue::fromQDateTime(moment) >= warnAt);
    QVERIFY(DateTimeValue::fromQDateTime(moment.addMSecs(-1)) < warnAt);
    QCOMPARE(warnAt.toQDateTime(), moment);
}

// An hour of 24 and a null QDate are both refused with AppError rather than wrapping to the next
// day or yielding a value.
void TestCore::dateTimeValueRejectsBadFields() {
    QVERIFY_THROWS_EXCEPTION(AppError, DateTimeValue::encode(QDate(2026, 1, 1), 24, 0, 0));
    QVERIFY_THROWS_EXCEPTION(AppError, DateTimeValue::encode(QDate(), 1, 0, 0));
}

// Each row gives a local wall time and the UTC instant it must resolve to. In the Berlin rows,
// every time from the gap's first second to its last resolves to the same UTC instant as the first
// time after the gap, while a second before the gap keeps its own instant. The Apia row names an
// hour on a day that zone skips.
void TestCore::skippedTimesNameTheMomentAfter_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QDateTime>("moment"); // as UTC
    QTest::newRow("inside the gap")
        << QByteArray("Europe/Berlin") << QDate(2027, 3, 28) << QTime(2, 30)
        << QDateTime(QDate(2027, 3, 28), QTime(1, 0), Qt::UTC);
    QTest::newRow("the gap's first second")
        << QByteArray("Europe/Berlin") << QDate(2027, 3, 28) << QTime(2, 0)
        << QDateTime(QDate(2027, 3, 28), QTime(1, 0), Qt::UTC);
    QTest::newRow("the gap's last second")
        << QByteArray("Europe/Berlin") << QDate(2027, 3, 28) << QTime(2, 59, 59)
        << QDateTime(QDate(2027, 3, 28), QTime(1, 0), Qt::UTC);
    QTest::newRow("just after the gap")
        << QByteArray("Europe/Berlin") << QDate(2027, 3, 28) << QTime(3, 0)
        << QDateTime(QDate(2027, 3, 28), QTime(1, 0), Qt::UTC);
    QTest::newRow("just before the gap")
        << QByteArray("Europe/Berlin") << QDate(2027, 3, 28) << QTime(1, 59, 59)
        << QDateTime(QDate(2027, 3, 28), QTime(0, 59, 59), Qt::UTC);
    QTest::newRow("a day the clocks skip")
        << QByteArray("Pacific/Apia") << QDate(2011, 12, 30) << QTime(12, 0)
        << QDateTime(QDate(2011, 12, 30), QTime(10, 0), Qt::UTC);
}

void TestCore::skippedTimesNameTheMomentAfter() {
    QFETCH(QByteArray, zone);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QDateTime, moment);
    // inZone stays alive for the whole test body, so every conversion below happens while it
    // exists.
    const TimeZone inZone(zone);
    // localMoment must return a valid QDateTime even for a wall time the clocks never show.
    const QDateTime at = DateTimeValue::localMoment(date, time);
    QVERIFY(at.isValid());
    QCOMPARE(at.toUTC(), moment);
    // The value the schedule compares with the clock, and back.
    const DateTimeValue value =
        DateTimeValue::encode(date, time.hour(), time.minute(), time.second());
    QCOMPARE(value, DateTimeValue::fromQDateTime(moment));
    QCOMPARE(value.toQDateTime().toUTC(), moment);
    // A value that names a skipped time, as a file may hold one.
    const DateTimeValue raw(QDate(1899, 12, 30).daysTo(date) +
                            time.msecsSinceStartOfDay() / 86400000.0);
    QCOMPARE(raw.toQDateTime().toUTC(), moment);
}

// The rows cover forward and back changes, half-hour steps, a change at midnight, a fall back into
// the previous day, a skipped day, a change away from local mean time, and a zone without a change
// as a control.
void TestCore::encoderGivesWhatEncodeGives_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("date"); // the day the clocks change, or not
    auto row = [](const char* name, const char* zone, QDate date) {
        QTest::newRow(name) << QByteArray(zone) << date;
    };
    row("Berlin forward", "Europe/Berlin", QDate(2027, 3, 28));
    row("Berlin back", "Europe/Berlin", QDate(2027, 10, 31));
    row("Berlin from its own mean time", "Europe/Berlin", QDate(1893, 4, 1));
    row("New York forward", "America/New_York", QDate(2027, 3, 14));
    row("New York back", "America/New_York", QDate(2027, 11, 7));
    row("Lord Howe half an hour forward", "Australia/Lord_Howe", QDate(2027, 10, 3));
    row("Lord Howe half an hour back", "Australia/Lord_Howe", QDate(2027, 4, 4));
    row("Sao Paulo forward at midnight", "America/Sao_Paulo", QDate(2018, 11, 4));
    row("Sao Paulo back to the day before", "America/Sao_Paulo", QDate(2019, 2, 17));
    row("Apia skips a day", "Pacific/Apia", QDate(2011, 12, 30));
    row("Taipei, no change", "Asia/Taipei", QDate(2027, 3, 28));
}

void TestCore::encoderGivesWhatEncodeGives() {
    QFETCH(QByteArray, zone);
    QFETCH(QDate, date);
    const TimeZone inZone(zone);
    // Every minute of the day and the days on either side, through one
    // encoder, seconds and milliseconds varied.
    DateTimeValue::Encoder encoder;
    for (QDate d = date.addDays(-1); d <= date.addDays(1); d = d.addDays(1)) {
        for (int minute = 0; minute < 24 * 60; ++minute) {
            // Seconds step by 7 modulo 60 and milliseconds cycle through 0, 499 and 998. This
            // keeps the sub-minute part from always being zero.
            const int h = minute / 60, m = minute % 60, s = minute * 7 % 60, ms = minute % 3 * 499;
            const DateTimeValue expected = DateTimeValue::encode(d, h, m, s, ms);
            const DateTimeValue value = encoder.encode(d, h, m, s, ms);
            // A single QFAIL is used instead of a comparison on each of the thousands of calls. On
            // a mismatch it prints both day counts to 12 decimals, so differences smaller than a
            // millisecond show up.
            if (value != expected)
                QFAIL(qPrintable(QStringLiteral("%1 %2:%3:%4.%5: %6, encode() %7")
                                     .arg(d.toString(Qt::ISODate))
                                     .arg(h)
                                     .arg(m)
                                     .arg(s)
                                     .arg(ms)
                                     .arg(value.days(), 0, 'f', 12)
                                     .arg(expected.days(), 0, 'f', 12)));
        }
    }
    // The encoder must refuse an hour of 24 just as encode does.
    QVERIFY_THROWS_EXCEPTION(AppError, encoder.encode(date, 24, 0, 0));
}

// Fields are zero-padded and joined by the given separator. A time of exactly midnight drops the
// time part, but one second past midnight keeps it.
void TestCore::dateTextFormat_data() {
    QTest::addColumn<QDateTime>("dt");
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<QString>("text");
    const QDate d(2026, 3, 7);
    QTest::newRow("slash") << QDateTime(d, QTime(9, 5, 3)) << QChar(u'/')
                           << QStringLiteral("2026/03/07 09:05:03");
    QTest::newRow("dash") << QDateTime(d, QTime(23, 0, 0)) << QChar(u'-')
                          << QStringLiteral("2026-03-07 23:00:00");
    QTest::newRow("midnight is date only")
        << QDateTime(d, QTime(0, 0, 0)) << QChar(u'/') << QStringLiteral("2026/03/07");
    QTest::newRow("one second past midnight")
        << QDateTime(d, QTime(0, 0, 1)) << QChar(u'/') << QStringLiteral("2026/03/07 00:00:01");
}

void TestCore::dateTextFormat() {
    QFETCH(QDateTime, dt);
    QFETCH(QChar, sep);
    QFETCH(QString, text);
    const DateTimeValue v = DateTimeValue::fromQDateTime(dt);
    QCOMPARE(DateText::format(v, sep), text);
    // Parsing the formatted text with the same separator must give back the exact value, which
    // holds because these rows have whole seconds.
    QCOMPARE(DateText::parse(text, sep), std::optional<DateTimeValue>(v));
}

// Parsing accepts fields without leading zeros and blanks around the text. It refuses another
// separator, a day the calendar lacks, hour 24, trailing characters, a time without seconds and
// empty text.
void TestCore::dateTextParse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::newRow("no leading zeros") << QStringLiteral("2026/3/7 9:05:03") << true;
    QTest::newRow("blanks around") << QStringLiteral(" 2026/03/07 ") << true;
    QTest::newRow("wrong separator") << QStringLiteral("2026-03-07 09:05:03") << false;
    QTest::newRow("no such day") << QStringLiteral("2026/02/30") << false;
    QTest::newRow("hour 24") << QStringLiteral("2026/02/03 24:00:00") << false;
    QTest::newRow("trailing text") << QStringLiteral("2026/02/03 10:00:00x") << false;
    QTest::newRow("time cut short") << QStringLiteral("2026/02/03 10:00") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestCore::dateTextParse() {
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QCOMPARE(DateText::parse(text, u'/').has_value(), reads);
    DateTimeValue::Encoder encoder;
    // The overload that takes an encoder must agree with the one that does not, on both accepted
    // and refused text.
    QCOMPARE(DateText::parse(text, u'/', encoder), DateText::parse(text, u'/'));
}

// The expected mark is the first character in the short date format that is not an ASCII letter, a
// quote or a space. A format whose first field ends in a letter would make contains() and
// indexOf() disagree.
void TestCore::dateSeparatorStartsAsThePlatformsDefault() {
    // The first mark between the fields of the system's short date.
    const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    DateSeparator dates;
    QVERIFY2(format.contains(dates.value()), qPrintable(format));
    QVERIFY(!dates.value().isLetter());
    QCOMPARE(format.indexOf(dates.value()),
             format.indexOf(QRegularExpression(QStringLiteral("[^a-zA-Z' ]"))));
    // set() replaces the platform default, and value() reports the new mark at once.
    dates.set(u'-');
    QCOMPARE(dates.value(), QChar(u'-'));
}

// raw tells whether the decoded name must keep bytes that are not well-formed UTF-8. Overlong
// forms, encoded surrogates, values past the last code point and sequences cut short all count as
// raw. A noncharacter is well-formed and does not.
void TestCore::fileNameKeepsBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("raw");
    QTest::newRow("ascii") << QByteArray("/music/a b$.mp3") << false;
    QTest::newRow("utf-8") << QByteArray("/音樂/早安.mp3") << false;
    // "早安" in Big5, as old Windows archives name files.
    QTest::newRow("big5") << QByteArray("/m/\xA6\x8D\xA6\x77.wma") << true;
    // The literal is split because a hex escape reads every hex digit after it, so writing it
    // unsplit would turn the b into part of the escape.
    QTest::newRow("lone continuation") << QByteArray("a\x80"
                                                     "b")
                                       << true;
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << true;
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xB2\x80") << true;
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << true;
    QTest::newRow("cut sequence at end") << QByteArray("x\xE6\x97") << true;
    QTest::newRow("last code point and a noncharacter")
        << QByteArray("\xF4\x8F\xBF\xBF\xEF\xBF\xBF") << false;
    // Past the first blocks a fast check reads at once.
    QTest::newRow("long name, one stray byte deep in it")
        << QByteArray("/home/user/Music/An Album/Track 01 - Good Morning \xA6\x8D.mp3") << true;
    // Bytes 1 through 255 in order. Zero is left out, and the run of lone high bytes makes the
    // name raw.
    QTest::newRow("every byte") << [] {
        QByteArray all;
        for (int b = 1; b < 256; ++b)
            all += char(b);
        return all;
    }() << true;
}

void TestCore::fileNameKeepsBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, raw);
    // Whatever the bytes, encode must give them back exactly. A well-formed name must decode as
    // QString::fromUtf8 would, and no byte may be replaced with U+FFFD.
    const QString name = FileName::decode(bytes);
    QCOMPARE(FileName::encode(name), bytes);
    QCOMPARE(FileName::hasRawBytes(name), raw);
    if (!raw)
        QCOMPARE(name, QString::fromUtf8(bytes));
    QVERIFY(!name.contains(QChar::ReplacementCharacter));
}

// shown turns raw bytes into readable text where a Big5 reading exists. It leaves UTF-8 parts
// alone, even when they are mixed with Big5 in one name.
void TestCore::fileNameShown_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("UTF-8 as it is") << QByteArray("/m/早安.mp3") << QStringLiteral("/m/早安.mp3");
    // 早安 in Big5: 安's second byte is the letter w.
    QTest::newRow("Big5") << QByteArray("/m/\xa6\xad\xa6\x77.mp3") << QStringLiteral("/m/早安.mp3");
    QTest::newRow("UTF-8 and Big5 in one name")
        << QByteArray("/\xe9\x9f\xb3\xe6\xa8\x82/\xa6\xad\xa6\x77 w.mp3")
        << QStringLiteral("/音樂/早安 w.mp3");
    // With no Big5 reading, shown returns the decoded name unchanged, so the expected text is
    // decode's own output.
    QTest::newRow("no Big5 either: left as it is")
        << QByteArray("/m/\xff.mp3") << FileName::decode("/m/\xff.mp3");
}

void TestCore::fileNameShown() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(FileName::shown(FileName::decode(bytes)), shown);
}

// kept lists the control characters shown may leave in. Any other control character, and every
// bidirectional mark, embedding, override and isolate, is removed while the text around it stays.
void TestCore::foreignTextShown_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QStringLiteral("套件更新 apt") << QString()
                           << QStringLiteral("套件更新 apt");
    // "txt.exe" shown as "exe.txt" by a right-to-left override.
    QTest::newRow("right-to-left override")
        << QStringLiteral("a\u202Etxt.exe") << QString() << QStringLiteral("atxt.exe");
    QTest::newRow("marks") << QStringLiteral("\u200Ea\u200Fb\u061Cc") << QString()
                           << QStringLiteral("abc");
    QTest::newRow("embeddings, overrides, their end")
        << QStringLiteral("\u202Aa\u202Bb\u202Cc\u202Dd\u202E") << QString()
        << QStringLiteral("abcd");
    QTest::newRow("isolates") << QStringLiteral("\u2066a\u2067b\u2068c\u2069") << QString()
                              << QStringLiteral("abc");
    // Only the control characters themselves go, so the printable parts of an escape sequence
    // remain in the result.
    QTest::newRow("controls") << QStringLiteral("\x1b[2Ja\rb\nc\td\u009b1m") << QString()
                              << QStringLiteral("[2Jabcd1m");
    // Newline and tab survive because they are listed in kept. The carriage return and the
    // override are still removed.
    QTest::newRow("controls kept") << QStringLiteral("a\nb\tc\rd\u202E") << QStringLiteral("\n\t")
                                   << QStringLiteral("a\nb\tcd");
    // Letters written right to left and joiners show themselves.
    QTest::newRow("Hebrew, joiners")
        << QStringLiteral("\u05E9\u05DC\u05D5\u05DD a\u200Db") << QString()
        << QStringLiteral("\u05E9\u05DC\u05D5\u05DD a\u200Db");
}

void TestCore::foreignTextShown() {
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(QString, shown);
    QCOMPARE(ForeignText::shown(text, kept), shown);
}

QTEST_GUILESS_MAIN(TestCore)
#include "tst_core.moc"
