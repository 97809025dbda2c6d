// SPDX-License-Identifier: GPL-3.0-or-later
// The main window under commands from the command line: the controls a user
// would set and the button a user would press.
#include "app/ui/Unit1.h"

#include "core/DateTimeValue.h"
#include "platform/ErrorReport.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>

QDateTime TForm1::shownTarget() const {
    // The moment the schedule acts on, also for a time the clocks skip.
    return DateTimeValue::localMoment(
        DateTimePicker1->date(),
        QTime(UpDown1->position(), UpDown2->position(), UpDown3->position()));
}

StayAwake::Run TForm1::scheduleRun() const {
    return StayAwake::Run{shutdownMode(), shownTarget()};
}

bool TForm1::waitingForUser() const {
    return QApplication::activeModalWidget() != nullptr;
}

void TForm1::setTarget(const QDateTime& target) {
    // A running shutdown moved to a new target warns again before it.
    if (target != shownTarget())
        m_schedule->rearmWarning();
    DateTimePicker1->setDate(target.date());
    UpDown1->setPosition(target.time().hour());
    UpDown2->setPosition(target.time().minute());
    UpDown3->setPosition(target.time().second());
}

void TForm1::tickMode(bool shutdown) {
    // A box already ticked stays as it is, and its handler does not run.
    (shutdown ? TimeCkBox : MusicCkbox)->setChecked(true);
}

void TForm1::tickWarning(bool warning) {
    CheckBox3->setChecked(warning);
}

void TForm1::pressStartStop() {
    ErrorReport::run(m_platform.dialogs, [this] { ImgBtn2Click(); });
}

void TForm1::bringToFront() {
    showInFront();
}
