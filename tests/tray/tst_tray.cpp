// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorOf.h"
#include "FakeDialogs.h"
#include "FakeTray.h"
#include "LittleEndian.h"
#include "core/AppError.h"
#include "tray/AnimTray.h"
#include "tray/IconList.h"

#include <QFile>
#include <QTimer>
#include <QtTest>

namespace {

// A 16 × 16, 16-colour icon file filled with palette entry `colour`.
QByteArray iconFile(quint8 colour) {
    // Builds the picture as a 40-byte info header with height 32, because an icon's height counts
    // the colour pixels and the mask stacked together. It uses 4 bits per pixel and an image size
    // of 192: 128 bytes of colour rows plus 64 of mask rows.
    QByteArray bmp = le32(40) + le32(16) + le32(32) + le16(1) + le16(4) + le32(0) + le32(192) +
                     le32(0) + le32(0) + le32(0) + le32(0);
    // Sixteen four-byte palette entries follow, 64 bytes in all.
    for (int i = 0; i < 16; ++i)
        bmp += QByteArray::fromHex("000000") + char(i * 16);
    // Each byte holds two 4-bit pixels, both set to colour, so colour 3 gives 0x33; 16 rows of 8
    // bytes make 128.
    bmp += QByteArray(128, char(colour << 4 | colour));
    // The 1-bit mask: 16 pixels take 2 bytes, padded to 4 per row, so 64 bytes, all zero.
    bmp += QByteArray(64, '\0');
    // The 6-byte directory header: reserved 0, type 1 for an icon, one picture.
    QByteArray file = le16(0) + le16(1) + le16(1);
    // One 16-byte entry: 16 × 16, 16 colours, 1 plane, 4 bits, the picture's size (40 + 64 + 128 +
    // 64 = 296) and its offset 22, which is 6 + 16, right after the directory.
    file +=
        QByteArray::fromHex("10101000") + le16(1) + le16(4) + le32(qint32(bmp.size())) + le32(22);
    return file + bmp;
}

// Returns a loaded icon of the given palette entry; qFatal ends the whole run if the built bytes
// do not load, since the tests below depend on them.
std::unique_ptr<TIcon> icon(quint8 colour) {
    auto i = std::make_unique<TIcon>();
    if (!i->loadFromData(iconFile(colour)))
        qFatal("the test's icon file does not load");
    return i;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

QString resource(const QString& name) {
    // TS_RESOURCES_DIR must expand to a string literal, since it is joined to "/tray/" by literal
    // concatenation.
    return QStringLiteral(TS_RESOURCES_DIR "/tray/") + name;
}

// A menu that records what the icon asks of it.
class FakeTrayMenu : public TrayMenu {
public:
    // Logs "default" only when a default item is set and reports whether one was clicked;
    // menuRules uses this to see the double click go to the menu.
    bool clickDefaultItem() override {
        if (hasDefault)
            log << QStringLiteral("default");
        return hasDefault;
    }
    void cancelModes() override { ++cancels; }
    void popupAndWait(QPoint at) override {
        log << QStringLiteral("menu %1,%2").arg(at.x()).arg(at.y());
    }

    bool hasDefault = false;
    int cancels = 0;
    // A reference to the rig's event list, so menu entries interleave in order with the tray's own
    // events; the list must outlive this menu.
    QStringList& log;
    explicit FakeTrayMenu(QStringList& events) : log(events) {}
};

// Letters come out in the table's fixed order S A C L R M D whatever order the flags were set in,
// so shift, control, alt and a right press give "SACR"; an empty set gives an empty string.
QString flags(TShiftState s) {
    QString out;
    const std::pair<TShiftFlag, char> names[] = {{ssShift, 'S'}, {ssAlt, 'A'},   {ssCtrl, 'C'},
                                                 {ssLeft, 'L'},  {ssRight, 'R'}, {ssMiddle, 'M'},
                                                 {ssDouble, 'D'}};
    for (const auto& [flag, name] : names)
        if (s.testFlag(flag))
            out += QLatin1Char(name);
    return out;
}

// Any button other than left or right is reported as middle.
QString button(TMouseButton b) {
    return b == mbLeft    ? QStringLiteral("left")
           : b == mbRight ? QStringLiteral("right")
                          : QStringLiteral("middle");
}

// The icon over a fake notification area, with every event recorded.
struct Rig {
    // Each handler appends one line to events, so a test can compare the whole sequence; the lines
    // for down, up and double click carry no position, while click and move do.
    Rig() {
        tray.OnClick = [this](TAnimTrayIcon*, TMouseButton b, TShiftState s, int x, int y) {
            events << QStringLiteral("click %1 %2 %3,%4").arg(button(b), flags(s)).arg(x).arg(y);
        };
        tray.OnMouseDown = [this](TAnimTrayIcon*, TMouseButton b, TShiftState s, int, int) {
            events << QStringLiteral("down %1 %2").arg(button(b), flags(s));
        };
        tray.OnMouseUp = [this](TAnimTrayIcon*, TMouseButton b, TShiftState s, int, int) {
            events << QStringLiteral("up %1 %2").arg(button(b), flags(s));
        };
        tray.OnMouseMove = [this](TAnimTrayIcon*, TShiftState s, int x, int y) {
            events << QStringLiteral("move %1 %2,%3").arg(flags(s)).arg(x).arg(y);
        };
        tray.OnDblClick = [this](TAnimTrayIcon* sender) {
            // Writes "?" if the sender is not this rig's tray.
            events << (sender == &tray ? QStringLiteral("dblclick") : QStringLiteral("?"));
        };
    }
    // The program's setup: hint, static icon, four frames, then loaded.
    void load(const QString& hint = QStringLiteral("定時關機程式")) {
        // Between BeginLoading and Loaded the settings are taken together; loadingAddsOnce expects
        // a single remove and add for all of them.
        tray.BeginLoading();
        tray.setHint(hint);
        tray.setIcon(*staticIcon);
        TIconList frames;
        for (int i = 0; i < 4; ++i)
            frames.add(frame[i].get());
        tray.setIcons(frames);
        tray.setInterval(1500);
        tray.Loaded();
    }
    // Which icon the notification area shows: "static", "0".."3" or "?".
    QString shown() const {
        // Compares the host's current icon bytes with each icon's data; the five icons differ only
        // in palette entry (9, then 1 to 4), which is enough to tell them apart.
        if (host.current.icon == staticIcon->data())
            return QStringLiteral("static");
        for (int i = 0; i < 4; ++i)
            if (host.current.icon == frame[i]->data())
                return QString::number(i);
        return QStringLiteral("?");
    }
    QTimer* frameTimer() const {
        // Null while no animation thread exists; otherwise the thread's first QTimer child, the
        // frame timer.
        return tray.AnimationThread() ? tray.AnimationThread()->findChild<QTimer*>() : nullptr;
    }

    FakeTray host;
    FakeDialogs dialogs;
    std::unique_ptr<TIcon> staticIcon = icon(9);
    std::unique_ptr<TIcon> frame[4] = {icon(1), icon(2), icon(3), icon(4)};
    QStringList events;
    // Declared last, so it is built after host, dialogs, the icons and events, and destroyed
    // before them; its handlers write into events and it works through host and dialogs.
    TAnimTrayIcon tray{host, dialogs};
};

} // namespace

// Each private slot is a test; a slot ending in _data fills the table its partner reads with
// QFETCH, one run per row.
class TestTray : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void iconFiles_data();
    void iconFiles();
    void listOperations();
    void listReportsChanges();
    void storedFormRoundTrip();
    void badStreams_data();
    void badStreams();
    void programAssets();

    void shortHint_data();
    void shortHint();
    void loadingAddsOnce();
    void emptyHintAddsThenModifies();
    void activeOffAndOn();
    void animationNeedsFrames();
    void framesInTurn();
    void clearingFramesShowsIcon();
    void missingFrameLeavesTray();
    void failedAddIsRetried();
    void mouseMessages_data();
    void mouseMessages();
    void menuRules();
    void handlerFaultIsReported();
    void destruction();
};

void TestTray::iconFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isIcon");
    const QByteArray good = iconFile(3);
    QTest::newRow("good") << good << true;
    QTest::newRow("empty") << QByteArray() << false;
    // Only the 6-byte directory header, with no room for the entry it announces.
    QTest::newRow("header only") << good.left(6) << false;
    // Bytes 2–3 hold the type; 2 marks a cursor file.
    QTest::newRow("cursor type") << QByteArray(good).replace(2, 2, le16(2)) << false;
    QTest::newRow("no pictures") << QByteArray(good).replace(4, 2, le16(0)) << false;
    // Forty entries need 6 + 40 × 16 = 646 bytes, far more than the 318-byte file.
    QTest::newRow("directory past the end") << QByteArray(good).replace(4, 2, le16(40)) << false;
    QTest::newRow("picture cut short") << good.left(good.size() - 1) << false;
    // Bytes 18–21 hold the picture's offset; 23 puts its last byte one past the end.
    QTest::newRow("picture past the end") << QByteArray(good).replace(18, 4, le32(23)) << false;
    // Bytes 14–17 hold the picture's size; -1 reads as 0xffffffff.
    QTest::newRow("huge size") << QByteArray(good).replace(14, 4, le32(-1)) << false;
    // The bit count sits 14 bytes into the info header, which starts at offset 22; 5 bits per
    // pixel is rejected.
    QTest::newRow("bad bit count") << QByteArray(good).replace(22 + 14, 2, le16(5)) << false;
    QTest::newRow("two planes") << QByteArray(good).replace(22 + 12, 2, le16(2)) << false;
    QTest::newRow("text") << QByteArray("definitely not an icon file") << false;
    // An entry of 32 bits whose 8 bytes are only the PNG signature; the test expects it to count
    // as an icon.
    QByteArray png = le16(0) + le16(1) + le16(1) + QByteArray::fromHex("10100000") + le16(1) +
                     le16(32) + le32(8) + le32(22) + QByteArray("\x89PNG\r\n\x1a\n", 8);
    QTest::newRow("PNG picture") << png << true;
}

void TestTray::iconFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isIcon);
    // isIconFile and loadFromData must agree; a failed load leaves the icon empty and fires
    // onChange not at all, a good one exactly once.
    QCOMPARE(TIcon::isIconFile(bytes), isIcon);
    TIcon i;
    int changes = 0;
    i.onChange = [&] { ++changes; };
    QCOMPARE(i.loadFromData(bytes), isIcon);
    QCOMPARE(i.isEmpty(), !isIcon);
    QCOMPARE(changes, isIcon ? 1 : 0);
}

void TestTray::listOperations() {
    TIconList list;
    auto a = icon(1), b = icon(2), c = icon(3);
    QCOMPARE(list.add(a.get()), 0);
    // A null pointer still takes an index; icon(1) then returns null.
    QCOMPARE(list.add(nullptr), 1); // a missing entry
    // Index 2 equals the count, so setIcon appends; an index past the count is an error, as
    // setIcon(5) shows below.
    list.setIcon(2, *c);            // the count: appends
    QCOMPARE(list.count(), 3);
    QVERIFY(!list.icon(1));
    list.setIcon(1, *b); // creates the missing entry's icon
    QCOMPARE(list.icon(1)->data(), b->data());
    QVERIFY(list.icon(0) != a.get()); // entries are copies
    QCOMPARE(list.icon(0)->data(), a->data());

    // Inserting at 0 gives c a b c.
    list.insert(0, c.get());
    QCOMPARE(list.icon(0)->data(), c->data());
    list.exchange(0, 3);
    list.move(3, 1);
    // c a b c  ->  c a b c (exchange of equals)  ->  c c a b
    QStringList order;
    for (int i = 0; i < list.count(); ++i)
        order << QString::number(list.icon(i)->data() == a->data()   ? 1
                                 : list.icon(i)->data() == b->data() ? 2
                                                                     : 3);
    QCOMPARE(order.join(u' '), QStringLiteral("3 3 1 2"));
    // indexOf looks up the stored pointer, not the bytes: a.get() is not found although a copy of
    // a's data sits at index 2.
    const TIcon* held = list.icon(3);
    QCOMPARE(list.indexOf(held), 3);
    QCOMPARE(list.indexOf(a.get()), -1);
    // Removing the first entry moves the held entry from 3 to 2.
    list.remove(0);
    QCOMPARE(list.indexOf(held), 2);

    // A bad index raises an error whose text carries the index; none of these calls changes the
    // list, which keeps 3 entries.
    QCOMPARE(errorOf([&] { list.icon(3); }), QStringLiteral("清單索引超出範圍 (3)"));
    QCOMPARE(errorOf([&] { list.icon(-1); }), QStringLiteral("清單索引超出範圍 (-1)"));
    QCOMPARE(errorOf([&] { list.setIcon(5, *a); }), QStringLiteral("清單索引超出範圍 (5)"));
    QCOMPARE(errorOf([&] { list.insert(4, a.get()); }), QStringLiteral("清單索引超出範圍 (4)"));
    QCOMPARE(errorOf([&] { list.remove(3); }), QStringLiteral("清單索引超出範圍 (3)"));
    QCOMPARE(list.count(), 3);

    TIconList copy;
    // assign copies every entry, so both lists store the same bytes.
    copy.assign(list);
    QCOMPARE(copy.writeData(), list.writeData());
    // Assigning a single icon replaces the list with one entry holding its copy.
    copy.assign(*b);
    QCOMPARE(copy.count(), 1);
    QCOMPARE(copy.icon(0)->data(), b->data());
    copy.clear();
    QCOMPARE(copy.count(), 0);

    QCOMPARE(list.addResource(resource(QStringLiteral("app.ico"))), 3);
    QCOMPARE(list.icon(3)->data(), readFile(resource(QStringLiteral("app.ico"))));
    QCOMPARE(errorOf([&] { list.addResource(QStringLiteral(":/no/such.ico")); }),
             QStringLiteral("找不到資源 :/no/such.ico"));
    // The stored icon list is a file that exists but is no icon file, yet the error text is the
    // same as for a missing one and nothing is inserted.
    QCOMPARE(errorOf([&] { list.insertResource(0, resource(QStringLiteral("frames.iconlist"))); }),
             QStringLiteral("找不到資源 %1").arg(resource(QStringLiteral("frames.iconlist"))));
    QCOMPARE(list.count(), 4);
}

void TestTray::listReportsChanges() {
    TIconList list;
    int reports = 0;
    list.onChange = [&] { ++reports; };
    auto a = icon(1);
    list.add(a.get());
    list.add(nullptr);
    list.exchange(0, 1);
    // Add, add and exchange each report once.
    QCOMPARE(reports, 3);
    // A change of an icon in the list is a change of the list.
    list.icon(1)->assign(*icon(5));
    QCOMPARE(reports, 4);
    list.setIcon(0, *a);
    QCOMPARE(reports, 5);

    // Batches report once, when the outermost one closes.
    reports = 0;
    list.beginUpdate();
    list.add(a.get());
    list.beginUpdate();
    list.remove(0);
    // Clearing an entry's icon inside a batch is held back too.
    list.icon(0)->clear();
    list.endUpdate();
    QCOMPARE(reports, 0);
    list.endUpdate();
    QCOMPARE(reports, 1);
    // assign and readData each report once.
    list.assign(*a);
    QCOMPARE(reports, 2);
    list.readData(list.writeData());
    QCOMPARE(reports, 3);

    reports = 0;
    list.clear();
    QCOMPARE(reports, 1);
}

void TestTray::storedFormRoundTrip() {
    TIconList list;
    auto a = icon(1);
    auto empty = std::make_unique<TIcon>();
    list.add(a.get());
    list.add(nullptr);
    list.add(empty.get());
    const QByteArray stored = list.writeData();
    // Stored form: a 32-bit little-endian count, then for each entry its size and bytes; a missing
    // entry and an empty icon are both stored as size 0.
    const QByteArray expected =
        le32(3) + le32(qint32(a->data().size())) + a->data() + le32(0) + le32(0);
    QCOMPARE(stored, expected);

    TIconList back;
    QVERIFY(back.readData(stored));
    QCOMPARE(back.count(), 3);
    QCOMPARE(back.icon(0)->data(), a->data());
    QVERIFY(!back.icon(1));
    // Size 0 reads back as a missing entry, so the empty icon does not survive as an empty one.
    QVERIFY(!back.icon(2)); // stored as missing
    // Writing again gives the same bytes, since both forms of nothing store as 0.
    QCOMPARE(back.writeData(), stored);

    // A negative size is a missing entry too.
    QVERIFY(back.readData(le32(2) + le32(-7) + le32(qint32(a->data().size())) + a->data()));
    QCOMPARE(back.count(), 2);
    QVERIFY(!back.icon(0));
    QCOMPARE(back.icon(1)->data(), a->data());
}

void TestTray::badStreams_data() {
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("entries");
    const QByteArray a = iconFile(1);
    // One well-formed entry: its size followed by the icon file.
    const QByteArray entry = le32(qint32(a.size())) + a;
    QTest::newRow("empty stream") << QByteArray() << false << 0;
    QTest::newRow("count cut short") << le32(1).left(3) << false << 0;
    QTest::newRow("no entries") << le32(0) << true << 0;
    // A negative count reads as no entries and counts as complete; the entry after it is ignored.
    QTest::newRow("negative count") << le32(-3) + entry << true << 0;
    // The count promises far more than is there: the one entry present is kept and the result is
    // false.
    QTest::newRow("huge count, one entry") << le32(0x7fffffff) + entry << false << 1;
    QTest::newRow("size cut short") << le32(2) + entry + le32(5).left(2) << false << 1;
    // The size claims 0x7fffffff bytes but only the file follows, so nothing is kept.
    QTest::newRow("huge size") << le32(1) + le32(0x7fffffff) + a << false << 0;
    QTest::newRow("one byte missing") << le32(1) + entry.left(entry.size() - 1) << false << 0;
    // Count 3: the first entry is kept, the 5-byte "hello" is not an icon and reading stops there,
    // so the third entry is never taken.
    QTest::newRow("not an icon") << le32(3) + entry + le32(5) + QByteArray("hello") + entry << false
                                 << 1;
    // The first 100 bytes of the icon, sized correctly but no complete icon, stop reading before
    // the good entry that follows.
    QTest::newRow("truncated icon inside")
        << le32(2) + le32(100) + a.left(100) + entry << false << 0;
}

void TestTray::badStreams() {
    QFETCH(QByteArray, stream);
    QFETCH(bool, complete);
    QFETCH(int, entries);
    TIconList list;
    auto old = icon(7);
    // The old entry must be gone afterwards, even for rows that keep nothing.
    list.add(old.get()); // reading replaces what was there
    QCOMPARE(list.readData(stream), complete);
    QCOMPARE(list.count(), entries);
    // Every kept entry is present and its bytes pass the icon check.
    for (int i = 0; i < entries; ++i)
        QVERIFY(list.icon(i) && TIcon::isIconFile(list.icon(i)->data()));
}

void TestTray::programAssets() {
    // Five icon files of 4710 bytes, each with the four classic pictures.
    const QStringList names = {"app.ico", "frame0.ico", "frame1.ico", "frame2.ico", "frame3.ico"};
    QList<QByteArray> files;
    for (const QString& name : names) {
        const QByteArray bytes = readFile(resource(name));
        // 4710 = 6 + 4 × 16 directory bytes, then pictures of 296, 1384, 744 and 2216 bytes; for
        // example 16 × 16 at 8 bits is 40 + 1024 palette + 256 pixels + 64 mask.
        QCOMPARE(bytes.size(), 4710);
        TIcon i;
        QVERIFY2(i.loadFromData(bytes), qPrintable(name));
        QStringList kinds;
        for (const IconFile::Image& image : i.images())
            kinds << QStringLiteral("%1x%2x%3")
                         .arg(image.width)
                         .arg(image.height)
                         .arg(image.bitCount);
        QCOMPARE(kinds.join(u' '), QStringLiteral("16x16x4 16x16x8 32x32x4 32x32x8"));
        files << bytes;
    }
    // The program icon must differ from the first frame.
    QVERIFY(files[0] != files[1]);
    // The four frames in the icon list's stored form, read back byte for byte.
    const QByteArray stored = readFile(resource(QStringLiteral("frames.iconlist")));
    TIconList frames;
    QVERIFY(frames.readData(stored));
    QCOMPARE(frames.count(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(frames.icon(i)->data(), files[i + 1]);
    QCOMPARE(frames.writeData(), stored);
}

void TestTray::shortHint_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("tip");
    const QString cjk = QStringLiteral("定時關機程式");
    QTest::newRow("the program's") << cjk << cjk;
    // Only the text before the bar becomes the tip.
    QTest::newRow("before the bar") << "abc|def"
                                    << "abc";
    QTest::newRow("bar first") << "|abc"
                               << "";
    // The tip holds at most 63 bytes in UTF-8: 70 ASCII letters are cut to 63.
    QTest::newRow("70 letters") << QString(70, u'x') << QString(63, u'x');
    QTest::newRow("63 letters") << QString(63, u'x') << QString(63, u'x');
    // Three bytes each: 21 fit in 63.
    QTest::newRow("22 CJK") << cjk.repeated(4).left(22) << cjk.repeated(4).left(21);
    // One byte plus 21 three-byte characters is 64, so one character goes: 1 + 20 × 3 = 61.
    QTest::newRow("letter and 21 CJK")
        << "a" + cjk.repeated(4).left(21) << "a" + cjk.repeated(4).left(20);
    const QString emoji = QStringLiteral("\U0001F600");
    // Each emoji takes 4 bytes in UTF-8 and two UTF-16 units in a QString; 16 make 64, so 15
    // remain (60), and the cut never splits a pair.
    QTest::newRow("16 emoji") << emoji.repeated(16) << emoji.repeated(15);
    QTest::newRow("emoji across the limit")
        << "abcd" + emoji.repeated(15) << "abcd" + emoji.repeated(14);
}

void TestTray::shortHint() {
    QFETCH(QString, hint);
    QFETCH(QString, tip);
    QCOMPARE(TAnimTrayIcon::shortHint(hint), tip);
    // Besides the expected text, every result must fit in 63 UTF-8 bytes.
    QVERIFY(TAnimTrayIcon::shortHint(hint).toUtf8().size() <= 63);
}

void TestTray::loadingAddsOnce() {
    Rig r;
    QVERIFY(r.tray.Active() && r.tray.Enabled && !r.tray.Animated());
    QCOMPARE(int(r.tray.Interval()), 150);
    QCOMPARE(r.tray.FrameIndex(), -1);
    QVERIFY(!r.tray.IconAdded());
    r.load(QStringLiteral("定時關機程式|more"));
    // calls() hands back the calls recorded since it was last read and empties the record, as the
    // later single modify shows; the whole load gives one remove and one add.
    QCOMPARE(r.host.calls(), QStringList({"remove", "add"}));
    QVERIFY(r.tray.IconAdded());
    QCOMPARE(r.host.current.tip, QStringLiteral("定時關機程式"));
    QCOMPARE(r.shown(), QStringLiteral("static"));
    QCOMPARE(r.tray.TrayRecord(), r.host.current);
    QVERIFY(r.tray.InNotificationArea());
    // Not animated: nothing is there to wake up.
    QVERIFY(!r.tray.AnimationThread());
    QVERIFY(!r.tray.findChild<QTimer*>());
    // A new hint reaches the tip.
    r.tray.setHint(QStringLiteral("x|y"));
    // Once the icon is in, a change is a modify.
    QCOMPARE(r.host.calls(), QStringList{"modify"});
    QCOMPARE(r.host.current.tip, QStringLiteral("x"));
}

void TestTray::emptyHintAddsThenModifies() {
    Rig r;
    r.tray.setIcon(*r.staticIcon); // not loading: the icon goes in at once
    QCOMPARE(r.host.calls(), QStringList({"remove", "add", "modify"}));
    QCOMPARE(r.host.current.tip, QString());
    // Later icons only modify.
    r.tray.setIcon(*r.frame[0]);
    QCOMPARE(r.host.calls(), QStringList{"modify"});
    QCOMPARE(r.shown(), QStringLiteral("0"));
}

void TestTray::activeOffAndOn() {
    Rig r;
    r.load();
    r.tray.setAnimated(true);
    r.tray.NextFrame();
    r.tray.NextFrame();
    // Animation starts at frame 0 and each NextFrame steps one on, so two steps show frame 2.
    QCOMPARE(r.shown(), QStringLiteral("2"));
    QVERIFY(r.frameTimer()->isActive());
    // Read only to empty the call record.
    r.host.calls();

    r.tray.setActive(false);
    QCOMPARE(r.host.calls(), QStringList{"remove"});
    QVERIFY(!r.tray.IconAdded());
    QVERIFY(!r.tray.InNotificationArea());
    // Inactive, the animation thread stays but pauses and its timer stops.
    QVERIFY(r.tray.AnimationThread()->isPaused());
    QVERIFY(!r.frameTimer()->isActive());

    r.tray.setActive(true);
    QCOMPARE(r.host.calls(), QStringList({"remove", "add"}));
    QCOMPARE(r.shown(), QStringLiteral("2")); // the frame that was current
    QVERIFY(!r.tray.AnimationThread()->isPaused());
    // The timer restarts with the 1500 set in load.
    QCOMPARE(r.frameTimer()->interval(), 1500);
    QVERIFY(r.frameTimer()->isActive());
}

void TestTray::animationNeedsFrames() {
    Rig r;
    r.tray.setIcon(*r.staticIcon);
    r.tray.setAnimated(true);
    // Without frames setAnimated(true) is refused and no thread is made.
    QVERIFY(!r.tray.Animated());
    QVERIFY(!r.tray.AnimationThread());
}

void TestTray::framesInTurn() {
    Rig r;
    r.load();
    r.host.calls();
    r.tray.setAnimated(true);
    // Switching animation on shows frame 0 at once with a single modify.
    QCOMPARE(r.tray.FrameIndex(), 0);
    QCOMPARE(r.host.calls(), QStringList{"modify"});
    QStringList seen = {r.shown()};
    for (int i = 0; i < 5; ++i) {
        r.tray.NextFrame();
        seen << r.shown();
    }
    // Frames wrap after the last: five steps from 0 go 1 2 3 0 1.
    QCOMPARE(seen.join(u' '), QStringLiteral("0 1 2 3 0 1"));
    // The timer steps the frames itself, at the interval read afresh.
    r.tray.setInterval(20);
    QTimer* timer = r.frameTimer();
    // A single-shot timer; each timeout steps one frame and takes the interval the tray holds at
    // that moment.
    QVERIFY(timer && timer->isSingleShot());
    // Emits the timer's timeout signal directly, so the test need not wait; frame 1 steps to 2.
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(r.shown(), QStringLiteral("2"));
    QCOMPARE(timer->interval(), 20);

    QPointer<TTimerThread> thread = r.tray.AnimationThread();
    r.tray.setAnimated(false);
    QCOMPARE(r.shown(), QStringLiteral("static"));
    QVERIFY(!r.tray.AnimationThread());
    QVERIFY(!thread->TrayIcon);
    // The thread is freed with deleteLater, so its deletion waits for posted DeferredDelete
    // events, which this line delivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!thread); // it freed itself
}

void TestTray::clearingFramesShowsIcon() {
    Rig r;
    r.load();
    r.tray.setAnimated(true);
    r.tray.NextFrame();
    r.host.calls();
    // Icons() gives the tray's own list, so clearing it acts on the tray.
    r.tray.Icons().clear();
    QVERIFY(!r.tray.Animated());
    QVERIFY(!r.tray.AnimationThread());
    QCOMPARE(r.shown(), QStringLiteral("static"));
    // The icon stays in the notification area throughout.
    const QStringList calls = r.host.calls();
    QVERIFY(!calls.contains("remove") && !calls.contains("add"));
}

void TestTray::missingFrameLeavesTray() {
    Rig r;
    r.load();
    // Clearing the icon in place leaves an empty entry at index 1.
    r.tray.Icons().icon(1)->clear(); // an empty frame
    r.tray.setAnimated(true);
    r.host.calls();
    r.tray.NextFrame();
    // A frame with no icon cannot be shown, so stepping to it removes the tray icon and pauses the
    // animation.
    QCOMPARE(r.host.calls(), QStringList{"remove"});
    QVERIFY(!r.tray.IconAdded());
    QVERIFY(r.tray.AnimationThread()->isPaused());
    // Paused, the frame does not move on by itself; a change that cannot
    // show an icon keeps it out.
    r.tray.setHint(QStringLiteral("other"));
    QCOMPARE(r.host.calls(), QStringList{"remove"});
    QCOMPARE(r.tray.FrameIndex(), 1);
    // Switching the animation off shows the static icon again.
    r.tray.setAnimated(false);
    // The static icon is put back with a fresh remove and add.
    QCOMPARE(r.host.calls(), QStringList({"remove", "add"}));
    QCOMPARE(r.shown(), QStringLiteral("static"));
}

void TestTray::failedAddIsRetried() {
    Rig r;
    // The fake host reports no notification area, so every add fails.
    r.host.areaPresent = false;
    r.load();
    QVERIFY(!r.tray.IconAdded());
    QVERIFY(!r.tray.InNotificationArea());
    r.tray.setAnimated(true);
    // An animation that starts while the icon is out is paused with its timer stopped.
    QVERIFY(r.tray.AnimationThread()->isPaused());
    QVERIFY(!r.frameTimer()->isActive());
    // A panel has started: the next change adds the icon and the animation
    // runs.
    r.host.areaPresent = true;
    // Any change that updates the tray retries the add.
    r.tray.setHint(QStringLiteral("定時關機"));
    QVERIFY(r.tray.IconAdded());
    QVERIFY(r.tray.InNotificationArea());
    QVERIFY(r.frameTimer()->isActive());
}

void TestTray::mouseMessages_data() {
    using M = TrayHost::Message;
    QTest::addColumn<QList<M>>("messages");
    QTest::addColumn<bool>("withMenu");
    QTest::addColumn<QString>("events");
    // Each row gives the messages sent in turn, whether a menu is set, and the expected events
    // joined by bars; 100,200 is where the fake host puts the cursor unless a test moves it.
    QTest::newRow("left click") << QList<M>{M::LButtonDown, M::LButtonUp} << true
                                << "down left L|click left L 100,200|up left L";
    QTest::newRow("left double click")
        << QList<M>{M::LButtonDown, M::LButtonUp, M::LButtonDblClk, M::LButtonUp} << false
        << "down left L|click left L 100,200|up left L|dblclick|down left D|up left L";
    QTest::newRow("right click pops up the menu")
        << QList<M>{M::RButtonDown, M::RButtonUp} << true << "down right R|menu 100,200|up right R";
    QTest::newRow("right click without a menu") << QList<M>{M::RButtonDown, M::RButtonUp} << false
                                                << "down right R|click right R 100,200|up right R";
    // A release without a press inside the icon raises no click.
    QTest::newRow("right press elsewhere") << QList<M>{M::RButtonUp} << true << "up right R";
    QTest::newRow("left press elsewhere") << QList<M>{M::LButtonUp} << false << "up left L";
    // A middle click raises no click event.
    QTest::newRow("middle click") << QList<M>{M::MButtonDown, M::MButtonUp} << true
                                  << "down middle M|up middle M";
    QTest::newRow("middle double click") << QList<M>{M::MButtonDblClk} << true << "down middle D";
    QTest::newRow("right double click") << QList<M>{M::RButtonDblClk} << true << "down right D";
    // No button or key is held, so the flags are empty and two spaces appear.
    QTest::newRow("move") << QList<M>{M::MouseMove} << true << "move  100,200";
}

void TestTray::mouseMessages() {
    QFETCH(QList<TrayHost::Message>, messages);
    QFETCH(bool, withMenu);
    QFETCH(QString, events);
    Rig r;
    FakeTrayMenu menu(r.events);
    r.load();
    if (withMenu)
        r.tray.setPopupMenu(&menu);
    for (TrayHost::Message m : messages)
        r.host.send({m});
    QCOMPARE(r.events.join(u'|'), events);
    // Every row, even those ending on a double click with no release, leaves no button recorded as
    // down.
    QVERIFY(r.tray.ButtonsDown() == TMouseButtons());

    // With Enabled false nothing is raised and no menu pops up.
    r.events.clear();
    r.tray.Enabled = false;
    for (TrayHost::Message m : messages)
        r.host.send({m});
    QVERIFY(r.events.isEmpty());
}

void TestTray::menuRules() {
    using M = TrayHost::Message;
    Rig r;
    auto menu = std::make_unique<FakeTrayMenu>(r.events);
    r.load();
    r.tray.setPopupMenu(menu.get());

    // Keys held while the message is handled.
    r.host.keys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    r.host.send({M::RButtonDown});
    QCOMPARE(r.events.takeLast(), QStringLiteral("down right SACR"));
    QVERIFY(r.tray.ButtonsDown() == mbRight);
    r.host.keys = {};
    r.host.cursor = QPoint(7, 9);
    r.host.send({M::RButtonUp});
    // The menu pops up at the cursor as it is on release, and the menu is told to cancel modes
    // once.
    QCOMPARE(r.events.join(u'|'), QStringLiteral("menu 7,9|up right R"));
    QCOMPARE(menu->cancels, 1);

    // The menu's enabled default item stands in for the double-click event.
    r.events.clear();
    menu->hasDefault = true;
    r.host.send({M::LButtonDblClk});
    // The default item is clicked and no dblclick event is raised; the press with D follows.
    QCOMPARE(r.events.join(u'|'), QStringLiteral("default|down left D"));

    // No automatic pop-up: a right click is a click.
    r.events.clear();
    menu->AutoPopup = false;
    r.host.send({M::RButtonDown, M::RButtonUp});
    QCOMPARE(r.events.join(u'|'), QStringLiteral("down right R|click right R 7,9|up right R"));
    menu->AutoPopup = true;

    // Not active: neither the menu nor its default item.
    r.tray.setActive(false);
    QVERIFY(!r.tray.ShowTrayMenu(0, 0));
    QVERIFY(!r.tray.ClickDefaultItem());
    r.tray.setActive(true);
    // Active again, the default item set above is clicked.
    QVERIFY(r.tray.ClickDefaultItem());

    // Destroying the menu clears the reference.
    menu.reset();
    QVERIFY(!r.tray.PopupMenu());
    QVERIFY(!r.tray.ShowTrayMenu(0, 0));
}

void TestTray::handlerFaultIsReported() {
    using M = TrayHost::Message;
    Rig r;
    r.load();
    r.tray.OnMouseDown = [](TAnimTrayIcon*, TMouseButton, TShiftState, int, int) {
        throw AppError(QStringLiteral("boom"));
    };
    r.host.send({M::LButtonDown, M::LButtonUp});
    // The error reaches the dialogs as its text with a full stop added.
    QCOMPARE(r.dialogs.errors(), QStringList{"boom."});
    // The fault ended that message (the press was not recorded); the next
    // one is handled.
    QCOMPARE(r.events.join(u'|'), QStringLiteral("up left L"));
}

void TestTray::destruction() {
    FakeTray host;
    FakeDialogs dialogs;
    QPointer<TTimerThread> thread;
    {
        TAnimTrayIcon tray(host, dialogs);
        TIconList frames;
        // The temporary icon is destroyed at the end of the statement; the list keeps its own
        // copy.
        frames.add(icon(1).get());
        frames.add(icon(2).get());
        tray.setIcon(*icon(3));
        tray.setIcons(frames);
        tray.setAnimated(true);
        // The thread is kept in a QPointer to see whether the tray frees it.
        thread = tray.AnimationThread();
        host.calls();
    }
    // Destroying the tray removes the icon once, frees the thread without waiting for posted
    // events, clears the host's handler and leaves nothing shown.
    QCOMPARE(host.calls(), QStringList{"remove"});
    QVERIFY(!thread);
    QVERIFY(!host.handler);
    QVERIFY(!host.shown);
}

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestTray)
#include "tst_tray.moc"
