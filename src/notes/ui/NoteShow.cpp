// SPDX-License-Identifier: GPL-3.0-or-later
#include "notes/ui/NoteShow.h"

#include "core/Formats.h"
#include "core/Texts.h"
#include "widgets/Fonts.h"
#include "widgets/ImageList.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {
const QColor kFace(231, 231, 231);
}

TNoteShForm::TNoteShForm(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window);
    setWindowIcon(ImageList::windowIcon());
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kFace);
    setPalette(p);
    setupUi(this);
    // The frame's font comes after the strip: its buttons, styled already,
    // keep the application's font; every other control takes the frame's.
    QFont frameFont = Fonts::face(QStringLiteral("Tahoma"), 11);
    frameFont.setBold(true);
    setFont(frameFont);

    SkinForm1->setCaption(Texts::reminderTitle());
    Label1->setText(Formats::reminderTitlePlaceholder);
    Label2->setText(Formats::reminderContentPlaceholder);
    NoteMemo1->setFont(Fonts::face(QStringLiteral("標楷體"), 16));
    NoteMemo1->setAttribute(Qt::WA_Hover);
    // A style sheet fixes a control's font when it is set, so these come
    // after the fonts. Flat: a thin border round the face colour, white while
    // the memo has the focus or the mouse.
    NoteMemo1->setStyleSheet(QStringLiteral(
        "QPlainTextEdit#NoteMemo1 { border: 1px solid rgb(160, 150, 131);"
        " background: rgb(231, 231, 231); color: red; }"
        "QPlainTextEdit#NoteMemo1:focus, QPlainTextEdit#NoteMemo1:hover { background: white; }"));
    SkinButton1->setText(Texts::leave());
    // Not a SkinButton: its Graphite sheet draws other borders and shades than this window has.
    SkinButton1->setStyleSheet(
        QStringLiteral("QPushButton#SkinButton1 { color: white; border: 1px solid rgb(60, 60, 60);"
                       " border-radius: 3px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 rgb(150, 150, 150), stop:1 rgb(82, 82, 82)); }"
                       "QPushButton#SkinButton1:hover { background: rgb(110, 110, 110); }"
                       "QPushButton#SkinButton1:pressed { background: rgb(70, 70, 70); }"
                       "QPushButton#SkinButton1:focus { border: 1px dotted white; }"));
    connect(SkinButton1, &QPushButton::clicked, this, &TNoteShForm::SkinButton1Click);
}

void TNoteShForm::showNote(const QString& due, const QString& title, const QString& content) {
    Label1->setText(due);
    Label2->setText(title);
    QString lines = content;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    NoteMemo1->setPlainText(lines);
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // Read, then Enter (or Space) leaves.
    SkinButton1->setFocus();
}

void TNoteShForm::keyPressEvent(QKeyEvent* event) {
    if (((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
         SkinButton1->hasFocus()) ||
        (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)) {
        SkinButton1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TNoteShForm::SkinButton1Click() {
    hide();
}
