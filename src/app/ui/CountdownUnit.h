// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Countdown.h"
#include "ui_CountdownUnit.h"

#include <QWidget>

class Dialogs;
class ShutdownSchedule;

// "即將關機": the last minute before a power-off, counted down in large text
// above the time it comes, with 「取消關機」, 「延後 10 分鐘」 and 「立即關機」.
// It stays on top and never takes the keyboard focus by itself: a stray Enter
// or Space typed elsewhere reaches none of its buttons. Once the user gives
// it the focus, Tab moves between the buttons, Space and Enter press the one
// focused (「延後 10 分鐘」 first) and Escape postpones. It has no close
// button; it closes when the schedule's last minute ends (a window manager
// that closes it anyway sees it again at the next second).
class TCountdownForm : public QWidget, public Ui::TCountdownForm, public CountdownView {
    Q_OBJECT
public:
    TCountdownForm(ShutdownSchedule& schedule, Dialogs& dialogs, QWidget* parent = nullptr);

    void showFace(const CountdownFace& face) override;
    void closeFace() override;

    void CancelBtnClick();
    void PostponeBtnClick();
    void PowerNowBtnClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitAtLabel();

    ShutdownSchedule& m_schedule;
    Dialogs& m_dialogs;
    // The designed size and places, which a long text below the count grows.
    QSize m_size;
    int m_atHeight = 0;
    int m_buttonsY = 0;
};
