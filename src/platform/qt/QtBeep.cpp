#include "platform/qt/QtBeep.h"

#include <QApplication>

void QtBeep::messageBeep() {
    QApplication::beep();
}
