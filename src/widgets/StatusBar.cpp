#include "widgets/StatusBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

StatusBar::StatusBar(const QString& name, const QList<int>& panelWidths, QWidget* parent)
    : QFrame(parent) {
    setObjectName(name);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    for (int width : panelWidths) {
        auto* panel = new QLabel(this);
        panel->setFixedWidth(width);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setForegroundRole(QPalette::ToolTipText);
        panel->setTextFormat(Qt::PlainText);
        layout->addWidget(panel);
        m_panels << panel;
    }
    layout->addStretch();
}

QString StatusBar::panelText(int index) const {
    if (const auto pending = m_pending.constFind(index); pending != m_pending.cend())
        return *pending;
    return m_panels.value(index) ? m_panels[index]->text() : QString();
}

void StatusBar::setPanelText(int index, const QString& text) {
    QLabel* panel = m_panels.value(index);
    if (!panel)
        return;
    // A clock ticking in a minimised window would lay out, paint and send the
    // window's picture to the display every second for nobody to see.
    if (window()->isMinimized()) {
        if (m_pending.isEmpty())
            window()->installEventFilter(this);
        m_pending.insert(index, text);
        return;
    }
    panel->setText(text);
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::WindowStateChange || event->type() == QEvent::Show) &&
        !window()->isMinimized()) {
        watched->removeEventFilter(this);
        for (auto pending = m_pending.cbegin(); pending != m_pending.cend(); ++pending)
            m_panels[pending.key()]->setText(pending.value());
        m_pending.clear();
    }
    return QFrame::eventFilter(watched, event);
}
