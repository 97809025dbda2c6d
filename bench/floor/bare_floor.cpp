// SPDX-License-Identifier: GPL-3.0-or-later
// The bare floor, measured beside the fair one: what any
// Qt Widgets tray program with a window of the main window's size and two
// one-second ticks costs, with nothing of the program in it.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare floor"));
    window.setFixedSize(227, 244);

    QPixmap picture(16, 16);
    picture.fill(Qt::darkBlue);
    QSystemTrayIcon tray{QIcon(picture)};
    tray.show();

    int ticks[2] = {};
    QTimer first;
    QTimer second;
    QObject::connect(&first, &QTimer::timeout, [&ticks] { ++ticks[0]; });
    QObject::connect(&second, &QTimer::timeout, [&ticks] { ++ticks[1]; });
    first.start(1000);
    second.start(1000);

    window.show();
    return QApplication::exec();
}
