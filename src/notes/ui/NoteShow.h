// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui_NoteShow.h"

#include <QWidget>

// "提醒事項": shows one due note, its due text, title and content, without
// holding up the program. Its controls come from NoteShow.ui.
class TNoteShForm : public QWidget, public Ui::TNoteShForm {
    Q_OBJECT
public:
    explicit TNoteShForm(QWidget* parent = nullptr);

    // Fills the window and shows it without waiting, centred on the screen;
    // a window already shown stays where it is and comes to the front.
    void showNote(const QString& due, const QString& title, const QString& content);
    void SkinButton1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
