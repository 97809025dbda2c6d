// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace Fonts {

namespace {
QString firstInstalled(const QStringList& families) {
    for (const QString& family : families) {
        if (QFontDatabase::hasFamily(family))
            return family;
    }
    return {};
}

// Notes may hold emoji, which none of the Chinese faces draws: each face
// falls back to a colour emoji font for them.
void fallBackToEmoji(const QString& family) {
    static const QString emoji = QStringLiteral("Noto Color Emoji");
    if (!QFont::substitutes(family).contains(emoji))
        QFont::insertSubstitution(family, emoji);
}
} // namespace

QFont face(const QString& name, int pixelSize) {
    const QString sans = QStringLiteral("Noto Sans CJK TC");
    const QString ming = QStringLiteral("AR PL UMing TW");
    const QString kai = QStringLiteral("AR PL UKai TW");
    QStringList families;
    if (name == QStringLiteral("細明體"))
        families = {ming, sans};
    else if (name == QStringLiteral("標楷體"))
        families = {kai, ming, sans};
    else
        families = {sans, ming};
    // The face itself first, where a machine happens to have it. One family,
    // not a list: style sheets pass on only the first family of a font.
    families.prepend(name);
    QFont font;
    const QString family = firstInstalled(families);
    if (!family.isEmpty()) {
        font.setFamily(family);
        fallBackToEmoji(family);
    }
    font.setPixelSize(pixelSize);
    return font;
}

void installDefault() {
    QFont font = QApplication::font();
    const QString family =
        firstInstalled({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("AR PL UMing TW")});
    if (!family.isEmpty()) {
        font.setFamily(family);
        fallBackToEmoji(family);
    }
    QApplication::setFont(font);
}

} // namespace Fonts
