// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QToolButton;

// Two small arrow buttons bound to an edit box, its associate: each step
// moves the position by one, wrapping around at both ends, and writes it into
// the box. The up and down keys step it too, in the box and on the control
// itself, which shows a dotted frame while it has the keyboard focus.
class UpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int position READ position WRITE setPosition)
public:
    explicit UpDown(QWidget* parent = nullptr);

    // Shows the position from now on.
    void setAssociate(QLineEdit* associate);
    int minimum() const { return m_min; }
    void setMinimum(int min);
    int maximum() const { return m_max; }
    void setMaximum(int max);
    int position() const { return m_position; }
    void setPosition(int position);
    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void step(int delta);

    QPointer<QLineEdit> m_associate;
    QToolButton* m_up;
    QToolButton* m_down;
    // Over the buttons, which cover the whole control.
    QWidget* m_focusMark;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
};
