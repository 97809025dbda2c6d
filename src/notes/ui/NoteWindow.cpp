// SPDX-License-Identifier: GPL-3.0-or-later
#include "notes/ui/NoteWindow.h"

#include "widgets/Fonts.h"

#include <QDialog>

// CustomizeWindowHint keeps only the title bar and close box named here. Callers run this before
// setupUi, so every control inherits the font and the near-white Window colour.
void setUpNoteWindow(QDialog& window, const QString& title) {
    window.setWindowTitle(title);
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    window.setFont(Fonts::face(QStringLiteral("MS Sans Serif"), 11));
    window.setAutoFillBackground(true);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, QColor(251, 251, 251));
    window.setPalette(p);
}
