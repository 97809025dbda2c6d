#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// Two small arrow buttons bound to an edit box: each step moves the position
// by one, wrapping around at both ends, and writes it into the box. The up and
// down keys step it too, in the box and on the control itself.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(const QString& name, QLineEdit* associate, int min, int max, int position,
           QWidget* parent);

    int position() const { return m_position; }
    void setPosition(int position);
    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int delta);

    QLineEdit* m_associate;
    QToolButton* m_up;
    QToolButton* m_down;
    int m_min;
    int m_max;
    int m_position;
};
