#pragma once

#include <QFrame>
#include <QList>

class QLabel;

// A status bar of text panels on the tooltip colour. The panels are the
// labels of its layout, counted from 0 at the left; a window description lays
// them out with their widths and frames.
class StatusBar : public QFrame {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);
    // Sunken panels of the given widths, from the left.
    StatusBar(const QString& name, const QList<int>& panelWidths, QWidget* parent);

    QString panelText(int index) const;
    void setPanelText(int index, const QString& text);

private:
    QLabel* panel(int index) const;
};
