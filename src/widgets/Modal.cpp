#include "widgets/Modal.h"

#include <QDialog>

namespace {
Modal::Driver& driver() {
    static Modal::Driver d;
    return d;
}
} // namespace

namespace Modal {

void run(QDialog& window) {
    if (!driver()) {
        window.exec();
        return;
    }
    window.show();
    // A copy: the driver may replace itself while it runs.
    const Driver act = driver();
    act(window);
    if (window.isVisible())
        window.close();
}

void setDriver(Driver d) {
    driver() = std::move(d);
}

} // namespace Modal
