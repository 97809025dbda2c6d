// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QStringList>
#include <optional>

// Which of the program's languages a user reads, and putting it in place.
namespace Language {

enum class Choice {
    Traditional, // the source texts: no translator
    Simplified,
    English,
};

// The first of the desktop's languages (QLocale::uiLanguages(), most wanted
// first) that the program has: any Traditional Chinese gives the source texts,
// any Simplified Chinese the Simplified translation, anything else English.
Choice choose(const QStringList& uiLanguages);

// The suffix of the language's translation files ("en", "zh_CN"); empty for
// the source language.
QString fileSuffix(Choice choice);

// The locale whose short formats the program shows dates and times in.
// English follows the desktop's region where the desktop speaks English.
QLocale locale(Choice choice, const QLocale& system);

// Installs the program's and Qt's own translations for `choice`, makes its
// locale the default and gives every text of the table its translation.
// Needs a QCoreApplication; the translators live as long as the program.
void use(Choice choice);

} // namespace Language
