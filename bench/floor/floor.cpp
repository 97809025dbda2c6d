// SPDX-License-Identifier: GPL-3.0-or-later
// The fair floor the application benchmark measures the program against: what
// any Traditional Chinese Qt Widgets tray program pays with a window of the
// main window's size and its kinds of controls, texts in a Chinese face in
// regular and bold, a tray icon and two one-second ticks. Nothing of the
// program is in it.
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

namespace {
// The program's face where it is installed, as the program asks for it.
QFont chineseFace() {
    QFont font;
    for (const QString& family : {QStringLiteral("Noto Sans CJK TC"), QStringLiteral("AR PL UMing TW")}) {
        if (QFontDatabase::hasFamily(family)) {
            font.setFamily(family);
            break;
        }
    }
    font.setPixelSize(11);
    return font;
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.setFixedSize(227, 244);
    window.setFont(chineseFace());

    QLabel heading(QStringLiteral("基準視窗"), &window);
    QFont bold = window.font();
    bold.setBold(true);
    heading.setFont(bold);
    heading.setGeometry(8, 4, 211, 18);

    QCheckBox box(QStringLiteral("選項方塊"), &window);
    box.setGeometry(8, 28, 211, 18);
    QDateEdit date(QDate::currentDate(), &window);
    date.setGeometry(8, 52, 100, 21);
    QLineEdit hours(QStringLiteral("23"), &window);
    QLineEdit minutes(QStringLiteral("55"), &window);
    QLineEdit seconds(QStringLiteral("55"), &window);
    hours.setGeometry(8, 80, 30, 21);
    minutes.setGeometry(48, 80, 30, 21);
    seconds.setGeometry(88, 80, 30, 21);
    QPushButton button(QStringLiteral("按鈕"), &window);
    button.setGeometry(8, 110, 75, 25);
    QLabel status(QStringLiteral("狀態列文字"), &window);
    status.setGeometry(0, 224, 227, 20);

    QPixmap picture(16, 16);
    picture.fill(Qt::darkBlue);
    QSystemTrayIcon tray{QIcon(picture)};
    tray.show();

    int ticks[2] = {};
    QTimer first;
    QTimer second;
    QObject::connect(&first, &QTimer::timeout, [&ticks] { ++ticks[0]; });
    // The second tick writes the status line, as the program's clock does.
    QObject::connect(&second, &QTimer::timeout, [&ticks, &status] {
        status.setText(QString::number(++ticks[1]));
    });
    first.start(1000);
    second.start(1000);

    window.show();
    return QApplication::exec();
}
