// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Power.h"

#include "platform/Logging.h"

#include <QLatin1StringView>
#include <utility>

PowerPermission PowerPermission::answered(const QString& word) {
    // Matched exactly and case-sensitively, so "Yes" or " yes" falls through to Other.
    static const std::pair<QLatin1StringView, PowerAnswer> words[] = {
        {QLatin1StringView("yes"), PowerAnswer::Yes},
        {QLatin1StringView("no"), PowerAnswer::No},
        {QLatin1StringView("challenge"), PowerAnswer::Challenge},
        {QLatin1StringView("na"), PowerAnswer::NotApplicable},
    };
    PowerPermission permission;
    permission.asked = true;
    permission.word = word;
    for (const auto& [known, answer] : words) {
        if (word == known) {
            permission.answer = answer;
            return permission;
        }
    }
    // An unknown word still counts as asked: the answer stays Other, and the word is kept for the
    // detail a user reads.
    qCWarning(lcPower, "CanPowerOff answered \"%s\", which the program does not know",
              qUtf8Printable(word));
    return permission;
}

// asked stays false and word stays empty, which startWarning reads as a check that could not be
// made.
PowerPermission PowerPermission::notAsked(const QString& error, const QString& errorName) {
    PowerPermission permission;
    permission.error = error;
    permission.errorName = errorName;
    return permission;
}
