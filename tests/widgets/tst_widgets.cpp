// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ImageList.h"
#include "widgets/ImgBtn.h"
#include "widgets/KeyGuard.h"
#include "widgets/SkinForm.h"
#include "widgets/StatusBar.h"
#include "widgets/UpDown.h"

#include "widgets/Fonts.h"
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include <QPainter>
#include <QtTest>

// The kit as window descriptions use it: made with only a parent, then set
// through its properties, with the associates and image lists handed in
// afterwards.
class TestWidgets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void upDownBoundAfterItsSettings();
    void upDownRange();
    void statusBarPanelsFollowItsLayout();
    void imgBtnPictureBeforeItsList();
    void imageListPictures_data();
    void imageListPictures();
    void windowIconSizes();
    void skinFormSettings();
    void emojiInNotesShowInColour();
    void keysOnlyOnceTheWindowIsChosen_data();
    void keysOnlyOnceTheWindowIsChosen();
};

void TestWidgets::upDownBoundAfterItsSettings() {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* upDown = new UpDown(&window);
    upDown->setMinimum(0);
    upDown->setMaximum(23);
    upDown->setPosition(23);
    QCOMPARE(edit->text(), QString());
    upDown->setAssociate(edit);
    QCOMPARE(edit->text(), QStringLiteral("23"));
    upDown->stepUp();
    QCOMPARE(edit->text(), QStringLiteral("0"));
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(upDown->position(), 23);

    // Bound to another box, the first one no longer steps it.
    auto* other = new QLineEdit(&window);
    upDown->setAssociate(other);
    QCOMPARE(other->text(), QStringLiteral("23"));
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(upDown->position(), 23);
    QTest::keyClick(other, Qt::Key_Up);
    QCOMPARE(other->text(), QStringLiteral("0"));
}

void TestWidgets::upDownRange() {
    QLineEdit edit;
    UpDown upDown;
    upDown.setAssociate(&edit);
    upDown.setMaximum(59);
    upDown.setPosition(75);
    QCOMPARE(edit.text(), QStringLiteral("59"));
    upDown.setMaximum(30);
    QCOMPARE(upDown.position(), 30);
    QCOMPARE(edit.text(), QStringLiteral("30"));
    // A minimum above the maximum takes the maximum with it.
    upDown.setMinimum(40);
    QCOMPARE(upDown.maximum(), 40);
    QCOMPARE(upDown.position(), 40);
    upDown.stepDown();
    QCOMPARE(upDown.position(), 40);
}

void TestWidgets::statusBarPanelsFollowItsLayout() {
    StatusBar bar;
    auto* clock = new QLabel(&bar);
    auto* file = new QLabel(&bar);
    auto* layout = new QHBoxLayout(&bar);
    layout->addWidget(file);
    layout->addWidget(clock);
    layout->addStretch();
    bar.setPanelText(1, QStringLiteral("09:05:03"));
    bar.setPanelText(0, QStringLiteral("song.mp3"));
    QCOMPARE(clock->text(), QStringLiteral("09:05:03"));
    QCOMPARE(file->text(), QStringLiteral("song.mp3"));
    QCOMPARE(bar.panelText(1), QStringLiteral("09:05:03"));
    bar.setPanelText(2, QStringLiteral("nowhere"));
    QCOMPARE(bar.panelText(2), QString());
    // The panels write in the tooltip's colours.
    QCOMPARE(clock->backgroundRole(), QPalette::ToolTipBase);
    QCOMPARE(clock->foregroundRole(), QPalette::ToolTipText);
}

void TestWidgets::imgBtnPictureBeforeItsList() {
    const ImageList images(QSize(16, 16), {QString(), QStringLiteral("notes/save")});
    ImgBtn button;
    QVERIFY(button.setProperty("imageIndex", 1));
    QVERIFY(button.setProperty("face", QColor(244, 244, 251)));
    QCOMPARE(button.face(), QColor(244, 244, 251));
    QVERIFY(button.icon().isNull());
    button.setImages(&images);
    QCOMPARE(button.icon().pixmap(16).toImage(), images.icon(1).pixmap(16).toImage());
    QCOMPARE(button.iconSize(), QSize(16, 16));
}

namespace {
int opaquePixels(const QPixmap& picture) {
    const QImage image = picture.toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) != 0;
    return count;
}
} // namespace

// The pictures are drawn while the program is built, at the sizes the forms
// show them; a name not drawn at a list's size leaves its place blank.
void TestWidgets::imageListPictures_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("transport button") << 16 << "list1/00" << true;
    QTest::newRow("menu picture") << 24 << "list2/04" << true;
    QTest::newRow("playlist editor") << 16 << "mlist/15" << true;
    QTest::newRow("notebook button") << 20 << "notes/edit" << true;
    QTest::newRow("entry dialog save") << 16 << "notes/save" << true;
    QTest::newRow("not drawn at that size") << 24 << "notes/save" << false;
    QTest::newRow("no such drawing") << 16 << "list1/99" << false;
    QTest::newRow("no name") << 16 << "" << false;
}

void TestWidgets::imageListPictures() {
    QFETCH(int, size);
    QFETCH(QString, name);
    QFETCH(bool, drawn);
    const ImageList images(QSize(size, size), {name, QStringLiteral("list1/01")});
    QCOMPARE(images.count(), 2);
    const QPixmap picture = images.icon(0).pixmap(size);
    QCOMPARE(picture.size(), QSize(size, size));
    QCOMPARE(opaquePixels(picture) > 0, drawn);
    // Drawn with smoothed edges: some pixels only partly cover.
    if (drawn) {
        const QImage image = picture.toImage();
        bool partial = false;
        for (int y = 0; y < size && !partial; ++y)
            for (int x = 0; x < size && !partial; ++x)
                partial = qAlpha(image.pixel(x, y)) > 0 && qAlpha(image.pixel(x, y)) < 255;
        QVERIFY(partial);
    }
    QVERIFY(images.icon(2).isNull());
}

// X11 takes a window icon at the sizes offered; the frames' control box shows
// it at 14. Each is a picture drawn at its own size, not one scaled to it.
void TestWidgets::windowIconSizes() {
    const QIcon icon = ImageList::windowIcon();
    QCOMPARE(icon.availableSizes(),
             QList<QSize>({QSize(16, 16), QSize(32, 32), QSize(64, 64), QSize(128, 128)}));
    for (int size : {14, 16, 32, 64, 128}) {
        const QPixmap picture = icon.pixmap(size);
        QCOMPARE(picture.size(), QSize(size, size));
        QVERIFY(opaquePixels(picture) > size * size / 4);
    }
    const QImage at14 = icon.pixmap(14).toImage();
    const QImage scaled =
        icon.pixmap(16).scaled(14, 14, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage();
    QVERIFY(at14.convertToFormat(QImage::Format_ARGB32) !=
            scaled.convertToFormat(QImage::Format_ARGB32));
    // A size between them comes from the next larger picture.
    QCOMPARE(icon.pixmap(24).size(), QSize(24, 24));
    // Greyed as the style greys any icon.
    QVERIFY(icon.pixmap(16, QIcon::Disabled).toImage() != icon.pixmap(16).toImage());
}

void TestWidgets::skinFormSettings() {
    QWidget host;
    host.resize(300, 200);
    auto* strip = new SkinForm(&host);
    QVERIFY(host.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(strip->geometry(), QRect(0, 0, 300, SkinForm::kStripHeight));
    strip->setSkin(SkinForm::Graphite);
    strip->setButtons(SkinForm::Close);
    strip->setCaption(QStringLiteral("提醒事項"));
    QCOMPARE(host.windowTitle(), QStringLiteral("提醒事項"));
    QVERIFY(!strip->findChild<QToolButton*>(QStringLiteral("ControlBox")));
    QVERIFY(!strip->findChild<QToolButton*>(QStringLiteral("MinimiseButton")));

    // Buttons asked for on a shown window show too, and act on the host.
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    strip->setButtons(SkinForm::ControlBox | SkinForm::Minimise | SkinForm::Close);
    const auto* minimise = strip->findChild<QToolButton*>(QStringLiteral("MinimiseButton"));
    QVERIFY(minimise && minimise->isVisible());
    QVERIFY(strip->findChild<QToolButton*>(QStringLiteral("ControlBox"))->isVisible());
    auto* close = strip->findChild<QToolButton*>(QStringLiteral("CloseButton"));
    const int gap = 300 - close->geometry().right();
    QVERIFY(gap > 0);
    // The strip and its buttons follow the host's right edge.
    host.resize(400, 200);
    QCOMPARE(strip->width(), 400);
    QCOMPARE(400 - close->geometry().right(), gap);
    close->click();
    QVERIFY(!host.isVisible());
}

void TestWidgets::emojiInNotesShowInColour() {
    // Notes may hold emoji; each face the notes are drawn in finds a colour
    // emoji font for them, not an empty box in the text's colour.
    for (const char* face : {"MS Sans Serif", "標楷體"}) {
        QImage image(64, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(Fonts::face(QString::fromUtf8(face), 24));
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("😀"));
        painter.end();
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                coloured += image.pixelColor(x, y).hsvSaturation() > 100;
        QVERIFY2(coloured > 50, face);
    }
}

void TestWidgets::keysOnlyOnceTheWindowIsChosen_data() {
    QTest::addColumn<bool>("click");
    // When the keyboard leaves for another window and comes back (-1: never).
    QTest::addColumn<qint64>("leaveAt");
    QTest::addColumn<qint64>("backAt");
    QTest::addColumn<qint64>("keyAt");
    QTest::addColumn<bool>("acts");
    QTest::newRow("just shown") << false << -1LL << -1LL << 0LL << false;
    QTest::newRow("a moment later") << false << -1LL << -1LL << KeyGuard::kSettleMs - 1 << false;
    QTest::newRow("settled") << false << -1LL << -1LL << KeyGuard::kSettleMs << true;
    QTest::newRow("clicked into") << true << -1LL << -1LL << 0LL << true;
    QTest::newRow("left and back")
        << false << 1000LL << 1200LL << KeyGuard::kSettleMs + 500 << false;
    QTest::newRow("back and settled")
        << false << 1000LL << 1200LL << 1200 + KeyGuard::kSettleMs << true;
}

// A window the program opens by itself, over the window the user types in.
void TestWidgets::keysOnlyOnceTheWindowIsChosen() {
    QFETCH(bool, click);
    QFETCH(qint64, leaveAt);
    QFETCH(qint64, backAt);
    QFETCH(qint64, keyAt);
    QFETCH(bool, acts);
    qint64 now = 0;
    QDialog window;
    auto* button = new QPushButton(QStringLiteral("Stop"), &window);
    button->setAutoDefault(true);
    auto* edit = new QLineEdit(&window);
    edit->move(0, 40);
    int pressed = 0;
    connect(button, &QPushButton::clicked, this, [&] { ++pressed; });
    connect(new QShortcut(Qt::CTRL | Qt::Key_K, &window), &QShortcut::activated, this,
            [&] { ++pressed; });
    new KeyGuard(&window, [&] { return now; });
    QWidget elsewhere;
    elsewhere.show();

    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    if (click) {
        QTest::mouseClick(edit, Qt::LeftButton);
        button->setFocus();
    }
    if (leaveAt >= 0) {
        now = leaveAt;
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        now = backAt;
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
    }
    now = keyAt;
    // As the window system hands them in, shortcuts and all.
    QWindow* const keys = window.windowHandle();
    QTest::keyClick(keys, Qt::Key_Space);
    QTest::keyClick(keys, Qt::Key_Return);
    QTest::keyClick(keys, Qt::Key_K, Qt::ControlModifier);
    edit->setFocus();
    QTest::keyClick(keys, Qt::Key_A);
    QTest::keyClick(keys, Qt::Key_B);
    QCOMPARE(pressed, acts ? 3 : 0);
    QCOMPARE(edit->text(), acts ? QStringLiteral("ab") : QString());

    // Shown again, it must be chosen again.
    window.hide();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QTest::keyClick(window.windowHandle(), Qt::Key_Space);
    QCOMPARE(pressed, acts ? 3 : 0);
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
