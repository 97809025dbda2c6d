// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/StatusBar.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>

StatusBar::StatusBar(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
    // The panels inherit the role and so write in the tooltip's text colour.
    setBackgroundRole(QPalette::ToolTipBase);
}

QLabel* StatusBar::panel(int index) const {
    int found = 0;
    for (int i = 0; layout() && i < layout()->count(); ++i) {
        if (auto* label = qobject_cast<QLabel*>(layout()->itemAt(i)->widget())) {
            if (found++ == index)
                return label;
        }
    }
    return nullptr;
}

QString StatusBar::panelText(int index) const {
    if (const auto pending = m_pending.constFind(index); pending != m_pending.cend())
        return *pending;
    const QLabel* p = panel(index);
    return p ? p->text() : QString();
}

void StatusBar::setPanelText(int index, const QString& text) {
    QLabel* p = panel(index);
    if (!p)
        return;
    // A clock ticking in a minimised window would lay out, paint and send the
    // window's picture to the display every second for nobody to see.
    if (window()->isMinimized()) {
        if (m_pending.isEmpty())
            window()->installEventFilter(this);
        m_pending.insert(index, text);
        return;
    }
    p->setText(text);
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::WindowStateChange || event->type() == QEvent::Show) &&
        !window()->isMinimized()) {
        watched->removeEventFilter(this);
        for (auto pending = m_pending.cbegin(); pending != m_pending.cend(); ++pending) {
            if (QLabel* p = panel(pending.key()))
                p->setText(pending.value());
        }
        m_pending.clear();
    }
    return QFrame::eventFilter(watched, event);
}
