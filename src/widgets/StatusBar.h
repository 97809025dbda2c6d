// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QHash>

class QLabel;

// A status bar of text panels on the tooltip colour. The panels are the
// labels of its layout, counted from 0 at the left; a window description lays
// them out with their widths and frames.
class StatusBar : public QFrame {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* panel(int index) const;

    // Texts set while the window was minimised, shown once it is back.
    QHash<int, QString> m_pending;
};
