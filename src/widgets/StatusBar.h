#pragma once

#include <QFrame>
#include <QList>

class QLabel;

// A status bar of fixed-width text panels on the tooltip colour.
class StatusBar : public QFrame {
    Q_OBJECT
public:
    StatusBar(const QString& name, const QList<int>& panelWidths, QWidget* parent);

    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

private:
    QList<QLabel*> m_panels;
};
