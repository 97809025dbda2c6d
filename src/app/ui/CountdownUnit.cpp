// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/CountdownUnit.h"

#include "app/ShutdownSchedule.h"
#include "core/Formats.h"
#include "core/Texts.h"
#include "platform/ErrorReport.h"
#include "widgets/Fonts.h"
#include "widgets/ImageList.h"
#include "widgets/KeyGuard.h"
#include "widgets/SkinForm.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

TCountdownForm::TCountdownForm(ShutdownSchedule& schedule, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_schedule(schedule), m_dialogs(dialogs) {
    // Always above the other windows. Its frame is its own title strip,
    // without buttons: nothing to close it by (a window manager's frame
    // would bring a close button back).
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    // Shown while the user types elsewhere: the typing stays there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowIcon(ImageList::windowIcon());
    setFont(Fonts::face(QStringLiteral("MS Sans Serif"), 13));
    setupUi(this);
    SkinForm1->setButtons({});
    SkinForm1->setCaption(Texts::countdownTitle());
    QFont large = Fonts::face(QStringLiteral("MS Sans Serif"), 26);
    large.setBold(true);
    CountLabel->setFont(large);
    QPalette red = ReasonLabel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    ReasonLabel->setPalette(red);
    CancelBtn->setText(Texts::countdownCancel());
    PostponeBtn->setText(Texts::countdownPostpone());
    PowerNowBtn->setText(Texts::countdownPowerNow());
    for (QPushButton* button : {CancelBtn, PostponeBtn, PowerNowBtn})
        button->setAutoDefault(false);
    // Escape postpones and Enter presses a button: not with a key typed for
    // another window.
    new KeyGuard(this);
    m_size = size();
    m_atHeight = AtLabel->height();
    m_buttonsY = CancelBtn->y();

    using ErrorReport::guarded;
    connect(CancelBtn, &QPushButton::clicked, this,
            guarded(dialogs, this, &TCountdownForm::CancelBtnClick));
    connect(PostponeBtn, &QPushButton::clicked, this,
            guarded(dialogs, this, &TCountdownForm::PostponeBtnClick));
    connect(PowerNowBtn, &QPushButton::clicked, this,
            guarded(dialogs, this, &TCountdownForm::PowerNowBtnClick));
}

void TCountdownForm::showFace(const CountdownFace& face) {
    ReasonLabel->setText(face.reason);
    if (!face.unsaved.isEmpty()) {
        CountLabel->setText(Texts::countdownHeld());
        AtLabel->setText(face.unsaved);
    } else if (face.waitingFor.isEmpty()) {
        CountLabel->setText(Texts::countdownSeconds().arg(face.seconds));
        AtLabel->setText(face.at.toString(Formats::countdownAt));
    } else {
        CountLabel->setText(Texts::countdownWaiting());
        AtLabel->setText(face.waitingFor);
    }
    PowerNowBtn->setText(face.unsaved.isEmpty() ? Texts::countdownPowerNow()
                                                : Texts::powerOffAnyway());
    fitAtLabel();
    // Waiting for a program's lock: powering off now cannot help, and is
    // never forced.
    PowerNowBtn->setEnabled(face.waitingFor.isEmpty());
    if (isVisible())
        return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The button a stray key would reach once the user gives the window the
    // focus: the one that changes least.
    PostponeBtn->setFocus();
    show();
}

void TCountdownForm::fitAtLabel() {
    // What could not be saved may need more lines than a date: the window
    // grows to show all of it, the buttons below it.
    const int grow = std::max(0, AtLabel->heightForWidth(AtLabel->width()) - m_atHeight);
    AtLabel->resize(AtLabel->width(), m_atHeight + grow);
    for (QPushButton* button : {CancelBtn, PostponeBtn, PowerNowBtn})
        button->move(button->x(), m_buttonsY + grow);
    setFixedSize(m_size.width(), m_size.height() + grow);
}

void TCountdownForm::closeFace() {
    hide();
}

void TCountdownForm::CancelBtnClick() {
    m_schedule.cancelShutdown();
}

void TCountdownForm::PostponeBtnClick() {
    m_schedule.postpone(10);
}

void TCountdownForm::PowerNowBtnClick() {
    m_schedule.powerOffNow();
}

void TCountdownForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        ErrorReport::run(m_dialogs, [this] { PostponeBtnClick(); });
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget());
            button && button->isEnabled()) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
