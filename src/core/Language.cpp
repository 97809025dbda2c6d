// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Language.h"

#include "core/Names.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace Language {
namespace {

// "zh-Hant-TW", "zh_HK", "zh-Hans": the written script, spelled or implied by
// the region.
std::optional<Choice> chinese(const QLocale& locale) {
    // Any locale whose language is not Chinese yields no choice, so choose() goes on to its
    // English test for the same entry.
    if (locale.language() != QLocale::Chinese)
        return std::nullopt;
    // QLocale fills an unspelled script from the region or its defaults, so "zh_HK" arrives with
    // the Traditional script. Every script other than Simplified, including an unknown one, counts
    // as Traditional.
    return locale.script() == QLocale::SimplifiedChineseScript ? Choice::Simplified
                                                               : Choice::Traditional;
}

} // namespace

// Walks the list in order and stops at the first Chinese or English entry. For example, {"fr-FR",
// "zh-TW", "en"} gives Traditional and {"de"} gives English. An empty list also gives English.
Choice choose(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        const QLocale locale(name);
        if (const std::optional<Choice> zh = chinese(locale))
            return *zh;
        // Languages we have no translation for fall through to the next the
        // user reads; English is always there.
        if (locale.language() == QLocale::English)
            return Choice::English;
    }
    return Choice::English;
}

// No default branch: Traditional leaves the switch and gets the empty suffix, which use() takes as
// having no translation file.
QString fileSuffix(Choice choice) {
    switch (choice) {
    case Choice::Simplified:
        return QStringLiteral("zh_CN");
    case Choice::English:
        return QStringLiteral("en");
    case Choice::Traditional:
        break;
    }
    return QString();
}

QLocale locale(Choice choice, const QLocale& system) {
    switch (choice) {
    case Choice::Simplified:
        return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    case Choice::English:
        // An English desktop keeps its own regional formats (en_GB stays British). Any other
        // desktop gets United States English.
        return system.language() == QLocale::English
                   ? system
                   : QLocale(QLocale::English, QLocale::UnitedStates);
    case Choice::Traditional:
        break;
    }
    return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
}

void use(Choice choice) {
    // Being static, both translators outlive every call. Removing them first makes a second call
    // replace the installed translations rather than add to them.
    static QTranslator qtTexts;
    static QTranslator ownTexts;
    QCoreApplication::removeTranslator(&qtTexts);
    QCoreApplication::removeTranslator(&ownTexts);
    const QLocale shown = locale(choice, QLocale::system());
    QLocale::setDefault(shown);
    // Qt's own texts: its standard buttons, dialogs and the command line's
    // errors.
    if (qtTexts.load(shown, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    // Traditional's empty suffix skips the program's own file because the sources are already
    // Traditional. Simplified loads ":/i18n/timed-shutdown_zh_CN.qm".
    const QString suffix = fileSuffix(choice);
    if (!suffix.isEmpty() &&
        ownTexts.load(Names::resource(
            {u"i18n", QStringLiteral("timed-shutdown_") + suffix + QStringLiteral(".qm")})))
        QCoreApplication::installTranslator(&ownTexts);
}

} // namespace Language
