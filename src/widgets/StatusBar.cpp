#include "widgets/StatusBar.h"

#include <QHBoxLayout>
#include <QLabel>

StatusBar::StatusBar(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
    // The panels inherit the role and so write in the tooltip's text colour.
    setBackgroundRole(QPalette::ToolTipBase);
}

StatusBar::StatusBar(const QString& name, const QList<int>& panelWidths, QWidget* parent)
    : StatusBar(parent) {
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    for (int width : panelWidths) {
        auto* panel = new QLabel(this);
        panel->setFixedWidth(width);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setTextFormat(Qt::PlainText);
        layout->addWidget(panel);
    }
    layout->addStretch();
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
    const QLabel* p = panel(index);
    return p ? p->text() : QString();
}

void StatusBar::setPanelText(int index, const QString& text) {
    if (QLabel* p = panel(index))
        p->setText(text);
}
