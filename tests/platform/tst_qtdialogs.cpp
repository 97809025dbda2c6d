#include "core/Texts.h"
#include "platform/Power.h"
#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// Acts on the modal dialog once it is open: presses the button with this
// caption, or closes the dialog by its close box when the caption is empty.
// Returns the caption of the button that had the default when it opened.
void pressWhenOpen(const QString& caption, QString* preselected = nullptr) {
    QTimer::singleShot(0, [caption, preselected] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        if (preselected) {
            for (auto* b : dialog->findChildren<QPushButton*>())
                if (b->isDefault())
                    *preselected = b->text();
        }
        auto* b = caption.isEmpty() ? nullptr : dialog->findChild<QPushButton*>(caption);
        if (b)
            b->click();
        else
            dialog->close();
    });
}
} // namespace

class TestQtDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shutdownChoice_data();
    void shutdownChoice();
    void shutdownChoicePreselects_data();
    void shutdownChoicePreselects();
};

void TestQtDialogs::shutdownChoice_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("action"); // -1: cancelled
    QTest::newRow("power off") << Texts::ShutDownPowerOff
                               << static_cast<int>(PowerAction::PowerOff);
    QTest::newRow("reboot") << Texts::ShutDownReboot << static_cast<int>(PowerAction::Reboot);
    QTest::newRow("log out") << Texts::ShutDownLogOut << static_cast<int>(PowerAction::LogOut);
    QTest::newRow("cancel") << Texts::ShutDownCancel << -1;
    QTest::newRow("closed") << QString() << -1;
}

void TestQtDialogs::shutdownChoice() {
    QFETCH(QString, button);
    QFETCH(int, action);
    QtDialogs dialogs;
    pressWhenOpen(button);
    const std::optional<PowerAction> choice = dialogs.shutdownChoice(0);
    QCOMPARE(choice.has_value(), action >= 0);
    if (choice)
        QCOMPARE(static_cast<int>(*choice), action);
}

void TestQtDialogs::shutdownChoicePreselects_data() {
    QTest::addColumn<int>("defaultChoice");
    QTest::addColumn<QString>("preselected");
    QTest::newRow("0") << 0 << Texts::ShutDownPowerOff;
    QTest::newRow("1") << 1 << Texts::ShutDownReboot;
    QTest::newRow("2") << 2 << Texts::ShutDownLogOut;
    QTest::newRow("out of range") << 7 << Texts::ShutDownPowerOff;
}

void TestQtDialogs::shutdownChoicePreselects() {
    QFETCH(int, defaultChoice);
    QFETCH(QString, preselected);
    QtDialogs dialogs;
    QString seen;
    pressWhenOpen(Texts::ShutDownCancel, &seen);
    dialogs.shutdownChoice(defaultChoice);
    QCOMPARE(seen, preselected);
}

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
