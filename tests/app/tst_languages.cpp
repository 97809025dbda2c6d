// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramRig.h"
#include "app/ui/CountdownUnit.h"
#include "core/Language.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "music/ui/LoadDirUnit.h"
#include "music/ui/MListUnit.h"
#include "notes/NoteStore.h"
#include "notes/NoteTableModel.h"
#include "notes/Notebook.h"
#include "notes/ui/NoteShow.h"
#include "notes/ui/NoteUnit.h"
#include "notes/ui/PapeUnit.h"
#include "widgets/SkinForm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

using Choice = Language::Choice;
// Registering the enum lets QTest::addColumn<Choice> and QFETCH carry it through QVariant; without
// this the data tables below would not compile.
Q_DECLARE_METATYPE(Choice)

// The program in each of its languages: which one a desktop gets, the texts
// it then reads, that they fit the fixed windows, and that what it stores
// does not change with it.
class TestLanguages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls cleanup after every run of a test function, including each data row, so
    // resetting to Traditional here keeps the language one row picked from leaking into the next
    // row or the next test.
    void cleanup() { Language::use(Choice::Traditional); }
    void choose_data();
    void choose();
    void windowsSpeakTheLanguage_data();
    void windowsSpeakTheLanguage();
    void textsFitTheirControls_data();
    void textsFitTheirControls();
    void storedColumnsNeverTranslated_data();
    void storedColumnsNeverTranslated();
    void datesFollowTheLanguage_data();
    void datesFollowTheLanguage();
};

// The rows pin down three rules: a script tag outranks the region (zh-Hant-CN gives Traditional,
// zh-Hans-TW Simplified), anything that is not Chinese falls back to English, and in a list an
// entry choose() does not know, such as de or ja, is passed over so the first one it knows
// decides.
void TestLanguages::choose_data() {
    QTest::addColumn<QString>("language"); // as LANGUAGE spells it
    QTest::addColumn<Choice>("choice");
    QTest::newRow("Taiwan") << "zh_TW" << Choice::Traditional;
    QTest::newRow("Hong Kong") << "zh_HK" << Choice::Traditional;
    QTest::newRow("Macao") << "zh_MO" << Choice::Traditional;
    QTest::newRow("Traditional script") << "zh-Hant" << Choice::Traditional;
    QTest::newRow("Traditional in China") << "zh-Hant-CN" << Choice::Traditional;
    QTest::newRow("mainland") << "zh_CN" << Choice::Simplified;
    QTest::newRow("Singapore") << "zh_SG" << Choice::Simplified;
    QTest::newRow("Simplified script") << "zh-Hans" << Choice::Simplified;
    QTest::newRow("Simplified in Taiwan") << "zh-Hans-TW" << Choice::Simplified;
    QTest::newRow("English") << "en_GB" << Choice::English;
    QTest::newRow("any other") << "fr_FR" << Choice::English;
    // An empty LANGUAGE splits to an empty list, so choose() must give English when it has no
    // entries at all.
    QTest::newRow("none") << "" << Choice::English;
    QTest::newRow("first we have wins") << "de:zh_TW:en" << Choice::Traditional;
    QTest::newRow("English before Chinese") << "en_US:zh_CN" << Choice::English;
    QTest::newRow("Simplified before Traditional") << "ja:zh_SG:zh_TW" << Choice::Simplified;
}

void TestLanguages::choose() {
    QFETCH(QString, language);
    QFETCH(Choice, choice);
    // SkipEmptyParts keeps stray colons, as in "en::zh_TW", and the empty string from producing
    // empty entries.
    QCOMPARE(Language::choose(language.split(u':', Qt::SkipEmptyParts)), choice);
}

void TestLanguages::windowsSpeakTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");  // caption, three boxes, Start, tray's exit
    QTest::addColumn<QString>("notRunning"); // a text composed of others
    QTest::newRow("en") << "en" << QStringList{"Timed Shutdown",     "Shutdown", "Music alarm",
                                               "5-minute warning!!", "Start",    "Exit"}
                        << "Timed Shutdown is not running";
    QTest::newRow("zh_CN") << "zh_CN" << QStringList{"定时关机",           "定时关机", "音乐闹钟",
                                                     "关机前五分钟提示!!", "开始",     "退出"}
                           << "定时关机程序没有在运行";
    QTest::newRow("zh_TW") << "zh_TW" << QStringList{"定時關機",           "定時關機", "音樂鬧鐘",
                                                     "關機前五分鐘提示!!", "開始",     "離開"}
                           << "定時關機程式沒有在執行";
}

void TestLanguages::windowsSpeakTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QStringList, texts);
    QFETCH(QString, notRunning);
    // The language is made current before MainWindow is built, because the window reads its texts
    // as it is constructed.
    Language::use(Language::choose({language}));
    MainWindow m;
    TForm1& f = m.f();
    // The six texts are compared as one list, in the order of the texts column, so a failing row
    // shows every text at once.
    QCOMPARE((QStringList{f.windowTitle(), f.TimeCkBox->text(), f.MusicCkbox->text(),
                          f.CheckBox3->text(), f.ImgBtn2->text(), Texts::leave()}),
             texts);
    // This text is built from other texts, so it checks the composition in each language and not
    // only the single strings.
    QCOMPARE(Texts::cliNotRunning(), notRunning);
}

namespace {

// The width a control's text needs: the text itself, plus what the style puts
// beside it.
int needed(const QWidget& w, const QString& text) {
    // The control's own font is used, since a label or button can carry a font that differs from
    // the window's.
    const QFontMetrics fm(w.font());
    int width = 0;
    // The copy is needed because remove() works in place on a const argument; the '&' mnemonic
    // markers are not drawn, so "&Start" is measured as "Start", and multi-line text counts only
    // its widest trimmed line.
    for (const QString& line : QString(text).remove(u'&').split(u'\n'))
        width = std::max(width, fm.horizontalAdvance(line.trimmed()));
    const QStyle* style = w.style();
    // Check boxes and radio buttons add their indicator and the gap before the label, and push
    // buttons add an icon and 4 pixels when they have one, then 8; labels and group boxes get the
    // text width alone.
    if (qobject_cast<const QCheckBox*>(&w))
        width += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &w) +
                 style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &w);
    else if (qobject_cast<const QRadioButton*>(&w))
        width += style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &w) +
                 style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &w);
    else if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
        if (!button->icon().isNull())
            width += button->iconSize().width() + 4;
        width += 8; // frame and padding on both sides
    }
    return width;
}

// Every text of the window's controls that is wider than its control.
QStringList overflowing(const QWidget& window) {
    QStringList out;
    // Empty texts are never reported; needed() runs a second time only to build the message, which
    // reads as objectName "text": needed > room.
    const auto check = [&](const QWidget& w, const QString& text, int room) {
        if (!text.isEmpty() && needed(w, text) > room)
            out << QStringLiteral("%1 \"%2\": %3 > %4")
                       .arg(w.objectName(), text)
                       .arg(needed(w, text))
                       .arg(room);
    };
    // findChildren searches recursively, so controls nested inside group boxes are checked as
    // well.
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // Controls hidden relative to the window are skipped, since their text is never seen.
        if (!w->isVisibleTo(&window))
            continue;
        // The QAbstractButton branch comes first and catches check boxes, radio buttons and push
        // buttons; word-wrapped labels are left out because they break lines rather than overflow;
        // a label gets its contents rectangle, without frame and margins, and a group box title
        // gets its width less 16.
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            check(*b, b->text(), b->width());
        else if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap())
            check(*l, l->text(), l->contentsRect().width());
        else if (const auto* g = qobject_cast<const QGroupBox*>(w))
            check(*g, g->title(), g->width() - 16);
    }
    return out;
}

} // namespace

void TestLanguages::textsFitTheirControls_data() {
    QTest::addColumn<QString>("language");
    for (const char* language : {"en", "zh_CN", "zh_TW"})
        QTest::newRow(language) << language;
}

void TestLanguages::textsFitTheirControls() {
    QFETCH(QString, language);
    Language::use(Language::choose({language}));
    MainWindow m;
    TForm1& f = m.f();
    // The form is shown so that its layout gives each control its real width before it is
    // measured.
    f.show();
    QVERIFY2(overflowing(f).isEmpty(), qPrintable(overflowing(f).join(u"; ")));

    // Each showFace replaces what the countdown window shows, so the check runs again after every
    // face.
    TCountdownForm& c = m.windows->countdownForm();
    // The longest faces: counting, waiting for named programs, past at start.
    c.showFace(CountdownFace{60, QDateTime(MainWindow::today(), QTime(23, 55, 55)),
                             Texts::countdownPast(), QString(), QString()});
    QVERIFY2(overflowing(c).isEmpty(), qPrintable(overflowing(c).join(u"; ")));
    c.showFace(CountdownFace{0, QDateTime(MainWindow::today(), QTime(23, 55, 55)),
                             Texts::countdownSlept(), QString(), QString()});
    QVERIFY2(overflowing(c).isEmpty(), qPrintable(overflowing(c).join(u"; ")));
    // Held over changes that could not be saved: the window grows to say all.
    const QString failed =
        Texts::cannotCreateFile().arg(QStringLiteral("/home/someone/.local/share/timed-shutdown/"
                                                     "note.dat (No space left on device)"));
    // The fifth field carries the failure message twice, joined by CRLF; the window must then grow
    // past its usual 190 pixels and the button must change to its power-off-anyway text.
    c.showFace(CountdownFace{0, QDateTime(MainWindow::today(), QTime(23, 55, 55)),
                             Texts::countdownUnsaved(), QString(), failed + "\r\n" + failed});
    QVERIFY2(overflowing(c).isEmpty(), qPrintable(overflowing(c).join(u"; ")));
    QCOMPARE(c.PowerNowBtn->text(), Texts::powerOffAnyway());
    QVERIFY(c.height() > 190);
    // A plain 5-second face with no extra texts must bring the height back to exactly 190 and the
    // button back to its usual text, so the growth is undone.
    c.showFace(CountdownFace{5, QDateTime(MainWindow::today(), QTime(23, 55, 55)), QString(),
                             QString(), QString()});
    QCOMPARE(c.height(), 190);
    QCOMPARE(c.PowerNowBtn->text(), Texts::countdownPowerNow());
    // The face is closed so that the countdown window does not stay open while the other windows
    // are checked.
    c.closeFace();

    // The other windows, as they open.
    AppWindows& windows = *m.windows;
    // The window's objectName goes before its overflow list, because all five windows report
    // through the same loop.
    for (const QWidget* w : std::initializer_list<const QWidget*>{
             &windows.noteForm(), &windows.pageForm(), &windows.noteShForm(), &windows.mlistForm(),
             &windows.loadDirForm()})
        QVERIFY2(overflowing(*w).isEmpty(),
                 qPrintable(w->objectName() + QStringLiteral(": ") + overflowing(*w).join(u"; ")));
}

void TestLanguages::storedColumnsNeverTranslated_data() {
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("reader");
    QTest::newRow("English writes, Traditional reads") << "en"
                                                       << "zh_TW";
    QTest::newRow("Traditional writes, English reads") << "zh_TW"
                                                       << "en";
    QTest::newRow("Simplified writes, English reads") << "zh_CN"
                                                      << "en";
}

void TestLanguages::storedColumnsNeverTranslated() {
    QFETCH(QString, writer);
    QFETCH(QString, reader);
    // The stored column names are the Traditional Chinese ones in every row, whichever language
    // writes or reads.
    const QStringList stored{QStringLiteral("日期時間"), QStringLiteral("標題"),
                             QStringLiteral("內容")};
    const auto names = [](const NoteStore& store) {
        QStringList out;
        for (const NoteColumn& column : store.columns())
            out << column.name;
        return out;
    };
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("note.dat"));
    // A fixed timestamp for saveEntry keeps the stored data independent of the real clock.
    const DateTimeValue now = DateTimeValue::encode(QDate(2026, 12, 12), 12, 0, 0);

    Language::use(Language::choose({writer}));
    {
        Notebook notebook(path);
        notebook.open();
        Notebook::Entry entry = notebook.beginNew(QDate(2030, 1, 2));
        entry.title = QStringLiteral("title");
        entry.content = QStringLiteral("content");
        // saveEntry returns std::nullopt on success; any value there is the error that stopped the
        // save.
        QCOMPARE(notebook.saveEntry(entry, now), std::nullopt);
        notebook.save();
        QCOMPARE(names(notebook.store()), stored);
    }

    Language::use(Language::choose({reader}));
    Notebook notebook(path);
    notebook.open();
    QCOMPARE(names(notebook.store()), stored);
    QCOMPARE(notebook.store().recordCount(), 1);
    // first() moves the store to its only record before text() reads the fields.
    notebook.store().first();
    QCOMPARE(notebook.store().text(Names::noteTitleColumn), QStringLiteral("title"));
    QCOMPARE(notebook.store().text(Names::noteContentColumn), QStringLiteral("content"));
    // The grid heads the stored columns in the reader's language.
    DateSeparator dates;
    NoteTableModel model(notebook.store(), dates);
    // Header section 1 is the title column, and its heading comes from Texts in the reader's
    // language while the stored name stays unchanged.
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             Texts::noteTitleHeader());
    // This proves the header really changes with the language: it equals "Title" only for an
    // English reader, so the comparison above is not just the stored name read back.
    QCOMPARE(Texts::noteTitleHeader() == QStringLiteral("Title"), reader == u"en");
}

void TestLanguages::datesFollowTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<QLocale>("shown");
    const QLocale taiwan(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
    const QLocale china(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    const QLocale britain(QLocale::English, QLocale::UnitedKingdom);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Chinese choices always get their own region's locale, whatever the desktop's; English keeps
    // an English desktop's region but falls back to the United States on a Chinese desktop.
    QTest::newRow("Traditional on any desktop") << "zh_TW" << britain << taiwan;
    QTest::newRow("Simplified") << "zh_CN" << taiwan << china;
    QTest::newRow("English keeps an English region") << "en" << britain << britain;
    QTest::newRow("English on a Chinese desktop") << "en" << taiwan << us;
}

void TestLanguages::datesFollowTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QLocale, system);
    QFETCH(QLocale, shown);
    QCOMPARE(Language::locale(Language::choose({language}), system), shown);
}

// QTEST_MAIN builds a full QApplication, which the widget windows built by these tests need.
QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
