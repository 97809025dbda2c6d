#include "notes/ui/NoteShow.h"

#include "widgets/Fonts.h"
#include "core/Texts.h"
#include "widgets/SkinForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {
const QColor kFace(231, 231, 231);
}

TNoteShForm::TNoteShForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NoteShForm"));
    setWindowFlags(Qt::Window);
    setFixedSize(313, 304);
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kFace);
    setPalette(p);
    SkinForm1 = new SkinForm(QStringLiteral("SkinForm1"), this, SkinForm::Style::Graphite,
                             Texts::ReminderCaption, SkinForm::ControlBox | SkinForm::Close);
    QFont frameFont = Fonts::face(QStringLiteral("Tahoma"), 11);
    frameFont.setBold(true);
    setFont(frameFont);

    auto label = [this](const QString& name, const QString& text, int y) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(12, y, 289, 18);
        return l;
    };
    Label1 = label(QStringLiteral("Label1"), Texts::ReminderLabel1, SkinForm::kStripHeight + 8);
    Label2 = label(QStringLiteral("Label2"), Texts::ReminderLabel2, SkinForm::kStripHeight + 30);

    NoteMemo1 = new QPlainTextEdit(this);
    NoteMemo1->setObjectName(QStringLiteral("NoteMemo1"));
    NoteMemo1->setReadOnly(true);
    NoteMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    NoteMemo1->setFont(Fonts::face(QStringLiteral("標楷體"), 16));
    NoteMemo1->setAttribute(Qt::WA_Hover);
    // Flat: a thin border round the face colour, white while it has the
    // focus or the mouse.
    NoteMemo1->setStyleSheet(QStringLiteral(
        "QPlainTextEdit#NoteMemo1 { border: 1px solid rgb(160, 150, 131);"
        " background: rgb(231, 231, 231); color: red; }"
        "QPlainTextEdit#NoteMemo1:focus, QPlainTextEdit#NoteMemo1:hover { background: white; }"));
    NoteMemo1->setGeometry(8, SkinForm::kStripHeight + 54, 297, 185);

    SkinButton1 = new QPushButton(Texts::NoteLeave, this);
    SkinButton1->setObjectName(QStringLiteral("SkinButton1"));
    SkinButton1->setStyleSheet(
        QStringLiteral("QPushButton#SkinButton1 { color: white; border: 1px solid rgb(60, 60, 60);"
                       " border-radius: 3px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 rgb(150, 150, 150), stop:1 rgb(82, 82, 82)); }"
                       "QPushButton#SkinButton1:hover { background: rgb(110, 110, 110); }"
                       "QPushButton#SkinButton1:pressed { background: rgb(70, 70, 70); }"));
    SkinButton1->setGeometry(width() - 8 - 80, height() - 8 - 27, 80, 27);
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
}

void TNoteShForm::SkinButton1Click() {
    hide();
}
