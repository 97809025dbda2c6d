#include "platform/qt/QtDialogs.h"

#include "app/Texts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
QMessageBox* makeBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
    auto* box =
        new QMessageBox(icon, title, text, QMessageBox::NoButton, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setTextFormat(Qt::PlainText);
    return box;
}

// Runs the box; returns the button that closed it (nullptr on Escape without
// an escape button).
QAbstractButton* run(QMessageBox* box) {
    box->exec();
    QAbstractButton* clicked = box->clickedButton();
    box->deleteLater();
    return clicked;
}
} // namespace

void QtDialogs::notice(const QString& text) {
    QMessageBox* box = makeBox(QMessageBox::NoIcon, Texts::AppTitle, text);
    QPushButton* ok = box->addButton(Texts::ButtonOk, QMessageBox::AcceptRole);
    box->setEscapeButton(ok);
    run(box);
}

bool QtDialogs::question(const QString& text) {
    QMessageBox* box = makeBox(QMessageBox::Information, Texts::QuestionTitle, text);
    QPushButton* yes = box->addButton(Texts::ButtonYes, QMessageBox::YesRole);
    QPushButton* no = box->addButton(Texts::ButtonNo, QMessageBox::NoRole);
    box->setDefaultButton(yes);
    box->setEscapeButton(no);
    return run(box) == yes;
}

bool QtDialogs::systemBox(const QString& text, const QString& title) {
    QMessageBox* box = makeBox(QMessageBox::NoIcon, title, text);
    QPushButton* ok = box->addButton(Texts::SystemOk, QMessageBox::AcceptRole);
    QPushButton* cancel = box->addButton(Texts::SystemCancel, QMessageBox::RejectRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(cancel);
    return run(box) == ok;
}

void QtDialogs::errorReport(const QString& message) {
    QMessageBox* box = makeBox(QMessageBox::Critical, Texts::AppTitle, message);
    QPushButton* ok = box->addButton(Texts::SystemOk, QMessageBox::AcceptRole);
    box->setEscapeButton(ok);
    run(box);
}

QString QtDialogs::qtFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return entries.join(QStringLiteral(";;"));
}

QString QtDialogs::openFile(const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), Texts::OpenFileTitle,
                                        QString(), qtFilter(filter));
}
