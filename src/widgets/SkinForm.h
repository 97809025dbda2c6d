// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPushButton>
#include <QWidget>

class QToolButton;

// A themed title strip drawn inside the top of a frameless window, its host,
// with its caption and title-bar buttons. Dragging the strip moves the window.
class SkinForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(Style skin READ skin WRITE setSkin)
    Q_PROPERTY(Buttons buttons READ buttons WRITE setButtons)
public:
    enum Style { Violet, Graphite };
    Q_ENUM(Style)
    enum Button { ControlBox = 1, Minimise = 2, Close = 4 };
    Q_DECLARE_FLAGS(Buttons, Button)
    Q_FLAG(Buttons)

    // The host loses its system frame.
    explicit SkinForm(QWidget* host);

    static constexpr int kStripHeight = 20;
    Style skin() const { return m_style; }
    void setSkin(Style style);
    Buttons buttons() const { return m_buttons; }
    void setButtons(Buttons buttons);
    QString caption() const { return m_caption; }
    // Also the host's window title.
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildButtons();
    QToolButton* addButton(const QString& name, const QString& glyph);
    void layoutButtons();
    void showSystemMenu();

    QWidget* m_host;
    Style m_style = Violet;
    QString m_caption;
    Buttons m_buttons = {ControlBox, Close};
    QList<QToolButton*> m_right;
    QToolButton* m_controlBox = nullptr;
    QPoint m_dragOffset;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SkinForm::Buttons)

// A push button in the colours of a skin, for the windows a SkinForm frames.
class SkinButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(SkinForm::Style skin READ skin WRITE setSkin)
public:
    explicit SkinButton(QWidget* parent = nullptr);

    SkinForm::Style skin() const { return m_style; }
    void setSkin(SkinForm::Style style);

private:
    SkinForm::Style m_style = SkinForm::Graphite;
};
