// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtDialogs.h"

#include "core/Texts.h"
#include "platform/Power.h"
#include "platform/UserFolders.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// What a window manager puts beside a title: the window's icon and up to five
// buttons, and some room on either side.
constexpr int kTitleBarExtras = 6 * 24 + 24;

QMessageBox* makeBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
    auto* box =
        new QMessageBox(icon, title, text, QMessageBox::NoButton, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setTextFormat(Qt::PlainText);
    // A box no wider than a short text would show its title cut short: its
    // layout gets a row that is at least as wide as the title bar needs.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(QtDialogs::titleBarWidth(title), 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    return box;
}

// Runs the box; returns the role of the button that closed it. The window
// the box sits over may go away while it is open and take the box with it:
// that answers nothing.
QMessageBox::ButtonRole run(QMessageBox* box) {
    const QPointer<QMessageBox> alive(box);
    box->exec();
    if (!alive)
        return QMessageBox::InvalidRole;
    QAbstractButton* clicked = box->clickedButton();
    const QMessageBox::ButtonRole role =
        clicked ? box->buttonRole(clicked) : QMessageBox::InvalidRole;
    // At once, so the next box cannot take this closed one for its window.
    delete box;
    return role;
}
} // namespace

void QtDialogs::notice(const QString& text) {
    QMessageBox* box = makeBox(QMessageBox::NoIcon, Texts::appTitle(), text);
    QPushButton* ok = box->addButton(Texts::ok(), QMessageBox::AcceptRole);
    box->setEscapeButton(ok);
    run(box);
}

bool QtDialogs::question(const QString& text) {
    QMessageBox* box = makeBox(QMessageBox::Information, Texts::questionTitle(), text);
    QPushButton* yes = box->addButton(Texts::yes(), QMessageBox::YesRole);
    QPushButton* no = box->addButton(Texts::no(), QMessageBox::NoRole);
    box->setDefaultButton(yes);
    box->setEscapeButton(no);
    return run(box) == QMessageBox::YesRole;
}

bool QtDialogs::systemBox(const QString& text, const QString& title) {
    QMessageBox* box = makeBox(QMessageBox::NoIcon, title, text);
    QPushButton* ok = box->addButton(Texts::ok(), QMessageBox::AcceptRole);
    QPushButton* cancel = box->addButton(Texts::cancel(), QMessageBox::RejectRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(cancel);
    return run(box) == QMessageBox::AcceptRole;
}

bool QtDialogs::confirm(const QString& text, const QString& accept, const QString& reject) {
    QMessageBox* box = makeBox(QMessageBox::Warning, Texts::appTitle(), text);
    box->addButton(accept, QMessageBox::AcceptRole);
    QPushButton* no = box->addButton(reject, QMessageBox::RejectRole);
    // A stray Enter keeps what the user has.
    box->setDefaultButton(no);
    box->setEscapeButton(no);
    return run(box) == QMessageBox::AcceptRole;
}

void QtDialogs::errorReport(const QString& message) {
    QMessageBox* box = makeBox(QMessageBox::Critical, Texts::appTitle(), message);
    QPushButton* ok = box->addButton(Texts::ok(), QMessageBox::AcceptRole);
    box->setEscapeButton(ok);
    run(box);
}

int QtDialogs::titleBarWidth(const QString& title) {
    // Window managers draw titles in a bold face, often larger than a
    // dialog's text.
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPixelSize(qMax(QFontInfo(QApplication::font()).pixelSize(), 15));
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtras;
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
    // The user's music folder the first time, then where the last file was
    // chosen; never the working directory, which for a program started from a
    // menu is usually "/".
    if (m_folder.isEmpty())
        m_folder = UserFolders::music();
    // On the heap, like the boxes: the window it sits over may take it along.
    auto* dialog = new QFileDialog(QApplication::activeWindow(), Texts::openFileTitle(), m_folder,
                                   qtFilter(filter));
    // The filter shows as its description alone, as the caller wrote it.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(names == OpenFileNames::Existing ? QFileDialog::ExistingFile
                                                         : QFileDialog::AnyFile);
    const QPointer<QFileDialog> alive(dialog);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!alive)
        return {};
    const QStringList files = dialog->selectedFiles();
    delete dialog;
    if (!accepted || files.isEmpty())
        return {};
    m_folder = QFileInfo(files.first()).absolutePath();
    return files.first();
}

std::optional<PowerAction> QtDialogs::shutdownChoice(int defaultChoice) {
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(Texts::shutDownTitle());
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(Texts::shutDownPrompt()));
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
    addChoice(Texts::shutDownPowerOff(), PowerAction::PowerOff);
    addChoice(Texts::shutDownReboot(), PowerAction::Reboot);
    addChoice(Texts::shutDownLogOut(), PowerAction::LogOut);
    addChoice(Texts::shutDownCancel(), std::nullopt);
    QPushButton* preselected = buttons.value(defaultChoice, buttons.first());
    preselected->setDefault(true);
    preselected->setFocus();
    dialog.exec();
    return choice;
}
