#pragma once

#include <QFrame>
#include <QHash>
#include <QList>

class QLabel;

// A status bar of fixed-width text panels on the tooltip colour.
class StatusBar : public QFrame {
    Q_OBJECT
public:
    StatusBar(const QString& name, const QList<int>& panelWidths, QWidget* parent);

    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLabel*> m_panels;
    // Texts set while the window was minimised, shown once it is back.
    QHash<int, QString> m_pending;
};
