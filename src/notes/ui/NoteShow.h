#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class SkinForm;

// "提醒事項": shows one due note, its due text, title and content, without
// holding up the program.
class TNoteShForm : public QWidget {
    Q_OBJECT
public:
    explicit TNoteShForm(QWidget* parent = nullptr);

    SkinForm* SkinForm1;
    QLabel* Label1;
    QLabel* Label2;
    QPlainTextEdit* NoteMemo1;
    QPushButton* SkinButton1;

    // Fills the window and shows it without waiting, centred on the screen;
    // a window already shown stays where it is and comes to the front.
    void showNote(const QString& due, const QString& title, const QString& content);
    void SkinButton1Click();
};
