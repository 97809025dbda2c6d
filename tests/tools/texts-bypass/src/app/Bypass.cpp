// "一個註解" in a comment is no text.
void show(QLabel* label, QWidget* window) {
    label->setText(QStringLiteral("直接寫的字"));
    window->setWindowTitle(QStringLiteral("Settings"));
    label->setToolTip(tr("Hint"));
    label->setObjectName(QStringLiteral("Label1"));
}
