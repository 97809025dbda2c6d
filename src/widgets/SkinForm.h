#pragma once

#include <QColor>
#include <QWidget>

class QToolButton;

// A themed title strip drawn inside the top of a frameless window, with its
// caption and title-bar buttons. Dragging the strip moves the window.
class SkinForm : public QWidget {
    Q_OBJECT
public:
    enum class Style { Violet, Graphite };
    enum Button { ControlBox = 1, Minimise = 2, Close = 4 };

    SkinForm(const QString& name, QWidget* host, Style style, const QString& caption, int buttons);

    static constexpr int kStripHeight = 20;
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* addButton(const QString& name, const QString& glyph);
    void layoutButtons();
    void showSystemMenu();

    QWidget* m_host;
    Style m_style;
    QString m_caption;
    int m_buttons;
    QList<QToolButton*> m_right;
    QToolButton* m_controlBox = nullptr;
    QPoint m_dragOffset;
};
