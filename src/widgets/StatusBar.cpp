#include "widgets/StatusBar.h"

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
    return m_panels.value(index) ? m_panels[index]->text() : QString();
}

void StatusBar::setPanelText(int index, const QString& text) {
    if (QLabel* panel = m_panels.value(index))
        panel->setText(text);
}
