#include "FakeScreen.h"
#include "FakeShell.h"
#include "popup/SlidingPopup.h"
#include "popup/TSlidePopUp.h"
#include "popup/ui/SlidePopUp.h"

#include <QtTest>

class TestPopupWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placeholder() {}
};

QTEST_MAIN(TestPopupWindow)
#include "tst_popup_window.moc"
