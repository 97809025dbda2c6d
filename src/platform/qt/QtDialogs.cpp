#include "platform/qt/QtDialogs.h"

#include "core/Texts.h"
#include "platform/Power.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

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

QString QtDialogs::openFile(const QString& filter, OpenFileNames names) {
    QFileDialog dialog(QApplication::activeWindow(), Texts::OpenFileTitle, QString(),
                       qtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(names == OpenFileNames::Existing ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

std::optional<PowerAction> QtDialogs::shutdownChoice(int defaultChoice) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(Texts::ShutDownTitle);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(Texts::ShutDownPrompt));
    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    std::optional<PowerAction> choice;
    QList<QPushButton*> buttons;
    auto addChoice = [&](const QString& caption, std::optional<PowerAction> action) {
        auto* button = new QPushButton(caption);
        button->setObjectName(caption);
        row->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &choice, action] {
            choice = action;
            dialog.done(action ? QDialog::Accepted : QDialog::Rejected);
        });
        buttons << button;
    };
    addChoice(Texts::ShutDownPowerOff, PowerAction::PowerOff);
    addChoice(Texts::ShutDownReboot, PowerAction::Reboot);
    addChoice(Texts::ShutDownLogOut, PowerAction::LogOut);
    addChoice(Texts::ShutDownCancel, std::nullopt);
    QPushButton* preselected = buttons.value(defaultChoice, buttons.first());
    preselected->setDefault(true);
    preselected->setFocus();
    dialog.exec();
    return choice;
}
