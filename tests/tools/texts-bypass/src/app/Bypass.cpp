// "一個註解" in a comment is no text.
void show(QLabel* label, QWidget* window) {
    label->setText(QStringLiteral("直接寫的字"));
    window->setWindowTitle(QStringLiteral("Settings"));
    label->setToolTip(tr("Hint"));
    // An object name serves lookups, not display.
    label->setObjectName(QStringLiteral("Label1"));
}
QString reason(int status) {
    qWarning("the helper ended with exit status %d", status);
    // arg replaces %1 with the decimal status, so status 3 gives "exit status 3".
    return QStringLiteral("exit status %1").arg(status);
}
